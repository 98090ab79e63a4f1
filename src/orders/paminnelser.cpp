/*
 * Keeps today's reminders in a list widget: item 0 holds the day, and each further item holds one
 * due order's text, with its order number, a key and a taken flag stored as item data.
 * bygg_paminnelser rebuilds the list from the FAKTURA table and carries keys and taken flags over
 * by text. The tick code reads an item's time, number and question by index, marks the item taken
 * before it asks, and removes it by key. A Yes answer clears the order's job date in the database.
 */
#include "orders/paminnelser.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/text.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/orderrader.h"
#include "platform/handelser.h"
#include "platform/kontroller.h"
#include "platform/logg.h"

#include <QPointer>

namespace orders
{

namespace
{

// The item data of a reminder (Qt::UserRole is the list's own item data).
constexpr int rol_ordernummer = Qt::UserRole + 1;
constexpr int rol_nyckel = Qt::UserRole + 2;
constexpr int rol_tagen = Qt::UserRole + 3;

// Keys count up from 1 for the life of the process. So 0, which paminnelsens_nyckel returns for an
// item without data, never matches a real reminder.
qint64 nasta_nyckel()
{
    static qint64 senaste = 0;
    return ++senaste;
}

struct Post {
    QString text;
    QString ordernummer;
};

// Only a row whose sk_göras_dat reads as a date equal to idag yields a reminder; an empty or
// unreadable date gives nullopt.
std::optional<Post> post_om_idag(const datastore::Recordset& faktura, const QDate& idag)
{
    const auto dag = common::las_datum(faktura.text(QStringLiteral("sk_göras_dat")));
    if (!dag || *dag != idag)
        return std::nullopt;
    const QString ordernummer = faktura.text(QStringLiteral("ordernummer"));
    return Post{paminnelse_text(faktura.text(QStringLiteral("sk_göras_diff")), ordernummer,
                                faktura.text(QStringLiteral("arbetsadress")),
                                faktura.text(QStringLiteral("sk_göras"))),
                ordernummer};
}

int lagg_till(platform::Lista& lista, const Post& post, qint64 nyckel, bool tagen)
{
    // The item data goes on the item at the returned index. Without such an item the text stays
    // with no data, which later reads as key 0 and not taken.
    const int i = lista.lagg_till(post.text);
    if (QListWidgetItem* item = lista.item(i)) {
        item->setData(rol_ordernummer, post.ordernummer);
        item->setData(rol_nyckel, qlonglong(nyckel));
        item->setData(rol_tagen, tagen);
    }
    return i;
}

std::unique_ptr<datastore::Databas> orderdatabasen()
{
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    // The failure is only logged; callers treat a null database as having no rows.
    if (!db)
        qCWarning(lcOrders) << "påminnelser: faktura.mdb kunde inte öppnas";
    return db;
}

} // namespace

QString paminnelse_dag(const QDate& dag)
{
    // "23:59:59" fills the same 8 characters as a reminder's alarm time, so paminnelsedagen_ar
    // finds the date right after them.
    return QStringLiteral("23:59:59") + common::datum_text(dag);
}

QString paminnelse_text(const QString& sk_goras_diff, const QString& ordernummer, const QString& arbetsadress,
                        const QString& sk_goras)
{
    return sk_goras_diff + QStringLiteral("  ") + ordernummer + QStringLiteral(" med arbetsplatsadress ") +
           arbetsadress + QStringLiteral(" Skall göras idag kl ") + sk_goras +
           QStringLiteral(". Vill du ta bort påminnelsen ?");
}

void lagg_till_paminnelse(platform::Lista& lista, const QString& sk_goras_diff, const QString& ordernummer,
                          const QString& arbetsadress, const QString& sk_goras)
{
    lagg_till(lista, Post{paminnelse_text(sk_goras_diff, ordernummer, arbetsadress, sk_goras), ordernummer},
              nasta_nyckel(), false);
}

bool lagg_till_paminnelse_om_idag(platform::Lista& lista, const datastore::Recordset& faktura,
                                  const QDate& idag)
{
    const auto post = post_om_idag(faktura, idag);
    if (!post)
        return false;
    lagg_till(lista, *post, nasta_nyckel(), false);
    return true;
}

bool paminnelsedagen_ar(const platform::Lista& lista, const QDate& idag)
{
    if (lista.antal() == 0)
        return false;
    // mid(8) skips the 8 time characters of the day item, and trimmed drops any blanks around the
    // date before it is compared.
    return lista.text(0).mid(8).trimmed() == common::datum_text(idag);
}

void bygg_paminnelser(platform::Lista& lista, Genomgang genomgang)
{
    // bygger and igen are shared by every call. A call that arrives through doevents while a walk
    // runs only sets igen and returns, and the running walk then starts over.
    static bool bygger = false;
    static bool igen = false;
    if (bygger) {
        igen = true;
        return;
    }
    bygger = true;
    // The list can be destroyed while doevents runs. The QPointer is null then, and the walk
    // returns without touching the list.
    const QPointer<platform::Lista> vakt(&lista);
    do {
        igen = false;
        const QDate idag = common::idag();

        // The reminders whose question is on screen now, by their text: they stay taken.
        QList<std::pair<QString, qint64>> tagna;
        // The loop starts at 1 to skip the day item. Taken reminders are collected before rensa,
        // so that their keys survive the rebuild.
        for (int i = 1; i < lista.antal(); ++i)
            if (paminnelsen_ar_tagen(lista, i))
                tagna.append({lista.text(i), paminnelsens_nyckel(lista, i)});
        // Each saved entry matches only once. Two reminders with the same text take one saved key
        // each, in order, and any further one gets a fresh, untaken key.
        auto lagg_till_post = [&](const Post& post) {
            for (qsizetype t = 0; t < tagna.size(); ++t) {
                if (tagna[t].first == post.text) {
                    lagg_till(lista, post, tagna[t].second, true);
                    tagna.remove(t);
                    return;
                }
            }
            lagg_till(lista, post, nasta_nyckel(), false);
        };

        // The day item comes first, so that a tick running during the walk sees the list as today's.
        lista.rensa();
        lista.lagg_till(paminnelse_dag(idag));
        auto db = orderdatabasen();
        auto rs = db ? db->oppna_tabell(QStringLiteral("FAKTURA")) : nullptr;
        // This break leaves the do loop with igen still false, so a missing or empty table leaves
        // only the day item.
        if (!rs || rs->tom())
            break;
        const bool bakat = genomgang == Genomgang::SistForst;
        // SistForst walks from the last row back to bof; ForstForst walks from the first row to
        // eof.
        for (bakat ? rs->move_last() : rs->move_first(); bakat ? !rs->bof() : !rs->eof();
             bakat ? rs->move_previous() : rs->move_next()) {
            if (auto post = post_om_idag(*rs, idag))
                lagg_till_post(*post);
            platform::doevents();
            if (!vakt) {
                bygger = false;
                return;
            }
            // A rebuild asked for during doevents stops this walk. The do loop then collects the
            // taken items again, clears the list and walks with a fresh date.
            if (igen)
                break;
        }
    } while (igen);
    bygger = false;
}

QString paminnelsens_larmtid(const platform::Lista& lista, int i)
{
    // The first 8 characters are tried as h:m:s, then as h:m. A readable time is rewritten by
    // tid_text; anything else is returned as the 8 characters untrimmed.
    const QString borjan = common::vanster(lista.text(i), 8);
    const QString tid = borjan.trimmed();
    for (const char* format : {"h:m:s", "h:m"}) {
        const QTime t = QTime::fromString(tid, QString::fromLatin1(format));
        if (t.isValid())
            return common::tid_text(t);
    }
    return borjan;
}

QString paminnelsens_ordernummer(const platform::Lista& lista, int i)
{
    const QListWidgetItem* item = lista.item(i);
    return item ? item->data(rol_ordernummer).toString() : QString();
}

QString paminnelsens_fraga(const platform::Lista& lista, int i)
{
    return common::mitt(lista.text(i), 10);
}

qint64 paminnelsens_nyckel(const platform::Lista& lista, int i)
{
    const QListWidgetItem* item = lista.item(i);
    return item ? item->data(rol_nyckel).toLongLong() : 0;
}

bool paminnelsen_ar_tagen(const platform::Lista& lista, int i)
{
    const QListWidgetItem* item = lista.item(i);
    return item && item->data(rol_tagen).toBool();
}

void ta_paminnelse(platform::Lista& lista, int i)
{
    if (QListWidgetItem* item = lista.item(i))
        item->setData(rol_tagen, true);
}

bool ta_bort_paminnelse(platform::Lista& lista, qint64 nyckel)
{
    // Key 0 is what an item without data reads as. It is refused, so that no such item is removed
    // by it.
    if (nyckel == 0)
        return false;
    // The search starts at 1, so the day item is never removed.
    for (int i = 1; i < lista.antal(); ++i) {
        if (paminnelsens_nyckel(lista, i) == nyckel) {
            lista.ta_bort(i);
            return true;
        }
    }
    return false;
}

bool avmarkera_paminnelse(const QString& ordernummer)
{
    const QString sokt = trimma(ordernummer);
    if (sokt.isEmpty())
        return false;
    auto db = orderdatabasen();
    if (!db)
        return false;
    // The oldest row of the number.
    auto rs = db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), sokt);
    if (!rs)
        return false;
    // Only the first selected row is changed; an empty selection is logged and gives false.
    if (rs->move_first()) {
        // edit, satt and update run in order and stop at the first failure. A date of 1975-01-01
        // never equals today, so the order drops out of the next rebuild.
        const bool ok = rs->edit() &&
                        rs->satt(QStringLiteral("sk_göras_dat"), QStringLiteral("1975-01-01")) &&
                        rs->update();
        if (!ok)
            qCWarning(lcOrders) << "påminnelse: sk_göras_dat kunde inte skrivas för order" << sokt;
        return ok;
    }
    qCInfo(lcOrders) << "påminnelse: ingen order" << sokt << "att avmarkera";
    return false;
}

} // namespace orders
