/*
 * Converts dates and times to and from the program's stored text forms, and maps Qt's weekday
 * numbering to one that starts on Sunday.
 */
#include "datum.h"

#include <QRegularExpression>

namespace common
{

QString datum_text(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString tid_text(const QTime& tid)
{
    return tid.isValid() ? tid.toString(QStringLiteral("HH:mm:ss")) : QString();
}

int veckodag(const QDate& datum)
{
    if (!datum.isValid())
        return 0;
    // Sunday is 7 % 7 + 1 = 1, Monday is 1 % 7 + 1 = 2, Saturday is 6 + 1 = 7.
    return datum.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 ... Sunday = 7
}

QString veckodag_namn(int dag)
{
    static const char16_t* const namn[] = {u"Sön", u"Mån", u"Tis", u"Ons", u"Tor", u"Fre", u"Lör"};
    if (dag < 1 || dag > 7)
        return QString();
    return QString::fromUtf16(namn[dag - 1]);
}

std::optional<QDate> las_datum(const QString& text)
{
    static const QRegularExpression monster(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?: (\d{1,2}):(\d{2}):(\d{2}))?$)"));
    const QRegularExpressionMatch traff = monster.match(text.trimmed());
    if (!traff.hasMatch())
        return std::nullopt;
    const QDate datum(traff.captured(1).toInt(), traff.captured(2).toInt(), traff.captured(3).toInt());
    if (!datum.isValid())
        return std::nullopt;
    // The time part is only checked and then dropped, so 25:00:00 rejects the whole text; the
    // result holds the date alone.
    if (traff.hasCaptured(4)) {
        const QTime tid(traff.captured(4).toInt(), traff.captured(5).toInt(), traff.captured(6).toInt());
        if (!tid.isValid())
            return std::nullopt;
    }
    return datum;
}

} // namespace common
