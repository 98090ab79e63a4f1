#include "orders/orderlager.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "orders/orderrader.h"
#include "orders/prisjobb.h"
#include "orders/tidrader.h"
#include "platform/logg.h"

#include <initializer_list>
#include <vector>

namespace orders
{

using datastore::Fel;
using datastore::Jamforelse;
using datastore::Radtexter;
using datastore::Recordset;
using datastore::Urval;

namespace
{

// Some fields of a table, each asked for by its place in the list given; a field the table lacks (an
// older database) is not read and reads as Null, so the value keeps what a cleared screen shows.
class Falturval
{
public:
    Falturval(const datastore::Databas& db, const QString& tabell, std::initializer_list<const char*> falt)
    {
        for (const char* f : falt) {
            const QString namn = QString::fromUtf8(f);
            if (db.har_falt(tabell, namn)) {
                m_plats.push_back(int(m_lasta.size()));
                m_lasta << namn;
            } else {
                m_plats.push_back(-1);
            }
        }
    }

    const QStringList& lasta() const { return m_lasta; }

    std::optional<QString> operator()(const Radtexter& rad, int falt) const
    {
        const int plats = m_plats[size_t(falt)];
        return plats < 0 ? std::nullopt : rad[size_t(plats)];
    }
    QString text(const Radtexter& rad, int falt) const { return (*this)(rad, falt).value_or(QString()); }

private:
    QStringList m_lasta;
    std::vector<int> m_plats;
};

// The order row's fields that a load shows, in the order of the names below.
enum Orderfalt {
    O_debdatum,
    O_kundnummer,
    O_arbetsadress,
    O_bestallare,
    O_beskrivning,
    O_info,
    O_monttill,
    O_fnr,
    O_fakt_dag,
    O_telefon,
    O_portkod,
    O_pris_beskr,
    O_pris_tid,
    O_pris_bil,
    O_pris_matr,
    O_pris_moms,
    O_pris_total,
    O_pris_totplus,
    O_pris_yn,
    O_sk_gora_dat,
    O_sk_gora,
    O_ej_klar,
};

void las_orderrad(Orderbild& b, const Falturval& f, const Radtexter& rad)
{
    const auto kopiera = [&](QString& till, int falt) {
        if (const auto v = f(rad, falt))
            till = *v;
    };
    kopiera(b.debdatum, O_debdatum);
    kopiera(b.kundnummer, O_kundnummer);
    kopiera(b.arbetsadress, O_arbetsadress);
    kopiera(b.bestallare, O_bestallare);
    kopiera(b.beskrivning, O_beskrivning);
    kopiera(b.info, O_info);
    kopiera(b.monttill, O_monttill);
    // The invoice date is shown only for an order with an invoice number.
    if (const auto fnr = f(rad, O_fnr)) {
        b.fnr = *fnr;
        kopiera(b.fakt_dag, O_fakt_dag);
    }
    kopiera(b.telefon, O_telefon);
    kopiera(b.portkod, O_portkod);

    b.prisjobb = prisjobb_vid_laddning({f(rad, O_pris_beskr), f(rad, O_pris_tid), f(rad, O_pris_bil),
                                        f(rad, O_pris_matr), f(rad, O_pris_moms), f(rad, O_pris_total),
                                        f(rad, O_pris_totplus), f(rad, O_pris_yn)});

    // Reminder line: a planned job of today or later.
    if (const auto dag = f(rad, O_sk_gora_dat)) {
        const auto datum = common::las_datum(*dag);
        if (datum && *datum >= common::idag())
            b.paminnelse =
                QStringLiteral("Skall göras ") + *dag + QStringLiteral(" Kl: ") + f.text(rad, O_sk_gora);
    }

    const QString tillstand = f.text(rad, O_ej_klar);
    b.ej_klar = tillstand == u"1" || tillstand == u"2" || tillstand == u"3" ? tillstand : QString();
}

// --- Writing ---

void fyll_tomma(std::initializer_list<QString*> falt, const QString& varde)
{
    for (QString* f : falt)
        if (f->isEmpty())
            *f = varde;
}

// Sets one field; a value the field refuses (too long, empty) is skipped and the rest of the row is
// still written.
void satt(Recordset& rs, const char* falt, const QString& varde)
{
    if (!rs.satt(QString::fromUtf8(falt), varde))
        qCInfo(lcOrders) << "The field" << falt << "refused" << varde;
}

// Writes the pending row. One that breaks a unique index is left out, as a refused field is; any other
// failure gives its reason.
Fel lagra(Recordset& rs, const char* vad, const QString& nummer)
{
    if (rs.update())
        return Fel::Inget;
    const Fel fel = datastore::senaste_fel();
    if (fel == Fel::Vagrad) {
        qCInfo(lcOrders) << vad << nummer << "breaks a unique index and is left out";
        return Fel::Inget;
    }
    qCWarning(lcOrders) << vad << nummer << "could not be stored";
    return fel == Fel::Inget ? Fel::Annat : fel;
}

// The customer's fields of the order into its kund row: the number, the name and the billing address, and
// with alla also the discounts, the terms, the telephone and the c/o name. The one place a customer row
// is written.
void skriv_kundrad(Recordset& kund, const Orderbild& b, bool alla)
{
    const std::pair<const char*, const QString*> adress[] = {{"kundnummer", &b.kundnummer},
                                                             {"debiteras", &b.debiteras},
                                                             {"debadress", &b.debadress},
                                                             {"debpostnummer", &b.debpostnummer},
                                                             {"debort", &b.debort}};
    const std::pair<const char*, const QString*> ovriga[] = {
        {"mrabb", &b.mrabb},     {"trabb", &b.trabb},         {"brabb", &b.brabb},
        {"villkor", &b.villkor}, {"telefon", &b.kundtelefon}, {"co", &b.co}};
    for (const auto& [falt, varde] : adress)
        satt(kund, falt, *varde);
    if (alla)
        for (const auto& [falt, varde] : ovriga)
            satt(kund, falt, *varde);
}

// The customer row of exactly this number. The number is looked up as a value; the engine compares
// without regard to case, the save only takes a row that equals the number.
bool ar_kundrad(const Recordset* rs, const QString& nummer)
{
    return rs && !rs->tom() && rs->text(QStringLiteral("kundnummer")) == nummer;
}

// The header fields that both the first store of an order and every later save write.
void skriv_orderhuvud(const Orderbild& b, Recordset& order, bool med_prisbelopp)
{
    const PrisjobbPaSkarm& pris = b.prisjobb;
    const std::pair<const char*, const QString*> huvud[] = {{"debdatum", &b.debdatum},
                                                            {"ordernummer", &b.ordernummer},
                                                            {"kundnummer", &b.kundnummer},
                                                            {"arbetsadress", &b.arbetsadress},
                                                            {"bestallare", &b.bestallare},
                                                            {"beskrivning", &b.beskrivning},
                                                            {"info", &b.info},
                                                            {"monttill", &b.monttill},
                                                            {"pris_beskr", &pris.beskrivning}};
    const std::pair<const char*, const QString*> prisbelopp[] = {
        {"pris_tid", &pris.tid},   {"pris_bil", &pris.bil},     {"pris_matr", &pris.matr},
        {"pris_moms", &pris.moms}, {"pris_total", &pris.total}, {"pris_totplus", &pris.totplus}};
    for (const auto& [falt, varde] : huvud)
        satt(order, falt, *varde);
    if (med_prisbelopp)
        for (const auto& [falt, varde] : prisbelopp)
            satt(order, falt, *varde);
    satt(order, "pris_yn", pris.val == PrisjobbPaSkarm::Val::Ja ? QStringLiteral("y") : QStringLiteral("n"));
}

// The sizes of the two computed fields of fakt, as this file's table gives them.
struct Faltstorlekar {
    int fpris = 0;
    int fmoms = 0;

    explicit Faltstorlekar(const datastore::Databas& db)
    {
        for (const datastore::Faltdef& f : db.falt(QStringLiteral("fakt"))) {
            if (f.namn.compare(u"fpris", Qt::CaseInsensitive) == 0)
                fpris = f.storlek;
            else if (f.namn.compare(u"fmoms", Qt::CaseInsensitive) == 0)
                fmoms = f.storlek;
        }
    }
};

// A number of a stored line as the plain text of its exact value: every decimal, as many as the field
// holds; nothing when not even its whole part fits, which the field then refuses as any too long value.
QString radbelopp(const common::detail::Decimaltal& tal, int storlek)
{
    return common::decimal_text(tal, storlek).value_or(QString());
}

// A material line's new fakt row: its own price when that has a prefix value above 0, otherwise the
// purchase price raised by the price factor; VAT on either. Both keep every decimal they have (12,345
// gives the VAT 3,08625), computed exactly rather than in money units of four decimals.
void skriv_materialrad(Recordset& fakt, const Materialrad& rad, const QString& ordernummer,
                       const common::detail::Decimaltal& prisfaktor, const Faltstorlekar& storlek)
{
    using common::detail::las_decimaltal;
    static const auto hundradel = *las_decimaltal(QStringLiteral("0,01"));
    static const auto moms = *las_decimaltal(QStringLiteral("0,25"));
    satt(fakt, "forder", ordernummer);
    satt(fakt, "fantal", rad.fantal);
    satt(fakt, "typ", rad.typ.left(2));
    satt(fakt, "rabatt", rad.rabatt);
    const auto eget_pris = common::fullt_varde(rad.fpris);
    if (eget_pris && *eget_pris > 0) {
        satt(fakt, "fpris", rad.fpris);
        satt(fakt, "fmoms", radbelopp(common::multiplicera(*las_decimaltal(rad.fpris), moms), storlek.fmoms));
    } else {
        const auto inpris = las_decimaltal(rad.inpris).value_or(common::detail::Decimaltal{});
        const auto harlett = common::multiplicera(common::multiplicera(inpris, prisfaktor), hundradel);
        satt(fakt, "fpris", radbelopp(harlett, storlek.fpris));
        satt(fakt, "fmoms", radbelopp(common::multiplicera(harlett, moms), storlek.fmoms));
    }
    satt(fakt, "fbeskr", rad.fbeskr.isEmpty() ? QStringLiteral(" ") : rad.fbeskr);
    satt(fakt, "fartnr", rad.fartnr);
}

// The time or car lines not yet stored, each under the order number with the date it was added for; each
// takes the id of its new row.
template <typename Rad> Fel lagra_osparade(datastore::Databas& db, QList<Rad>& rader, const QString& nummer)
{
    for (Rad& rad : rader) {
        if (!rad.osparad)
            continue;
        const auto id = lagra_tidobilrad(db, som_tidobilrad(rad, nummer, *rad.osparad));
        if (!id) {
            const Fel fel = datastore::senaste_fel();
            if (fel == Fel::Vagrad) {
                qCInfo(lcOrders) << "A time or car line of order" << nummer << "is left out";
                continue;
            }
            return fel == Fel::Inget ? Fel::Annat : fel;
        }
        rad.idx1 = QString::number(*id);
        rad.osparad.reset();
    }
    return Fel::Inget;
}

} // namespace

std::unique_ptr<Orderlager> Orderlager::oppna()
{
    datastore::nollstall_fel();
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcOrders) << "The order database cannot be opened";
        return nullptr;
    }
    return std::unique_ptr<Orderlager>(new Orderlager(std::move(db)));
}

// Each table is read in one statement, of the fields the value takes, straight into the value.
std::optional<Orderbild> Orderlager::las(const QString& ordernummer, bool tbdatum, Fel* fel)
{
    datastore::nollstall_fel();
    Fel ingen = Fel::Inget;
    Fel& orsak = fel ? *fel : ingen;
    orsak = Fel::Inget;
    // A table that cannot be read now because another computer holds the file ends the whole load: an
    // order shown without its lines would be saved so.
    const auto upptagen = [&orsak] {
        if (datastore::senaste_fel() != Fel::Upptagen)
            return false;
        orsak = Fel::Upptagen;
        return true;
    };
    const QString nummer = trimma(ordernummer);
    const QString faktura = QStringLiteral("FAKTURA");
    const Falturval of(*m_db, faktura,
                       {"debdatum",  "kundnummer", "arbetsadress", "bestallare", "beskrivning",
                        "info",      "monttill",   "fnr",          "fakt_dag",   "telefon",
                        "portkod",   "pris_beskr", "pris_tid",     "pris_bil",   "pris_matr",
                        "pris_moms", "pris_total", "pris_totplus", "pris_yn",    "sk_göras_dat",
                        "sk_göras",  "ej_klar"});
    const auto orderrader =
        m_db->las_texter(faktura, of.lasta(), Urval{QStringLiteral("ordernummer"), nummer});
    if (!orderrader) {
        orsak = datastore::senaste_fel();
        return std::nullopt;
    }
    if (orderrader->empty())
        return std::nullopt;

    Orderbild b;
    const QString idag = common::datum_text(common::idag());
    b.debdatum = idag;
    b.arbetsdatum = idag;
    b.ordernummer = ordernummer;
    // The newest row of the number is the order.
    las_orderrad(b, of, orderrader->back());

    // Time and car lines, newest first.
    enum { T_typ, T_datum, T_idx1, T_timme, T_antal, T_timpris, T_enhet, T_montor, T_bilers, T_bilpris };
    const QString tidobil = QStringLiteral("tidobil");
    const Falturval tf(
        *m_db, tidobil,
        {"typ", "datum", "idx1", "timme", "antal", "timpris", "enhet", "montor", "bilers", "bilpris"});
    const auto tidrader = m_db->las_texter(tidobil, tf.lasta(), Urval{QStringLiteral("order"), nummer});
    if (!tidrader && upptagen())
        return std::nullopt;
    if (const auto& rader = tidrader) {
        for (auto r = rader->rbegin(); r != rader->rend(); ++r) {
            const double typ = common::prefix_varde(tf.text(*r, T_typ));
            if (typ != 1 && typ != 2)
                continue;
            const QString datum = tf.text(*r, T_datum);
            const QString idx1 = tf.text(*r, T_idx1);
            if (typ == 1) {
                const QString timme = tf.text(*r, T_timme);
                b.tidrader.append(Tidrad{radtext(timme, datum, tbdatum), trimma(tf.text(*r, T_antal)),
                                         trimma(tf.text(*r, T_timpris)), idx1, trimma(tf.text(*r, T_enhet)),
                                         trimma(tf.text(*r, T_montor)), trimma(timme)});
            } else {
                const QString bilers = tf.text(*r, T_bilers);
                b.bilrader.append(Bilrad{radtext(bilers, datum, tbdatum), tf.text(*r, T_antal),
                                         trimma(tf.text(*r, T_bilpris)), idx1, trimma(tf.text(*r, T_enhet)),
                                         trimma(bilers)});
            }
        }
    }

    // Customer: the first row of the number exactly as loaded, looked up as a value. Without one the
    // customer is empty and the number stays the order's.
    enum {
        K_kundnummer,
        K_debiteras,
        K_co,
        K_debadress,
        K_debpostnummer,
        K_debort,
        K_telefon,
        K_mrabb,
        K_trabb,
        K_brabb,
        K_villkor
    };
    const QString kund = QStringLiteral("kund");
    const Falturval kf(*m_db, kund,
                       {"kundnummer", "debiteras", "co", "debadress", "debpostnummer", "debort", "telefon",
                        "mrabb", "trabb", "brabb", "villkor"});
    const auto kundrader = m_db->las_texter(
        kund, kf.lasta(), Urval{QStringLiteral("kundnummer"), b.kundnummer, Jamforelse::SomVarde});
    if (!kundrader && upptagen())
        return std::nullopt;
    if (const auto& rader = kundrader; rader && !rader->empty()) {
        const Radtexter& k = rader->front();
        b.kundnummer = kf.text(k, K_kundnummer);
        b.debiteras = kf.text(k, K_debiteras);
        b.co = kf.text(k, K_co);
        b.debadress = kf.text(k, K_debadress);
        b.debpostnummer = kf.text(k, K_debpostnummer);
        b.debort = kf.text(k, K_debort);
        b.kundtelefon = kf.text(k, K_telefon);
        b.mrabb = kf.text(k, K_mrabb);
        b.trabb = kf.text(k, K_trabb);
        b.brabb = kf.text(k, K_brabb);
        const QString villkor = kf.text(k, K_villkor);
        b.villkor = trimma(villkor).isEmpty() ? QStringLiteral("30") : villkor;
    }

    // Material lines, newest first, with their stored ids.
    enum { M_fartnr, M_fbeskr, M_fantal, M_typ, M_fpris, M_idx, M_rabatt };
    const QString fakt = QStringLiteral("fakt");
    const Falturval mf(*m_db, fakt, {"fartnr", "fbeskr", "fantal", "typ", "fpris", "idx", "rabatt"});
    const auto materialrader = m_db->las_texter(fakt, mf.lasta(), Urval{QStringLiteral("forder"), nummer});
    if (!materialrader && upptagen())
        return std::nullopt;
    if (const auto& rader = materialrader) {
        b.materialrader.reserve(qsizetype(rader->size()));
        for (auto r = rader->rbegin(); r != rader->rend(); ++r) {
            const auto id = mf(*r, M_idx);
            b.materialrader.append(
                Materialrad{mf.text(*r, M_fartnr), mf.text(*r, M_fbeskr), QStringLiteral("0,00"),
                            QStringLiteral("Pris"), mf.text(*r, M_fantal), mf.text(*r, M_typ),
                            mf.text(*r, M_fpris), id ? idx_text(id->toLongLong()) : QStringLiteral("0"),
                            mf.text(*r, M_rabatt), QStringLiteral("0,00"), QStringLiteral("?")});
        }
    }
    return b;
}

Orderbild efter_laddning(Orderbild lagrad, const Orderbild& fore)
{
    if (lagrad.ej_klar.isEmpty())
        lagrad.ej_klar = fore.ej_klar;
    if (lagrad.prisjobb.val == PrisjobbPaSkarm::Val::Behall)
        lagrad.prisjobb.val = fore.prisjobb.val;
    lagrad.prisfaktor = fore.prisfaktor;
    lagrad.inloggad_montor = fore.inloggad_montor;
    return lagrad;
}

Fel Orderlager::lagg_till_order_och_kund(Orderbild& b)
{
    if (b.ordernummer.isEmpty() || b.kundnummer.isEmpty())
        return Fel::Inget;
    if (const auto order = orderrad(b.ordernummer)) {
        if (order->tom()) {
            order->add_new();
            skriv_orderhuvud(b, *order, true);
            if (const Fel fel = lagra(*order, "The new order row", b.ordernummer); fel != Fel::Inget)
                return fel;
        }
    } else {
        qCWarning(lcOrders) << "faktura.mdb has no table FAKTURA";
    }

    const auto kund = kundrad(b.kundnummer);
    const bool finns = ar_kundrad(kund.get(), b.kundnummer);

    if (!kund) {
        qCWarning(lcOrders) << "faktura.mdb has no table kund";
        return Fel::Inget;
    }
    if (finns)
        kund->edit();
    else
        kund->add_new();
    skriv_kundrad(*kund, b, true);
    return lagra(*kund, "The customer", b.kundnummer);
}

Fel Orderlager::spara_order(Orderbild& b, double prisfaktor_varde)
{
    // Without both numbers there is nothing to store the lines under: a material line would become a row
    // of no order, and a customer a row without number.
    if (b.ordernummer.isEmpty() || b.kundnummer.isEmpty())
        return Fel::Inget;
    const auto prisfaktor = common::detail::las_decimaltal(common::tal_text(prisfaktor_varde))
                                .value_or(common::detail::Decimaltal{});

    // Nothing is written unless every table the save writes is there: a header stored without its lines
    // would look saved while the lines were lost.
    for (const QString& tabell :
         {QStringLiteral("FAKTURA"), QStringLiteral("kund"), QStringLiteral("fakt")}) {
        if (!m_db->har_tabell(tabell)) {
            qCWarning(lcOrders) << "faktura.mdb has no table" << tabell << "; nothing is saved";
            return Fel::Annat;
        }
    }

    if (const auto order = orderrad(b.ordernummer)) {
        const bool fanns = !order->tom();
        if (fanns) {
            order->edit();
            if (b.ej_klar == u"1" || b.ej_klar == u"2" || b.ej_klar == u"3")
                satt(*order, "ej_klar", b.ej_klar);
        } else {
            order->add_new();
        }
        // An invoiced ordinary order keeps the invoice's totals in these fields; its screen shows "0,00".
        skriv_orderhuvud(b, *order,
                         !(fanns && ar_fakturerad(b.fnr) && b.prisjobb.val != PrisjobbPaSkarm::Val::Ja));
        satt(*order, "telefon", b.telefon);
        satt(*order, "portkod", b.portkod);
        if (const Fel fel = lagra(*order, "The order row", b.ordernummer); fel != Fel::Inget)
            return fel;
    } else {
        qCWarning(lcOrders) << "faktura.mdb has no table FAKTURA";
    }

    if (const auto kund = kundrad(b.kundnummer)) {
        if (!ar_kundrad(kund.get(), b.kundnummer)) {
            kund->add_new();
            skriv_kundrad(*kund, b, false);
            if (const Fel fel = lagra(*kund, "The customer", b.kundnummer); fel != Fel::Inget)
                return fel;
        }
    }

    // Time and car lines added while the order had no number are stored now, under the number saved. A
    // number too long for their table keeps them on screen unstored.
    if (!trimma(b.ordernummer).isEmpty() && ryms_i_tidobil(b.ordernummer)) {
        if (const Fel fel = lagra_osparade(*m_db, b.tidrader, b.ordernummer); fel != Fel::Inget)
            return fel;
        if (const Fel fel = lagra_osparade(*m_db, b.bilrader, b.ordernummer); fel != Fel::Inget)
            return fel;
    }

    // Material lines without a stored id; each takes the id of its new row, so a second save stores it no
    // second time.
    const auto fakt = m_db->oppna_sista(QStringLiteral("fakt"));
    if (!fakt) {
        qCWarning(lcOrders) << "faktura.mdb has no table fakt; the material lines stay unsaved";
        return Fel::Inget;
    }
    const Faltstorlekar storlek(*m_db);
    for (Materialrad& rad : b.materialrader) {
        if (ar_lagrad(rad.idx))
            continue;
        fakt->add_new();
        skriv_materialrad(*fakt, rad, b.ordernummer, prisfaktor, storlek);
        const qint64 fore = fakt->senaste_id();
        if (const Fel fel = lagra(*fakt, "A material line of order", b.ordernummer); fel != Fel::Inget)
            return fel;
        if (fakt->senaste_id() != fore)
            rad.idx = idx_text(fakt->senaste_id());
    }
    return Fel::Inget;
}

void fyll_tomma_falt(Orderbild& b)
{
    if (b.ordernummer.isEmpty() || b.kundnummer.isEmpty())
        return;
    PrisjobbPaSkarm& pris = b.prisjobb;
    fyll_tomma({&b.debdatum, &b.ordernummer, &b.kundnummer, &b.arbetsadress, &b.bestallare, &b.monttill,
                &b.beskrivning, &b.info, &b.fnr, &b.debiteras, &b.debadress, &b.debpostnummer, &b.debort,
                &b.kundtelefon, &b.co},
               QStringLiteral(" "));
    fyll_tomma({&pris.beskrivning, &pris.tid, &pris.bil, &pris.matr, &pris.moms, &pris.total, &pris.totplus},
               QStringLiteral(" "));
    fyll_tomma({&b.mrabb, &b.trabb, &b.brabb}, QStringLiteral("0"));
    fyll_tomma({&b.villkor}, QStringLiteral("30"));
    fyll_tomma({&b.telefon, &b.portkod}, QStringLiteral("?"));
}

Fel Orderlager::spara(Orderbild& order, double prisfaktor)
{
    Orderbild ny = order;
    fyll_tomma_falt(ny);
    Fel fel = Fel::Inget;
    const bool ok = i_transaktion([&] {
        fel = lagg_till_order_och_kund(ny);
        if (fel == Fel::Inget)
            fel = spara_order(ny, prisfaktor);
        return fel == Fel::Inget;
    });
    if (!ok) {
        if (fel == Fel::Inget)
            fel = datastore::senaste_fel();
        return fel == Fel::Inget || fel == Fel::Vagrad ? Fel::Annat : fel;
    }
    order = std::move(ny);
    return Fel::Inget;
}

std::unique_ptr<Recordset> Orderlager::orderrad(const QString& ordernummer)
{
    return m_db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), trimma(ordernummer));
}

std::unique_ptr<Recordset> Orderlager::tid_och_bilrader(const QString& ordernummer)
{
    return m_db->oppna_urval(QStringLiteral("tidobil"), QStringLiteral("order"), trimma(ordernummer));
}

std::unique_ptr<Recordset> Orderlager::materialrader(const QString& ordernummer)
{
    return m_db->oppna_urval(QStringLiteral("fakt"), QStringLiteral("forder"), trimma(ordernummer));
}

std::unique_ptr<Recordset> Orderlager::kundrad(const QString& kundnummer)
{
    auto rs = m_db->oppna_urval(QStringLiteral("kund"), QStringLiteral("kundnummer"), kundnummer,
                                Jamforelse::SomVarde);
    if (rs)
        rs->move_first();
    return rs;
}

} // namespace orders
