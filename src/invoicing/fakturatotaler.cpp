/*
 * Computes an invoice's figures from an order once: the line sums by the print rules, the footer
 * values, the billed amounts and the invoice and due dates. An agreed-price job takes its footer
 * texts from the order's price job instead of the computed sums. Also makes the credit-invoice
 * copy of an order, dated the print day.
 */
#include "invoicing/fakturatotaler.h"

#include "common/datum.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "invoicing/dokumentkropp.h"
#include "orders/orderbild.h"

namespace invoicing
{

using common::Belopp;

Fakturatotaler berakna_fakturatotaler(const orders::Orderbild& order, const QString& prisfaktor,
                                      const QDate& idag)
{
    Fakturatotaler t;
    Fotvarden& v = t.fot;
    orders::Ordersummor& s = t.belopp;
    const orders::Orderberakning b =
        orders::berakna_order(summaunderlag_for(order, prisfaktor), orders::Summaregler::Utskrift);
    s.TID = common::format_belopp(b.tidsumma.netto);
    s.BIL = common::format_belopp(b.bilsumma.netto);
    s.MATR = common::format_belopp(b.materialsumma.netto);

    const orders::PrisjobbPaSkarm& pj = order.prisjobb;
    const std::optional<double> avtalat = common::fullt_varde(pj.totplus);
    // An agreed price counts only when totplus reads fully as a number other than zero. Otherwise
    // the computed sums are used and only then is rader set.
    if (avtalat && *avtalat != 0) {
        v.material = pj.matr;
        v.tid = pj.tid;
        v.bil = pj.bil;
        v.netto = pj.total;
        v.moms = pj.moms;
        v.att_betala = Belopp::fran_text_eller_noll(pj.totplus);
        s.TOTAL_EX = common::format_belopp(Belopp::fran_text_eller_noll(pj.total));
        s.MOMS = common::format_belopp(Belopp::fran_text_eller_noll(pj.moms));
    } else {
        // A kind with no rows leaves its footer box empty.
        if (!order.materialrader.isEmpty())
            v.material = common::format_0_00(b.materialsumma.netto);
        if (!order.tidrader.isEmpty())
            v.tid = common::format_0_00(b.tidsumma.netto);
        if (!order.bilrader.isEmpty())
            v.bil = common::format_belopp(b.bilsumma.netto);
        v.netto = common::format_belopp(b.netto);
        v.moms = common::format_belopp(b.moms);
        v.att_betala = b.att_betala;
        s.TOTAL_EX = v.netto;
        s.MOMS = v.moms;
        t.rader = b;
    }
    s.TOTAL = common::format_belopp(common::avrunda_till_krona(v.att_betala).rundat);

    t.fakturadag = fakturadatum(order, idag);
    // The days come from prefix_varde on the terms: a value of 30 puts the due date 30 days after
    // the invoice day.
    v.forfallodatum = t.fakturadag.addDays(qint64(common::prefix_varde(order.villkor)));
    v.forfallodag = v.forfallodatum.toString(QStringLiteral("yy-MM-dd"));
    return t;
}

orders::Orderbild som_kreditfaktura(const orders::Orderbild& order, const QDate& idag)
{
    orders::Orderbild kredit = order;
    // Only the invoice date changes; every other field is copied from the order.
    kredit.fakt_dag = common::datum_text(idag);
    return kredit;
}

} // namespace invoicing
