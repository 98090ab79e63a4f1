// Saving the order on screen, and the counters that hand out new order and customer numbers.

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
#include "datastore/prisfaktor.h"
#include "orders/raknare.h"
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

template <typename Ruta> void fyll_tomma(std::initializer_list<Ruta*> rutor, const QString& varde)
{
    for (Ruta* ruta : rutor)
        if (ruta->text().isEmpty())
            ruta->setText(varde);
}

// Sets one field; a value the field refuses (too long, empty) is skipped and the rest of the row is
// still written.
void satt(Recordset& rs, const char* falt, const QString& varde)
{
    if (!rs.satt(QString::fromUtf8(falt), varde))
        qCInfo(lcOrders) << "The field" << falt << "refused" << varde;
}

// Positions the recordset on the row of the order number (compared trimmed), newest first: the same row
// that a load shows when data from elsewhere holds the number more than once.
bool hitta_orderrad(Recordset& rs, const QString& nummer)
{
    Handelsepaus paus;
    for (rs.move_last(); !rs.bof(); rs.move_previous()) {
        const auto v = falt_text(rs, QStringLiteral("ordernummer"));
        if (v && trimma(*v) == nummer)
            return true;
        paus.efter_rad();
    }
    return false;
}

// The customer row of exactly this number. The number is looked up as a value; the engine compares
// without regard to case, the save only takes a row that equals the box.
bool hitta_kundrad(Recordset& rs, const QString& nummer)
{
    return rs.find_first(QStringLiteral("kundnummer"), nummer) &&
           rs.text(QStringLiteral("kundnummer")) == nummer;
}

std::unique_ptr<datastore::Databas> oppna_orderdatabas()
{
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db)
        qCWarning(lcOrders) << "The order database cannot be opened; nothing is saved";
    return db;
}

// The header fields that both the first store of an order and every later save write. Blank boxes are
// given " " first, since a text field refuses an empty text.
void skriv_orderhuvud(Form7& f, Form23& pris, Recordset& order, bool med_prisbelopp)
{
    fyll_tomma({f.Text1, f.Text2, f.Text3, f.Text4, f.Text5, f.Text25}, QStringLiteral(" "));
    fyll_tomma({f.Text14, f.Text24, pris.Text1}, QStringLiteral(" "));
    fyll_tomma({pris.Text2, pris.Text3, pris.Text4, pris.Text5, pris.Text6, pris.Text7}, QStringLiteral(" "));
    satt(order, "debdatum", f.Text1->text());
    satt(order, "ordernummer", f.Text2->text());
    satt(order, "kundnummer", f.Text3->text());
    satt(order, "arbetsadress", f.Text4->text());
    satt(order, "bestallare", f.Text5->text());
    satt(order, "beskrivning", f.Text14->text());
    satt(order, "info", f.Text24->text());
    satt(order, "monttill", f.Text25->text());
    satt(order, "pris_beskr", pris.Text1->text());
    if (med_prisbelopp) {
        satt(order, "pris_tid", pris.Text2->text());
        satt(order, "pris_bil", pris.Text3->text());
        satt(order, "pris_matr", pris.Text4->text());
        satt(order, "pris_moms", pris.Text5->text());
        satt(order, "pris_total", pris.Text6->text());
        satt(order, "pris_totplus", pris.Text7->text());
    }
    satt(order, "pris_yn", f.Option4->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
}

} // namespace

void Form7::Spara_Click()
{
    if (Text2->text().isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Du har glömt att fylla i ordernummer"));
        return;
    }
    if (Text3->text().isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Du har glömt att fylla i kundnummer"));
        return;
    }
    if (m_upptagen) {
        qCInfo(lcOrders) << "A save was asked for while a load or save was running; ignored";
        return;
    }
    {
        Timglas timglas;
        Upptagen upptagen(m_upptagen);
        lagg_till_order_och_kund();
        spara_order();
    }
    const auto svar = platform::dialoger().msgbox(QStringLiteral(" Vill du rensa samtliga fält o listor ?"),
                                                  QStringLiteral("Ny order"), platform::Knappar::JaNej,
                                                  platform::Ikon::Fraga, 1);
    if (svar == platform::Svar::Ja) {
        rensa_falt_och_listor();
        rensa_ordernummer();
        rensa_kundnamn();
    } else {
        las_order();
        las_kundfalt();
    }
}

void Form7::lagg_till_order_och_kund()
{
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return;
    const auto db = oppna_orderdatabas();
    if (!db)
        return;
    Form23& pris = forms().form23();

    if (const auto order = db->oppna_tabell(QStringLiteral("FAKTURA"))) {
        if (!hitta_orderrad(*order, trimma(Text2->text()))) {
            order->add_new();
            skriv_orderhuvud(*this, pris, *order, true);
            if (!order->update())
                qCWarning(lcOrders) << "The new order row" << Text2->text() << "could not be stored";
        }
    } else {
        qCWarning(lcOrders) << "faktura.mdb has no table FAKTURA";
    }

    const auto kund = db->oppna_tabell(QStringLiteral("kund"));
    const bool finns = kund && hitta_kundrad(*kund, Text3->text());

    fyll_tomma({Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text15, Text17, Text20},
               QStringLiteral(" "));
    fyll_tomma({Text14, Text24}, QStringLiteral(" "));
    fyll_tomma({Text11, Text12, Text13}, QStringLiteral("0"));
    fyll_tomma({Text16}, QStringLiteral("30"));

    if (!kund) {
        qCWarning(lcOrders) << "faktura.mdb has no table kund";
        return;
    }
    if (finns)
        kund->edit();
    else
        kund->add_new();
    satt(*kund, "kundnummer", Text3->text());
    satt(*kund, "debiteras", Text6->text());
    satt(*kund, "debadress", Text7->text());
    satt(*kund, "debpostnummer", Text8->text());
    satt(*kund, "debort", Text9->text());
    satt(*kund, "mrabb", Text11->text());
    satt(*kund, "trabb", Text12->text());
    satt(*kund, "brabb", Text13->text());
    satt(*kund, "villkor", Text16->text());
    satt(*kund, "telefon", Text17->text());
    satt(*kund, "co", Text20->text());
    if (!kund->update())
        qCWarning(lcOrders) << "The customer" << Text3->text() << "could not be stored";
}

void Form7::spara_order()
{
    // Without both numbers there is nothing to store the lines under: a material line would become a row
    // of no order, and a customer a row without number.
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return;
    datastore::skapa_prisfil_om_saknas();
    const double prisfaktor = common::prefix_varde(datastore::las_forsta_prisvarde());
    const auto db = oppna_orderdatabas();
    if (!db)
        return;
    Form23& pris = forms().form23();

    if (const auto order = db->oppna_tabell(QStringLiteral("FAKTURA"))) {
        const bool fanns = hitta_orderrad(*order, trimma(Text2->text()));
        if (fanns) {
            order->edit();
            if (Option3->isChecked())
                satt(*order, "ej_klar", QStringLiteral("3"));
            else if (Option2->isChecked())
                satt(*order, "ej_klar", QStringLiteral("2"));
            else if (Option1->isChecked())
                satt(*order, "ej_klar", QStringLiteral("1"));
        } else {
            order->add_new();
        }
        // An invoiced ordinary order keeps the invoice's totals in these fields; its screen shows "0,00".
        skriv_orderhuvud(*this, pris, *order, !(fanns && ar_fakturerad() && !Option4->isChecked()));
        fyll_tomma({Text18, Text19}, QStringLiteral("?"));
        satt(*order, "telefon", Text18->text());
        satt(*order, "portkod", Text19->text());
        if (!order->update())
            qCWarning(lcOrders) << "The order row" << Text2->text() << "could not be stored";
    } else {
        qCWarning(lcOrders) << "faktura.mdb has no table FAKTURA";
    }

    if (const auto kund = db->oppna_tabell(QStringLiteral("kund"))) {
        if (!hitta_kundrad(*kund, Text3->text())) {
            kund->add_new();
            satt(*kund, "kundnummer", Text3->text());
            satt(*kund, "debiteras", Text6->text());
            satt(*kund, "debadress", Text7->text());
            satt(*kund, "debpostnummer", Text8->text());
            satt(*kund, "debort", Text9->text());
            if (!kund->update())
                qCWarning(lcOrders) << "The customer" << Text3->text() << "could not be stored";
        }
    }

    // Time and car lines added while the order had no number are stored now, under the number saved.
    spara_osparade_tid_och_bilrader(Text2->text());

    // Material lines without a stored id; each takes the id of its new row, so a second save stores it
    // no second time. The lines are written in one transaction and get their ids only once it is
    // committed: a line never shows an id that names no row.
    Form1& material = forms().form1();
    std::vector<std::pair<int, qint64>> nya_id;
    const bool ok = db->i_transaktion([&] {
        const auto fakt = db->oppna_tabell(QStringLiteral("fakt"));
        if (!fakt) {
            qCWarning(lcOrders) << "faktura.mdb has no table fakt; the material lines stay unsaved";
            return false;
        }
        for (int i = 0; i < material.antal_materialrader(); ++i) {
            const Materialrad rad = material.materialrad(i);
            if (ar_lagrad(rad.idx))
                continue;
            fakt->add_new();
            satt(*fakt, "forder", Text2->text());
            satt(*fakt, "fantal", rad.fantal);
            satt(*fakt, "typ", rad.typ.left(2));
            satt(*fakt, "rabatt", rad.rabatt);
            const auto eget_pris = common::fullt_varde(rad.fpris);
            if (eget_pris && *eget_pris > 0) {
                satt(*fakt, "fpris", rad.fpris);
                satt(*fakt, "fmoms", common::tal_text(*eget_pris / 4));
            } else {
                const double harlett = prisfaktor * common::fullt_varde_eller_noll(rad.inpris) / 100;
                satt(*fakt, "fpris", common::tal_text(harlett));
                satt(*fakt, "fmoms", common::tal_text(harlett * 0.25));
            }
            satt(*fakt, "fbeskr", rad.fbeskr.isEmpty() ? QStringLiteral(" ") : rad.fbeskr);
            satt(*fakt, "fartnr", rad.fartnr);
            if (fakt->update())
                nya_id.emplace_back(i, fakt->senaste_id());
            else
                qCWarning(lcOrders) << "A material line of order" << Text2->text() << "could not be stored";
        }
        return true;
    });
    if (!ok) {
        qCWarning(lcOrders) << "The material lines of order" << Text2->text() << "could not be stored";
        return;
    }
    for (const auto& [i, id] : nya_id)
        material.satt_materialrad_idx(i, idx_text(id));
}

void Form7::Ny_order_Click()
{
    Text1->setText(common::datum_text(common::idag()));
    const auto svar = platform::dialoger().msgbox(QStringLiteral(" Vill du rensa samtliga fält o listor ?"),
                                                  QStringLiteral("Ny order"), platform::Knappar::JaNej,
                                                  platform::Ikon::Fraga, 1);
    if (svar == platform::Svar::Ja) {
        rensa_falt_och_listor();
        rensa_ordernummer();
        rensa_kundnamn();
    }
    if (const auto nummer = ta_nasta_nummer(QStringLiteral("onr")))
        Text2->setText(*nummer);
    Text25->setText(Label42->text());
}

void Form7::Ny_kund_Click()
{
    las_upp_kundfalt();
    if (const auto nummer = ta_nasta_nummer(QStringLiteral("knr")))
        Text3->setText(*nummer);
}

} // namespace orders
