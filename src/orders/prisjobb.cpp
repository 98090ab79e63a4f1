/*
 * Turns the stored agreed-price fields of an order row into what the agreed-price window shows. It
 * starts from the cleared window and copies only fields that are not Null.
 */
#include "orders/prisjobb.h"

#include "common/tal.h"
#include "orders/orderrader.h"

namespace orders
{

namespace
{

void kopiera(QString& ruta, const std::optional<QString>& falt)
{
    if (falt)
        ruta = *falt;
}

} // namespace

PrisjobbPaSkarm prisjobb_vid_laddning(const LagratPrisjobb& lagrat)
{
    PrisjobbPaSkarm skarm;
    const std::optional<double> att_betala =
        lagrat.pris_totplus ? common::fullt_varde(*lagrat.pris_totplus) : std::nullopt;
    // A Null or unreadable amount to pay counts as not zero.
    const bool noll = att_betala && *att_betala == 0.0;
    // pris_yn trimmed to exactly "n" marks an ordinary order, whose fields hold invoice totals
    // rather than an agreed price.
    const bool vanlig_order = lagrat.pris_yn && trimma(*lagrat.pris_yn) == u"n";

    // With a zero amount to pay, the boxes are filled only for a described price job; otherwise
    // the cleared values stay.
    if (noll) {
        if (lagrat.pris_beskr && !vanlig_order) {
            skarm.beskrivning = *lagrat.pris_beskr;
            kopiera(skarm.tid, lagrat.pris_tid);
            kopiera(skarm.bil, lagrat.pris_bil);
            kopiera(skarm.matr, lagrat.pris_matr);
            kopiera(skarm.moms, lagrat.pris_moms);
            kopiera(skarm.total, lagrat.pris_total);
            kopiera(skarm.totplus, lagrat.pris_totplus);
        }
    } else {
        // A blank is what the save stores for an empty description: it counts as none.
        if (lagrat.pris_beskr && !trimma(*lagrat.pris_beskr).isEmpty())
            skarm.beskrivning = *lagrat.pris_beskr;
        else
            skarm.beskrivning =
                att_betala && *att_betala < 0 ? QStringLiteral("Kreditfaktura") : QStringLiteral("Faktura");
        // An ordinary order keeps tid, bil and matr at 0,00 but still copies the three totals,
        // which the "n" branch below clears again.
        if (!vanlig_order) {
            kopiera(skarm.tid, lagrat.pris_tid);
            kopiera(skarm.bil, lagrat.pris_bil);
            kopiera(skarm.matr, lagrat.pris_matr);
        }
        kopiera(skarm.moms, lagrat.pris_moms);
        kopiera(skarm.total, lagrat.pris_total);
        kopiera(skarm.totplus, lagrat.pris_totplus);
    }

    // A Null pris_yn gives Nej and keeps the copied boxes. A value other than "y" or "n" keeps the
    // choice as Behall. For example, "n" with totplus 1250 gives Nej, an empty description and
    // 0,00 in moms, total and totplus.
    if (!lagrat.pris_yn) {
        skarm.val = PrisjobbPaSkarm::Val::Nej;
    } else if (trimma(*lagrat.pris_yn) == u"y") {
        skarm.val = PrisjobbPaSkarm::Val::Ja;
    } else if (vanlig_order) {
        skarm.val = PrisjobbPaSkarm::Val::Nej;
        skarm.beskrivning.clear();
        skarm.moms = skarm.total = skarm.totplus = QStringLiteral("0,00");
    }
    return skarm;
}

} // namespace orders
