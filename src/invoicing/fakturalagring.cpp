#include "invoicing/fakturalagring.h"

#include "common/datum.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "orders/orderbild.h"
#include "orders/orderrader.h"
#include "platform/filer.h"
#include "platform/logg.h"

namespace invoicing
{

namespace
{

// A value counts as above 0 when it reads as a number above 0; an empty value or one that is no number
// counts as 0.
bool over_noll(const QString& text)
{
    return common::fullt_varde_eller_noll(text) > 0;
}

// Text fields refuse an empty text: a blank value is stored as " ".
QString lagrad_text(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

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

// The rows of the order, read through the trim index; nullptr when FAKTURA cannot be read.
std::unique_ptr<datastore::Recordset> orderns_rader(datastore::Databas& db, const QString& nummer)
{
    auto rs = db.oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), nummer);
    if (!rs)
        qCWarning(lcInvoicing) << "faktura.mdb has no table FAKTURA";
    return rs;
}

template <typename Andra> bool andra_rad(datastore::Recordset& rs, const Andra& andra)
{
    if (!rs.edit()) {
        qCWarning(lcInvoicing) << "An order row could not be edited for the invoice";
        return false;
    }
    andra(rs);
    if (!rs.update()) {
        qCWarning(lcInvoicing) << "An order row could not be stored for the invoice";
        return false;
    }
    return true;
}

} // namespace

bool lagra_fakturans_rader(const QString& datamapp, const orders::Orderbild& order, Fakturaslag slag,
                           const Fakturatotaler& totaler, const QString& kreditrad)
{
    if (orders::trimma(kreditrad.isEmpty() ? order.ordernummer : kreditrad).isEmpty())
        return true;
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcInvoicing) << "faktura.mdb could not be opened to store the invoice";
        return false;
    }
    return lagra_fakturans_rader(*db, order, slag, totaler, kreditrad);
}

bool lagra_fakturans_rader(datastore::Databas& db, const orders::Orderbild& order, Fakturaslag slag,
                           const Fakturatotaler& totaler, const QString& kreditrad)
{
    const QString nummer = orders::trimma(kreditrad.isEmpty() ? order.ordernummer : kreditrad);
    const QString fnr = orders::trimma(order.fnr);
    if (nummer.isEmpty())
        return true;
    const Fotvarden& v = totaler.fot;
    const QString belopp = common::format_belopp(common::avrunda_till_krona(v.att_betala).rundat);
    const QString fakt_dag = common::datum_text(totaler.fakturadag);
    const bool ok = db.i_transaktion([&] {
        if (slag == Fakturaslag::Faktura) {
            const auto nyaste = orderns_rader(db, nummer);
            if (!nyaste)
                return false;
            if (nyaste->move_last() && !andra_rad(*nyaste, [&](datastore::Recordset& rs) {
                    satt(rs, "pris_matr", lagrad_text(v.material));
                    satt(rs, "pris_tid", lagrad_text(v.tid));
                    satt(rs, "pris_bil", lagrad_text(v.bil));
                    satt(rs, "pris_total", lagrad_text(v.netto));
                    satt(rs, "pris_moms", lagrad_text(v.moms));
                    satt(rs, "pris_totplus", common::tal_text(v.att_betala.to_double()));
                    satt(rs, "fakt_dag", fakt_dag);
                }))
                return false;
        }
        const auto alla = orderns_rader(db, nummer);
        if (!alla)
            return false;
        for (alla->move_first(); !alla->eof(); alla->move_next()) {
            if (!kreditrad.isEmpty() && orders::trimma(alla->text(QStringLiteral("fnr"))) != fnr)
                continue;
            if (!andra_rad(*alla, [&](datastore::Recordset& rs) {
                    satt(rs, "s_bet_dat", common::datum_text(v.forfallodatum));
                    satt(rs, "fakt_bet", belopp);
                    satt(rs, "fakt_dag", fakt_dag);
                    nollstall_betalning(rs);
                    // The credit row keeps the negative totals the credit gave it.
                    if (kreditrad.isEmpty())
                        satt(rs, "pris_totplus", belopp);
                }))
                return false;
        }
        return true;
    });
    if (!ok)
        qCWarning(lcInvoicing) << "The invoice of order" << nummer << "could not be stored on its rows";
    return ok;
}

} // namespace invoicing
