// Loading an order: the stored order of the number in the order number box replaces the order on screen.

#include "orders/form7.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "datastore/posthjalp.h"
#include "orders/orderlager.h"
#include "orders/prisjobb.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/logg.h"

namespace orders
{

using datastore::falt_text;
using platform::Handelsepaus;
using platform::Timglas;
using platform::Upptagen;

namespace
{

using datastore::Recordset;

// Sets the box from the field; a Null or missing field leaves the box as it was.
template <typename Ruta> void kopiera(Ruta* ruta, const Recordset& rs, const char* falt)
{
    if (const auto v = falt_text(rs, QString::fromUtf8(falt)))
        ruta->setText(*v);
}

QString text_eller_tom(const Recordset& rs, const char* falt)
{
    return falt_text(rs, QString::fromUtf8(falt)).value_or(QString());
}

// The line-text option of faktura.cfg: the last row of its table tidobil.
bool las_tbdatum()
{
    const auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.cfg")));
    const auto rs = db ? db->oppna_tabell(QStringLiteral("tidobil")) : nullptr;
    if (!rs || !rs->move_last())
        return false;
    const auto v = rs->varde(QStringLiteral("tbdatum"));
    return v && !v->isNull() && v->toBool();
}

} // namespace

void Form7::las_order()
{
    if (m_upptagen) {
        qCInfo(lcOrders) << "A load was asked for while a load or save was running; ignored";
        return;
    }
    Upptagen upptagen(m_upptagen);
    Timglas timglas;

    rensa_falt_och_listor();
    rensa_kundnamn();
    las_kundfalt();
    for (platform::Kombo* k : {Combo1, Combo2, Combo3}) {
        k->rensa();
        k->hide();
    }
    List22->rensa();

    const QString nummer = Text2->text();
    const auto lager = Orderlager::oppna();

    // The newest row of the number is the order.
    const auto order = lager ? lager->orderrad(nummer) : nullptr;
    if (!order || order->tom()) {
        timglas.slapp();
        platform::dialoger().msgbox(QStringLiteral("Order ") + Text2->text() +
                                    QStringLiteral(" saknas i databasen!"));
        return;
    }

    // Header.
    kopiera(Text1, *order, "debdatum");
    kopiera(Text3, *order, "kundnummer");
    kopiera(Text4, *order, "arbetsadress");
    kopiera(Text5, *order, "bestallare");
    kopiera(Text14, *order, "beskrivning");
    kopiera(Text24, *order, "info");
    kopiera(Text25, *order, "monttill");
    // The invoice date is shown only for an order with an invoice number.
    if (const auto fnr = falt_text(*order, QStringLiteral("fnr"))) {
        Text15->setText(*fnr);
        kopiera(Label43, *order, "fakt_dag");
    }
    kopiera(Text18, *order, "telefon");
    kopiera(Text19, *order, "portkod");

    // Agreed-price values and choice.
    const LagratPrisjobb lagrat{
        falt_text(*order, QStringLiteral("pris_beskr")),   falt_text(*order, QStringLiteral("pris_tid")),
        falt_text(*order, QStringLiteral("pris_bil")),     falt_text(*order, QStringLiteral("pris_matr")),
        falt_text(*order, QStringLiteral("pris_moms")),    falt_text(*order, QStringLiteral("pris_total")),
        falt_text(*order, QStringLiteral("pris_totplus")), falt_text(*order, QStringLiteral("pris_yn"))};
    const PrisjobbPaSkarm pris = prisjobb_vid_laddning(lagrat);
    Form23& f23 = forms().form23();
    f23.Text1->setText(pris.beskrivning);
    f23.Text2->setText(pris.tid);
    f23.Text3->setText(pris.bil);
    f23.Text4->setText(pris.matr);
    f23.Text5->setText(pris.moms);
    f23.Text6->setText(pris.total);
    f23.Text7->setText(pris.totplus);
    if (pris.val == PrisjobbPaSkarm::Val::Ja)
        Option4->setChecked(true);
    else if (pris.val == PrisjobbPaSkarm::Val::Nej)
        Option5->setChecked(true);

    // Reminder line: a planned job of today or later.
    if (const auto dag = falt_text(*order, QStringLiteral("sk_göras_dat"))) {
        const auto datum = common::las_datum(*dag);
        if (datum && *datum >= common::idag())
            Label29->setText(QStringLiteral("Skall göras ") + *dag + QStringLiteral(" Kl: ") +
                             text_eller_tom(*order, "sk_göras"));
        else
            Label29->clear();
    }

    // State.
    const QString tillstand = text_eller_tom(*order, "ej_klar");
    if (tillstand == u"1")
        Option1->setChecked(true);
    else if (tillstand == u"2")
        Option2->setChecked(true);
    else if (tillstand == u"3")
        Option3->setChecked(true);
    order->close();

    // Time and car lines, newest first.
    if (const auto tidobil = lager->tid_och_bilrader(nummer)) {
        std::optional<bool> tbdatum;
        for (tidobil->move_last(); !tidobil->bof(); tidobil->move_previous()) {
            const double typ = common::prefix_varde(text_eller_tom(*tidobil, "typ"));
            if (typ != 1 && typ != 2)
                continue;
            if (!tbdatum)
                tbdatum = las_tbdatum();
            const QString datum = text_eller_tom(*tidobil, "datum");
            const QString idx1 = text_eller_tom(*tidobil, "idx1");
            if (typ == 1) {
                const QString timme = text_eller_tom(*tidobil, "timme");
                lagg_till_tidrad(Tidrad{radtext(timme, datum, *tbdatum),
                                        trimma(text_eller_tom(*tidobil, "antal")),
                                        trimma(text_eller_tom(*tidobil, "timpris")), idx1,
                                        trimma(text_eller_tom(*tidobil, "enhet")),
                                        trimma(text_eller_tom(*tidobil, "montor")), trimma(timme)});
            } else {
                const QString bilers = text_eller_tom(*tidobil, "bilers");
                lagg_till_bilrad(Bilrad{radtext(bilers, datum, *tbdatum), text_eller_tom(*tidobil, "antal"),
                                        trimma(text_eller_tom(*tidobil, "bilpris")), idx1,
                                        trimma(text_eller_tom(*tidobil, "enhet")), trimma(bilers)});
            }
        }
    }

    // Customer: the row of the number exactly as loaded, looked up as a value.
    if (const auto kund = lager->kundrad(Text3->text())) {
        if (!kund->tom())
            fyll_kundfalt(*kund);
    }

    // Material lines, newest first, with their stored ids.
    if (const auto fakt = lager->materialrader(nummer)) {
        Form1& f1 = forms().form1();
        Handelsepaus paus;
        for (fakt->move_last(); !fakt->bof(); fakt->move_previous()) {
            const auto id = fakt->varde(QStringLiteral("idx"));
            Materialrad rad;
            rad.fartnr = text_eller_tom(*fakt, "fartnr");
            rad.fbeskr = text_eller_tom(*fakt, "fbeskr");
            rad.inpris = QStringLiteral("0,00");
            rad.kalla = QStringLiteral("Pris");
            rad.fantal = text_eller_tom(*fakt, "fantal");
            rad.typ = text_eller_tom(*fakt, "typ");
            rad.fpris = text_eller_tom(*fakt, "fpris");
            rad.idx = id && !id->isNull() ? idx_text(id->toLongLong()) : QStringLiteral("0");
            rad.rabatt = text_eller_tom(*fakt, "rabatt");
            rad.inpris_rab = QStringLiteral("0,00");
            rad.flik = QStringLiteral("?");
            f1.lagg_till_materialrad(rad);
            paus.efter_rad();
        }
    }
}

} // namespace orders
