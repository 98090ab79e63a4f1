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

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QVariant>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The journal or the month extract, made with its table first when it is missing or empty. The table is
// made inside an exclusive transaction of the file itself, so another installation that opens the file
// either waits for the table or finds it, and of two that make the file at once one builds it and the
// other writes into what it built: on any folder SQLite works on, shares that rename or link no file
// included.
std::unique_ptr<datastore::Databas> oppna_eller_skapa(const QString& sokvag)
{
    auto db = datastore::Databas::oppna_eller_skapa(
        sokvag, [](datastore::Databas& ny) { return skapa_journaltabell(ny); });
    if (!db)
        qCWarning(lcInvoicing) << "Cannot open or create" << sokvag;
    return db;
}

bool skapa_med_tabell(const QString& sokvag)
{
    if (platform::fil_finns(sokvag) && QFileInfo(platform::los_sokvag(sokvag)).size() > 0)
        return false;
    return oppna_eller_skapa(sokvag) != nullptr;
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
    const auto& ordning = datastore::journalens_talindex();
    return datastore::skapa_tabell_enligt(db, datastore::journaltabellen()) &&
           db.skapa_trimindex(index.tabell, index.falt) && db.skapa_talindex(ordning.tabell, ordning.falt);
}

bool skapa_journaldatabas(const QString& datamapp)
{
    return skapa_med_tabell(journalfil(datamapp));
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
    const auto db = oppna_eller_skapa(fil);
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

// The order fields an extract row copies, in the extract's order, and the customer number last.
constexpr const char* kOrderfalt[] = {"ordernummer", "arbetsadress", "pris_tid",  "pris_bil",
                                      "pris_matr",   "pris_total",   "pris_moms", "pris_totplus",
                                      "fnr",         "fakt_dag",     "s_bet_dat", "kundnummer"};
constexpr const char* kExtraktfalt[] = {"ORDERNR", "ORDER", "TID",    "BIL",   "MATR",  "TOTAL_EX",
                                        "MOMS",    "TOTAL", "FAKTNR", "DATUM", "BDATUM"};
constexpr int kFaktDag = 9;
constexpr int kKundnummer = 11;

// Whether an invoice date stored as these bytes can fall in the year, without making a text of it: a
// date that begins with a character that is neither white space nor beyond ASCII begins with its year,
// so it must begin with the year's four digits and "-" (`ar`; empty for a year no date has, where only
// the full reading answers).
bool kan_falla_i_aret(std::string_view bytes, std::string_view ar)
{
    if (ar.empty() || bytes.empty())
        return true;
    const auto forsta = uchar(bytes.front());
    return forsta >= 0x80 || QChar::isSpace(forsta) || bytes.substr(0, ar.size()) == ar;
}

// The extract rows of the orders invoiced in the month, in the order the orders were added; nullopt when
// FAKTURA cannot be read. The invoice dates are read first and only the month's orders whole: reading
// every field of every order would cost as much as the orders are many.
std::optional<std::vector<Rad>> manadens_rader(const QString& datamapp, int valt_ar, int vald_manad)
{
    const QString faktura = QStringLiteral("FAKTURA");
    const auto db = datastore::Databas::oppna(i_datamappen(datamapp, datastore::kOrderdatabas));
    if (!db || !db->har_tabell(faktura))
        return std::nullopt;
    const auto i_manaden = [&](const QString& fakt_dag) {
        const auto dag = common::las_datum(fakt_dag);
        return dag && dag->year() == valt_ar && dag->month() == vald_manad;
    };
    std::vector<Rad> rader;
    // An order table without the field has no invoiced orders.
    if (!db->har_falt(faktura, QString::fromLatin1(kOrderfalt[kFaktDag])))
        return rader;
    const auto dagar = db->las_utdrag(faktura, {QString::fromLatin1(kOrderfalt[kFaktDag])});
    if (!dagar)
        return std::nullopt;
    const std::string ar = valt_ar >= 1 && valt_ar <= 9999
                               ? QByteArray::number(valt_ar).rightJustified(4, '0').toStdString() + '-'
                               : std::string();
    std::vector<qint64> valda;
    for (qsizetype r = 0; r < dagar->antal(); ++r) {
        const auto bytes = dagar->textbytes(r, 0);
        if (bytes && kan_falla_i_aret(*bytes, ar) &&
            i_manaden(QString::fromUtf8(bytes->data(), qsizetype(bytes->size()))))
            valda.push_back(dagar->radid(r));
    }
    if (valda.empty())
        return rader;

    // A field the table lacks reads as an empty text, as it did when the orders were walked.
    QStringList falt;
    std::vector<int> plats;
    for (const char* namn : kOrderfalt) {
        const bool finns = db->har_falt(faktura, QString::fromLatin1(namn));
        plats.push_back(finns ? int(falt.size()) : -1);
        if (finns)
            falt << QString::fromLatin1(namn);
    }
    const auto orderrader = db->las_utdrag(faktura, falt, valda);
    if (!orderrader)
        return std::nullopt;

    // The first customer of each trimmed number.
    QHash<QString, QString> kunder;
    const QString kund = QStringLiteral("kund");
    QStringList kundfalt;
    for (const char* namn : {"kundnummer", "debiteras"})
        if (db->har_falt(kund, QString::fromLatin1(namn)))
            kundfalt << QString::fromLatin1(namn);
    if (db->har_tabell(kund) && !kundfalt.isEmpty())
        db->las_texter(kund, kundfalt, std::nullopt, [&](const datastore::Radtexter& k) {
            const auto varde = [&](const char* namn) {
                const qsizetype i = kundfalt.indexOf(QString::fromLatin1(namn));
                return i < 0 ? QString() : k[size_t(i)].value_or(QString());
            };
            const QString nr = varde("kundnummer").trimmed();
            if (!kunder.contains(nr))
                kunder.insert(nr, varde("debiteras"));
        });

    for (qsizetype r = 0; r < orderrader->antal(); ++r) {
        // An order deleted since its date was read is not copied, nor one whose date changed meanwhile.
        if (orderrader->radid(r) == 0)
            continue;
        const auto text = [&](int i) {
            return plats[size_t(i)] < 0 ? QString()
                                        : orderrader->text(r, plats[size_t(i)]).value_or(QString());
        };
        if (!i_manaden(text(kFaktDag)))
            continue;
        Rad rad;
        for (int i = 0; i < int(std::size(kExtraktfalt)); ++i)
            rad.push_back({QString::fromLatin1(kExtraktfalt[i]), text(i)});
        const auto k = kunder.constFind(text(kKundnummer).trimmed());
        if (k != kunder.constEnd())
            rad.push_back({QStringLiteral("KUND"), *k});
        rader.push_back(std::move(rad));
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
    if (!platform::fil_finns(fil) && rader.empty())
        return lyckat;
    const auto db = oppna_eller_skapa(fil);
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
