#include "invoicing/dokumentfot.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "invoicing/dokumenthjalp.h"
#include "orders/orderbild.h"
#include "orders/orderrader.h"
#include "output/skrivare.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <functional>

namespace invoicing
{

namespace
{

using common::Belopp;
using output::Skrivare;

// A value counts as above 0 when it reads as a number above 0; an empty value or one that is no number
// counts as 0.
bool over_noll(const QString& text)
{
    return common::fullt_varde_eller_noll(text) > 0;
}

QString utan_tecken(QString text)
{
    if (text.startsWith(u'-'))
        text.remove(0, 1);
    return text;
}

// Text fields refuse an empty text: a blank value is stored as " ".
QString lagrad_text(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

void regel(Skrivare& p, double y)
{
    p.linje(15, y, 200, y);
}

QString fakturadatum_text(const orders::Orderbild& order)
{
    return order.fakt_dag.size() == 10 ? order.fakt_dag : dagens_datum();
}

QString villkorstext(const orders::Orderbild& order)
{
    return common::prefix_varde(order.villkor) != 0 ? order.villkor + QStringLiteral(" dagar netto")
                                                    : QStringLiteral("Kontant");
}

const QString kFskatt = QStringLiteral("Företaget innehar F-skattebevis");

bool skriv_fskatt(const std::optional<Firmarad>& firma)
{
    return firma && firma->fskatt != QLatin1String("0");
}

// The totals row of the invoice and the cash receipt: labels on one line, values on the next.
void summarad(Skrivare& p, double etikett_y, double varde_y, const Fotvarden& v,
              const common::Kronavrundning& r)
{
    const struct {
        double x;
        const char* etikett;
        QString varde;
        bool villkorlig;
    } kolumner[] = {
        {15, "Matr", v.material, true},
        {45, "Tid", v.tid, true},
        {70, "Bil", v.bil, true},
        {95, "Summa", v.netto, false},
        {120, "Moms", v.moms, false},
        {145, "Avr", common::format_belopp(r.diff), false},
        {165, "Att betala", common::format_belopp(r.rundat), false},
    };
    for (const auto& k : kolumner) {
        if (k.villkorlig && !over_noll(k.varde))
            continue;
        skriv_vid(p, k.x, etikett_y, QString::fromUtf8(k.etikett));
        skriv_vid(p, k.x, varde_y, k.varde);
    }
}

// The company block of a footer: four lines from y0, `steg` apart.
void foretagsblock(Skrivare& p, const std::optional<Firmarad>& firma, double y0, double steg,
                   const QString& registreringsnr)
{
    const Firmarad f = firma.value_or(Firmarad{});
    const QString rader[4][4] = {
        {f.fnamn, QStringLiteral("Fax"), registreringsnr, QStringLiteral("Postgiro")},
        {f.fadress, f.ffax, f.fregnr, f.fpostgiro},
        {f.fpostnr, QStringLiteral("Telefon"), QString(), QStringLiteral("Bankgiro")},
        {f.fort, f.ftel, QString(), f.fbankgiro},
    };
    const double x[4] = {15, 75, 105, 165};
    for (int rad = 0; rad < 4; ++rad)
        for (int kol = 0; kol < 4; ++kol)
            if (!rader[rad][kol].isEmpty())
                skriv_vid(p, x[kol], y0 + rad * steg, rader[rad][kol]);
}

// The order's rows of FAKTURA, written without letting other events in between.
class Orderrader
{
public:
    explicit Orderrader(const QString& datamapp)
        : m_db(datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb"))))
    {
        if (!m_db)
            qCWarning(lcInvoicing) << "faktura.mdb could not be opened to store the invoice";
    }

    // The newest row whose trimmed order number is the order's, trimmed.
    void pa_nyaste(const QString& ordernummer, const std::function<void(datastore::Recordset&)>& andra)
    {
        const auto rs = urval(ordernummer);
        if (rs && rs->move_last())
            spara(*rs, andra);
    }

    // Every row whose order number is exactly the order's: those of the rows that match trimmed.
    void pa_alla(const QString& ordernummer, const std::function<void(datastore::Recordset&)>& andra)
    {
        const auto rs = urval(ordernummer);
        if (!rs)
            return;
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            if (rs->text(QStringLiteral("ordernummer")) == ordernummer)
                spara(*rs, andra);
        }
    }

private:
    // The rows whose trimmed order number is the order's, trimmed, read through the trim index.
    std::unique_ptr<datastore::Recordset> urval(const QString& ordernummer)
    {
        if (!m_db)
            return nullptr;
        auto rs = m_db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"),
                                    orders::trimma(ordernummer));
        if (!rs)
            qCWarning(lcInvoicing) << "faktura.mdb has no table FAKTURA";
        return rs;
    }

    static void spara(datastore::Recordset& rs, const std::function<void(datastore::Recordset&)>& andra)
    {
        if (!rs.edit()) {
            qCWarning(lcInvoicing) << "An order row could not be edited for the invoice";
            return;
        }
        andra(rs);
        if (!rs.update())
            qCWarning(lcInvoicing) << "An order row could not be stored for the invoice";
    }

    std::unique_ptr<datastore::Databas> m_db;
};

void satt(datastore::Recordset& rs, const char* falt, const QVariant& varde)
{
    if (!rs.satt(QString::fromUtf8(falt), varde))
        qCWarning(lcInvoicing) << "The invoice's" << falt << "was refused:" << varde;
}

// The payment state "0" (nothing paid) goes only on a row without a recorded payment, so that a reprint of
// a paid invoice keeps its payment.
void nollstall_betalning(datastore::Recordset& rs)
{
    if (!over_noll(rs.text(QStringLiteral("bet_in"))))
        satt(rs, "bet_in", QStringLiteral("0"));
}

// The amount to pay before rounding, as a plain number.
QString belopp_text(Belopp b)
{
    return common::tal_text(b.to_double());
}

} // namespace

QDate fakturadatum(const orders::Orderbild& order)
{
    if (order.fakt_dag.size() == 10) {
        if (const auto datum = common::las_datum(order.fakt_dag))
            return *datum;
    }
    return common::idag();
}

void skriv_fakturafot(Skrivare& p, const orders::Orderbild& order, const QString& datamapp,
                      const Fotvarden& v)
{
    const std::optional<Firmarad> firma = las_firmarad(datamapp);
    const common::Kronavrundning r = common::avrunda_till_krona(v.att_betala);
    const QString belopp = common::format_belopp(r.rundat);
    const QString fakt_dag = fakturadatum_text(order);

    Orderrader orderrader(datamapp);
    orderrader.pa_nyaste(order.ordernummer, [&](datastore::Recordset& rs) {
        satt(rs, "pris_matr", lagrad_text(v.material));
        satt(rs, "pris_tid", lagrad_text(v.tid));
        satt(rs, "pris_bil", lagrad_text(v.bil));
        satt(rs, "pris_total", lagrad_text(v.netto));
        satt(rs, "pris_moms", lagrad_text(v.moms));
        satt(rs, "pris_totplus", belopp_text(v.att_betala));
        satt(rs, "fakt_dag", fakt_dag);
    });

    summarad(p, 232, 237, v, r);

    orderrader.pa_alla(order.ordernummer, [&](datastore::Recordset& rs) {
        satt(rs, "s_bet_dat", common::datum_text(v.forfallodatum));
        satt(rs, "fakt_bet", belopp);
        satt(rs, "fakt_dag", fakt_dag);
        nollstall_betalning(rs);
        satt(rs, "pris_totplus", belopp);
    });

    regel(p, 241);
    if (firma && common::prefix_varde(firma->dranta) > 0)
        skriv_vid(p, 15, 245,
                  QStringLiteral("Dröjsmålsränta debiteras efter förfallodagen med ") +
                      common::tal_text(common::fullt_varde_eller_noll(firma->dranta) / 12) +
                      QStringLiteral("% per månad"));
    skriv_vid(p, 15, 249, QStringLiteral("Villkor"));
    skriv_vid(p, 75, 249, QStringLiteral("Oss tillhanda"));
    if (skriv_fskatt(firma))
        skriv_vid(p, 110, 249, kFskatt);
    skriv_vid(p, 15, 253, villkorstext(order));
    skriv_vid(p, 75, 253, v.forfallodag);
    regel(p, 257);
    foretagsblock(p, firma, 258, 4, QStringLiteral("Registreringsnr"));
}

void skriv_kreditfot(Skrivare& p, const orders::Orderbild& order, const QString& datamapp, const Fotvarden& v)
{
    const std::optional<Firmarad> firma = las_firmarad(datamapp);
    const common::Kronavrundning r = common::avrunda_till_krona(v.att_betala);
    const QString belopp = common::format_belopp(r.rundat);

    regel(p, 234);
    const struct {
        double x;
        const char* etikett;
        QString varde;
    } sektioner[] = {{15, "Matr", v.material}, {45, "Tid", v.tid}, {70, "Bil", v.bil}};
    for (const auto& s : sektioner) {
        if (!over_noll(s.varde))
            continue;
        skriv_vid(p, s.x, 236, QString::fromUtf8(s.etikett));
        skriv_vid(p, s.x, 241, s.varde);
    }
    skriv_vid(p, 95, 236, QStringLiteral("Summa"));
    skriv_vid(p, 120, 236, QStringLiteral("Moms"));
    skriv_vid(p, 165, 236, QStringLiteral("Er tillgodo"));
    skriv_vid(p, 95, 241, QStringLiteral("-") + utan_tecken(v.netto));
    skriv_vid(p, 120, 241, QStringLiteral("-") + utan_tecken(v.moms));
    if (r.uppat)
        skriv_vid(p, 145, 241, common::format_belopp(r.diff));
    skriv_vid(p, 165, 241, utan_tecken(belopp));

    const QString idag = dagens_datum();
    Orderrader(datamapp).pa_alla(order.ordernummer, [&](datastore::Recordset& rs) {
        satt(rs, "pris_totplus", belopp);
        satt(rs, "fakt_dag", idag);
        satt(rs, "s_bet_dat", common::datum_text(v.forfallodatum));
        satt(rs, "fakt_bet", belopp);
        nollstall_betalning(rs);
    });

    regel(p, 245);
    if (skriv_fskatt(firma))
        skriv_vid(p, 110, 251, kFskatt);
    regel(p, 256);
    foretagsblock(p, firma, 257, 4, QStringLiteral("Registreringsnr"));
}

void skriv_kvittofot(Skrivare& p, const orders::Orderbild& order, const QString& datamapp, const Fotvarden& v)
{
    const std::optional<Firmarad> firma = las_firmarad(datamapp);
    const common::Kronavrundning r = common::avrunda_till_krona(v.att_betala);

    regel(p, 206);
    summarad(p, 208, 213, v, r);
    regel(p, 218);
    skriv_vid(p, 15, 223, QStringLiteral("Villkor"));
    if (skriv_fskatt(firma))
        skriv_vid(p, 110, 223, kFskatt);
    skriv_vid(p, 15, 228, villkorstext(order));
    regel(p, 233);
    foretagsblock(p, firma, 238, 5, QStringLiteral("MomsRegistreringsnr"));
}

} // namespace invoicing
