#include "orders/sok.h"

#include "common/text.h"

namespace orders
{

bool innehaller_versalt(const QString& text, const QString& del)
{
    return text.toUpper().contains(del.toUpper());
}

bool borjar_med_versalt(const QString& text, const QString& borjan)
{
    return text.toUpper().startsWith(borjan.toUpper());
}

QString eller_blank(const std::optional<QString>& varde)
{
    return varde && !varde->isEmpty() ? *varde : QStringLiteral(" ");
}

QString post_kundnummer(const QString& post)
{
    return common::vanster(post, 6);
}

QString post_text(const QString& post)
{
    return common::mitt(post, 7);
}

QString kundnummer_ur_post(const QString& post)
{
    QString nummer = post_kundnummer(post);
    while (nummer.endsWith(u' '))
        nummer.chop(1);
    return nummer;
}

bool ar_portkod(const std::optional<QString>& portkod)
{
    return portkod && !portkod->isEmpty() && *portkod != u" ";
}

} // namespace orders
