#include "invoicing/journal.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/schema.h"
#include "datastore/skapa_databaser.h"
#include "orders/orderbild.h"
#include "orders/orderrader.h"
#include "orders/summor.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QHash>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdio.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace invoicing
{

namespace
{

const QString kFakt = QStringLiteral("FAKT");

QString i_datamappen(const QString& datamapp, const char* fil)
{
    return datamapp + QLatin1Char('\\') + QString::fromLatin1(fil);
}

// The file is built whole under a name of its own and then put in place under its own name, never over a
// file there: another installation that finds the name finds the table in it, and of two that create the
// file at once one wins and the other uses the winner's.
bool skapa_med_tabell(const QString& sokvag)
{
    const QString ny = sokvag + QStringLiteral(".%1-%2.ny")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    bool byggd = false;
    if (const auto db = datastore::Databas::skapa(ny)) {
        byggd = skapa_journaltabell(*db);
        if (!byggd)
            qCWarning(lcInvoicing) << "Cannot build table FAKT in" << ny;
    } else {
        qCWarning(lcInvoicing) << "Cannot create" << ny;
    }
    const QByteArray fran = QFile::encodeName(platform::los_sokvag(ny));
    if (!byggd) {
        ::unlink(fran.constData());
        return false;
    }
    const QByteArray till = QFile::encodeName(platform::los_sokvag(sokvag));
    if (::renameat2(AT_FDCWD, fran.constData(), AT_FDCWD, till.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A folder whose file system cannot rename without replacing: a link claims the name just as well.
    const int fel = errno;
    const bool lankad = fel != EEXIST && ::link(fran.constData(), till.constData()) == 0;
    ::unlink(fran.constData());
    if (!lankad)
        qCInfo(lcInvoicing) << sokvag
                            << "was not put in place:" << (fel == EEXIST ? "another made it" : strerror(fel));
    return lankad;
}

// A credit invoice stores its totals negative: a positive amount gets a minus before its text, one that
// is already negative (or no number at all) is kept as it stands.
QString kreditbelopp(const QString& text)
{
    const auto belopp = common::Belopp::fran_text(text);
    if (belopp && *belopp > common::Belopp{})
        return QLatin1Char('-') + text;
    return text;
}

QDate forfallodag(const QDate& idag, const QString& villkor)
{
    const double dagar = qBound(-1e6, common::prefix_varde(villkor), 1e6);
    return idag.addDays(qint64(dagar));
}

using Rad = std::vector<std::pair<QString, QVariant>>;

// Every field of the row, the Null rule applied to each.
void fyll(datastore::Recordset& rs, const Rad& rad)
{
    for (const auto& [falt, varde] : rad)
        if (!rs.satt_eller_null(falt, varde))
            qCWarning(lcInvoicing) << "Journal field" << falt << "cannot be set";
}

} // namespace

QString journalfil(const QString& datamapp)
{
    return i_datamappen(datamapp, datastore::kJournaldatabas);
}

QString manadsfil(const QString& datamapp)
{
    return i_datamappen(datamapp, datastore::kManadsdatabas);
}

bool skapa_journaltabell(datastore::Databas& db)
{
    const auto& index = datastore::journalens_trimindex();
    return datastore::skapa_tabell_enligt(db, datastore::journaltabellen()) &&
           db.skapa_trimindex(index.tabell, index.falt);
}

bool skapa_journaldatabas(const QString& datamapp)
{
    return skapa_med_tabell(journalfil(datamapp));
}

bool skapa_manadsdatabas(const QString& datamapp)
{
    return skapa_med_tabell(manadsfil(datamapp));
}

namespace
{

// The row of the invoice in the journal, as spara_journalrad writes it, inside the caller's transaction.
bool skriv_journalrad(datastore::Databas& db, const Journalpost& post)
{
    const orders::Orderbild& order = post.order;
    const orders::Ordersummor& summor = post.summor;
    const bool kredit = post.tecken == QLatin1String("-");
    const auto totalt = [kredit](const QString& text) { return kredit ? kreditbelopp(text) : text; };
    const QDate idag = post.idag.isValid() ? post.idag : common::idag();
    const Rad rad = {
        {QStringLiteral("ORDERNR"), order.fnr},
        {QStringLiteral("ORDER"), order.arbetsadress},
        {QStringLiteral("TID"), summor.TID},
        {QStringLiteral("BIL"), summor.BIL},
        {QStringLiteral("MATR"), summor.MATR},
        {QStringLiteral("TOTAL_EX"), totalt(summor.TOTAL_EX)},
        {QStringLiteral("MOMS"), totalt(summor.MOMS)},
        {QStringLiteral("TOTAL"), totalt(summor.TOTAL)},
        {QStringLiteral("FAKTNR"), order.fnr},
        {QStringLiteral("DATUM"), idag},
        {QStringLiteral("BDATUM"), forfallodag(idag, order.villkor)},
        {QStringLiteral("KUND"), order.debiteras},
    };
    // The row of the invoice number, compared exactly: the rows whose trimmed number matches hold it.
    const auto rs = db.oppna_urval(kFakt, QStringLiteral("ORDERNR"), orders::trimma(order.fnr));
    if (!rs)
        return false;
    bool hittad = false;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (!rs->ar_null(QStringLiteral("ORDERNR")) && rs->text(QStringLiteral("ORDERNR")) == order.fnr) {
            hittad = true;
            break;
        }
    }
    if (!(hittad ? rs->edit() : rs->add_new()))
        return false;
    fyll(*rs, rad);
    if (rs->update())
        return true;
    qCWarning(lcInvoicing) << "The journal row of invoice" << order.fnr << "could not be written";
    return false;
}

} // namespace

bool spara_journalrad(const orders::Orderbild& order, const orders::Ordersummor& summor,
                      const QString& datamapp, const QString& tecken)
{
    return spara_journalrader({Journalpost{order, summor, tecken, QDate()}}, datamapp);
}

bool spara_journalrader(const std::vector<Journalpost>& poster, const QString& datamapp)
{
    const QString fil = journalfil(datamapp);
    if (!platform::fil_finns(fil))
        skapa_journaldatabas(datamapp);
    const auto db = datastore::Databas::oppna(fil);
    if (!db) {
        qCWarning(lcInvoicing) << "The journal" << fil << "cannot be opened; no journal row";
        return false;
    }
    const bool skrivet = db->i_transaktion([&] {
        for (const Journalpost& post : poster)
            if (!skriv_journalrad(*db, post))
                return false;
        return true;
    });
    if (!skrivet)
        qCWarning(lcInvoicing) << "The journal rows of" << poster.size() << "invoices could not be written";
    return skrivet;
}

namespace
{

// The extract rows of the orders invoiced in the month; nullopt when FAKTURA cannot be read.
std::optional<std::vector<Rad>> manadens_rader(const QString& datamapp, int valt_ar, int vald_manad)
{
    std::vector<Rad> rader;
    {
        const auto db = datastore::Databas::oppna(i_datamappen(datamapp, datastore::kOrderdatabas));
        const auto rs = db ? db->oppna_tabell(QStringLiteral("FAKTURA")) : nullptr;
        if (!rs)
            return std::nullopt;
        QHash<QString, QString> kunder;
        bool kunder_lasta = false;
        const auto las_kunder = [&] {
            kunder_lasta = true;
            const auto kund = db->oppna_tabell(QStringLiteral("kund"));
            if (!kund)
                return;
            for (kund->move_first(); !kund->eof(); kund->move_next()) {
                const QString nr = kund->text(QStringLiteral("kundnummer")).trimmed();
                if (!kunder.contains(nr))
                    kunder.insert(nr, kund->text(QStringLiteral("debiteras")));
            }
        };
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            const QString fakt_dag = rs->text(QStringLiteral("fakt_dag"));
            const auto dag = common::las_datum(fakt_dag);
            if (!dag || dag->year() != valt_ar || dag->month() != vald_manad)
                continue;
            const auto falt = [&rs](const char* namn) { return rs->text(QString::fromUtf8(namn)); };
            Rad rad = {
                {QStringLiteral("ORDERNR"), falt("ordernummer")},
                {QStringLiteral("ORDER"), falt("arbetsadress")},
                {QStringLiteral("TID"), falt("pris_tid")},
                {QStringLiteral("BIL"), falt("pris_bil")},
                {QStringLiteral("MATR"), falt("pris_matr")},
                {QStringLiteral("TOTAL_EX"), falt("pris_total")},
                {QStringLiteral("MOMS"), falt("pris_moms")},
                {QStringLiteral("TOTAL"), falt("pris_totplus")},
                {QStringLiteral("FAKTNR"), falt("fnr")},
                {QStringLiteral("DATUM"), fakt_dag},
                {QStringLiteral("BDATUM"), falt("s_bet_dat")},
            };
            if (!kunder_lasta)
                las_kunder();
            const auto kund = kunder.constFind(falt("kundnummer").trimmed());
            if (kund != kunder.constEnd())
                rad.push_back({QStringLiteral("KUND"), *kund});
            rader.push_back(std::move(rad));
        }
    }
    return rader;
}

} // namespace

Manadsutdrag bygg_manadsutdrag(const QString& datamapp, const QString& ar, const QString& manad)
{
    const int valt_ar = int(common::prefix_varde(ar));
    const int vald_manad = int(common::prefix_varde(manad)) + 1;

    // The month's orders first, then the extract in one write. Unreadable orders still empty the
    // extract: rows left from another month would be reported as this one's.
    const std::optional<std::vector<Rad>> lasta = manadens_rader(datamapp, valt_ar, vald_manad);
    if (!lasta)
        qCWarning(lcInvoicing) << "FAKTURA of faktura.mdb cannot be read; the month extract is emptied";
    const std::vector<Rad> rader = lasta.value_or(std::vector<Rad>{});
    const Manadsutdrag lyckat = lasta ? Manadsutdrag::Klart : Manadsutdrag::OrdrarnaOlasbara;

    const QString fil = manadsfil(datamapp);
    if (!platform::fil_finns(fil)) {
        if (rader.empty())
            return lyckat;
        skapa_manadsdatabas(datamapp);
    }
    const auto db = datastore::Databas::oppna(fil);
    if (!db) {
        qCWarning(lcInvoicing) << "The month extract" << fil << "cannot be opened";
        return Manadsutdrag::UtdragetOskrivbart;
    }
    const bool klart = db->i_transaktion([&] {
        const auto rs = db->oppna_tabell(kFakt);
        if (!rs)
            return false;
        for (rs->move_first(); !rs->eof(); rs->move_next())
            if (!rs->radera())
                return false;
        for (const auto& rad : rader) {
            if (!rs->add_new())
                return false;
            fyll(*rs, rad);
            if (!rs->update())
                return false;
        }
        return true;
    });
    if (!klart) {
        qCWarning(lcInvoicing) << "The month extract" << fil << "could not be rebuilt";
        return Manadsutdrag::UtdragetOskrivbart;
    }
    return lyckat;
}

bool radera_journalrad(const QString& datamapp, const QString& fakturanummer)
{
    const QString nummer = fakturanummer.trimmed();
    if (nummer.isEmpty())
        return false;
    const auto db = datastore::Databas::oppna(journalfil(datamapp));
    const auto rs = db ? db->oppna_tabell(kFakt) : nullptr;
    if (!rs)
        return false;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (!rs->ar_null(QStringLiteral("ORDERNR")) &&
            rs->text(QStringLiteral("ORDERNR")).trimmed() == nummer) {
            if (rs->radera())
                return true;
            qCWarning(lcInvoicing) << "Journal row" << nummer << "could not be deleted";
            return false;
        }
    }
    return false;
}

} // namespace invoicing
