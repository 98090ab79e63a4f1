#include "orders/sok.h"

#include "common/text.h"
#include "platform/kontroller.h"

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

Kundnummerindex& Kundnummerindex::av(platform::Lista& lista)
{
    if (auto* finns = lista.findChild<Kundnummerindex*>(QString(), Qt::FindDirectChildrenOnly))
        return *finns;
    return *new Kundnummerindex(lista);
}

Kundnummerindex::Kundnummerindex(platform::Lista& lista) : QObject(&lista), m_lista(lista)
{
    const auto inaktuellt = [this] { m_aktuellt = false; };
    const QAbstractItemModel* modell = lista.model();
    connect(modell, &QAbstractItemModel::rowsInserted, this, inaktuellt);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, inaktuellt);
    connect(modell, &QAbstractItemModel::rowsMoved, this, inaktuellt);
    connect(modell, &QAbstractItemModel::dataChanged, this, inaktuellt);
    connect(modell, &QAbstractItemModel::layoutChanged, this, inaktuellt);
    connect(modell, &QAbstractItemModel::modelReset, this, inaktuellt);
}

void Kundnummerindex::bygg()
{
    // Each number's rows as a chain through m_nasta, made from the last row up so that it runs in list
    // order: one allocation per number, not one more per row.
    const int antal = m_lista.count();
    m_forsta.clear();
    m_forsta.reserve(antal);
    m_nasta.assign(size_t(antal), -1);
    for (int i = antal - 1; i >= 0; --i) {
        int& forsta = m_forsta[post_kundnummer(m_lista.item(i)->text()).toUpper()];
        m_nasta[size_t(i)] = forsta ? forsta - 1 : -1;
        forsta = i + 1;
    }
    m_aktuellt = true;
}

QList<int> Kundnummerindex::poster(const QString& nummer)
{
    // A list still being read is read whole first; that change, like any other, makes the index again.
    m_lista.las_vantande();
    if (!m_aktuellt)
        bygg();
    QList<int> rader;
    for (int i = m_forsta.value(nummer) - 1; i >= 0; i = m_nasta[size_t(i)])
        rader << i;
    return rader;
}

} // namespace orders
