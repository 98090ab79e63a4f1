// Saving the order on screen, and the counters that hand out new order and customer numbers.

#include "orders/form7.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "common/moms.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "datastore/posthjalp.h"
#include "datastore/prisfaktor.h"
#include "orders/form7_sparning.h"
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

using common::Belopp;
using datastore::Fel;
using datastore::Recordset;

constexpr Belopp hundradel = Belopp::fran_enheter(100); // 0,01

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

// The customer's fields of the order on screen, into its kund row: the number, the name and the billing
// address, and with alla also the discounts, the terms, the telephone and the c/o name.
void skriv_kundrad(Recordset& kund, const Form7& f, bool alla)
{
    const std::pair<const char*, const platform::Textruta*> adress[] = {{"kundnummer", f.Text3},
                                                                        {"debiteras", f.Text6},
                                                                        {"debadress", f.Text7},
                                                                        {"debpostnummer", f.Text8},
                                                                        {"debort", f.Text9}};
    const std::pair<const char*, const platform::Textruta*> ovriga[] = {
        {"mrabb", f.Text11},   {"trabb", f.Text12},   {"brabb", f.Text13},
        {"villkor", f.Text16}, {"telefon", f.Text17}, {"co", f.Text20}};
    for (const auto& [falt, ruta] : adress)
        satt(kund, falt, ruta->text());
    if (alla)
        for (const auto& [falt, ruta] : ovriga)
            satt(kund, falt, ruta->text());
}

// The customer row of exactly this number. The number is looked up as a value; the engine compares
// without regard to case, the save only takes a row that equals the box.
bool ar_kundrad(const Recordset* rs, const QString& nummer)
{
    return rs && !rs->tom() && rs->text(QStringLiteral("kundnummer")) == nummer;
}

// An amount as the plain text of a number: decimal comma, no grouping, every decimal it has and no
// trailing zeros ("14", "3,5", "-0,1234").
QString belopp_text(Belopp b)
{
    const qint64 enheter = b.enheter < 0 ? -b.enheter : b.enheter;
    QString text = QString::number(enheter / Belopp::enheter_per_krona);
    if (const qint64 rest = enheter % Belopp::enheter_per_krona) {
        QString decimaler = QString::number(rest).rightJustified(4, u'0');
        while (decimaler.endsWith(u'0'))
            decimaler.chop(1);
        text += u',' + decimaler;
    }
    return b.enheter < 0 ? u'-' + text : text;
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

// What the user is told when a save stored nothing.
QString sparfel_text(Fel fel)
{
    switch (fel) {
    case Fel::Upptagen:
        return QStringLiteral("Ordern kunde inte sparas: databasen används av någon annan just nu.\n"
                              "Ordern finns kvar på skärmen. Försök spara igen om en stund.");
    case Fel::Skrivskyddad:
        return QStringLiteral("Ordern kunde inte sparas: databasen eller dess mapp går inte att skriva i.\n"
                              "Ordern finns kvar på skärmen.");
    case Fel::Full:
        return QStringLiteral("Ordern kunde inte sparas: disken är full.\nOrdern finns kvar på skärmen.");
    default:
        return QStringLiteral("Ordern kunde inte sparas.\nOrdern finns kvar på skärmen.");
    }
}

// The next number of the counter into the box. Without one the box is left empty and the user is told:
// the number of the order on screen would make the next save overwrite that order.
void ta_nummer(const QString& raknare, platform::Textruta& ruta, const QString& vad, const QString& titel)
{
    if (const auto nummer = ta_nasta_nummer(raknare)) {
        ruta.setText(*nummer);
        return;
    }
    ruta.clear();
    platform::dialoger().msgbox(QStringLiteral("Det gick inte att ta ett nytt ") + vad +
                                    QStringLiteral(".\nFörsök igen om en stund."),
                                titel, platform::Knappar::Ok, platform::Ikon::Kritisk);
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
    Fel fel = Fel::Inget;
    {
        Timglas timglas;
        Upptagen upptagen(m_upptagen);
        fel = spara_hela_ordern();
    }
    if (fel != Fel::Inget) {
        platform::dialoger().msgbox(sparfel_text(fel), QStringLiteral("Spara"), platform::Knappar::Ok,
                                    platform::Ikon::Kritisk);
        return;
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

Fel Form7::spara_hela_ordern()
{
    return i_en_sparning([this](Sparning&) {
        lagg_till_order_och_kund();
        spara_order();
    });
}

Fel Form7::i_en_sparning(const std::function<void(Sparning&)>& steg)
{
    if (m_sparning) {
        steg(*m_sparning);
        return Fel::Inget;
    }
    // The customer list holds the customers as the start-up found them: one still being read is read
    // whole before a save can add a customer.
    List21->las_vantande();
    Sparning sparning;
    sparning.lager = Orderlager::oppna();
    if (!sparning.lager) {
        qCWarning(lcOrders) << "The order database cannot be opened; nothing is saved";
        const Fel fel = datastore::senaste_fel();
        return fel == Fel::Inget ? Fel::Annat : fel;
    }
    m_sparning = &sparning;
    const bool ok = sparning.lager->i_transaktion([&] {
        steg(sparning);
        return !sparning.misslyckad;
    });
    m_sparning = nullptr;
    if (!ok) {
        Fel fel = sparning.misslyckad ? sparning.orsak : datastore::senaste_fel();
        if (fel == Fel::Inget || fel == Fel::Vagrad)
            fel = Fel::Annat;
        qCWarning(lcOrders) << "The order" << Text2->text() << "could not be saved; nothing was stored";
        return fel;
    }
    for (const auto& visa_lagrat : sparning.efter_sparning)
        visa_lagrat();
    return Fel::Inget;
}

void Form7::lagg_till_order_och_kund()
{
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return;
    i_en_sparning([this](Sparning& s) {
        Form23& pris = forms().form23();
        if (const auto order = s.lager->orderrad(Text2->text())) {
            if (order->tom()) {
                order->add_new();
                skriv_orderhuvud(*this, pris, *order, true);
                if (!order->update()) {
                    qCWarning(lcOrders) << "The new order row" << Text2->text() << "could not be stored";
                    s.rad_misslyckades();
                }
            }
        } else {
            qCWarning(lcOrders) << "faktura.mdb has no table FAKTURA";
        }

        const auto kund = s.lager->kundrad(Text3->text());
        const bool finns = ar_kundrad(kund.get(), Text3->text());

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
        skriv_kundrad(*kund, *this, true);
        if (!kund->update()) {
            qCWarning(lcOrders) << "The customer" << Text3->text() << "could not be stored";
            s.rad_misslyckades();
        }
    });
}

void Form7::spara_order()
{
    // Without both numbers there is nothing to store the lines under: a material line would become a row
    // of no order, and a customer a row without number.
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return;
    datastore::skapa_prisfil_om_saknas();
    const Belopp prisfaktor = Belopp::fran_double(common::prefix_varde(datastore::las_forsta_prisvarde()));
    i_en_sparning([&](Sparning& s) {
        // Nothing is written unless every table the save writes is there: a header stored without its
        // lines would look saved while the lines were lost.
        for (const QString tabell :
             {QStringLiteral("FAKTURA"), QStringLiteral("kund"), QStringLiteral("fakt")}) {
            if (!s.lager->databas().har_tabell(tabell)) {
                qCWarning(lcOrders) << "faktura.mdb has no table" << tabell << "; nothing is saved";
                s.misslyckad = true;
                s.orsak = Fel::Annat;
                return;
            }
        }
        Form23& pris = forms().form23();
        if (const auto order = s.lager->orderrad(Text2->text())) {
            const bool fanns = !order->tom();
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
            if (!order->update()) {
                qCWarning(lcOrders) << "The order row" << Text2->text() << "could not be stored";
                s.rad_misslyckades();
            }
        } else {
            qCWarning(lcOrders) << "faktura.mdb has no table FAKTURA";
        }

        if (const auto kund = s.lager->kundrad(Text3->text())) {
            if (!ar_kundrad(kund.get(), Text3->text())) {
                kund->add_new();
                skriv_kundrad(*kund, *this, false);
                if (!kund->update()) {
                    qCWarning(lcOrders) << "The customer" << Text3->text() << "could not be stored";
                    s.rad_misslyckades();
                }
            }
        }

        // Time and car lines added while the order had no number are stored now, under the number saved.
        spara_osparade_tid_och_bilrader(Text2->text());

        // Material lines without a stored id; each takes the id of its new row, so a second save stores
        // it no second time. A line gets its id only once the save is committed: a line never shows an
        // id that names no row.
        const auto fakt = s.lager->databas().oppna_sista(QStringLiteral("fakt"));
        if (!fakt) {
            qCWarning(lcOrders) << "faktura.mdb has no table fakt; the material lines stay unsaved";
            return;
        }
        Form1& material = forms().form1();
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
                satt(*fakt, "fmoms",
                     belopp_text(Belopp::fran_text_eller_noll(rad.fpris).multiplicera(common::momssats)));
            } else {
                const Belopp harlett =
                    Belopp::fran_text_eller_noll(rad.inpris).multiplicera(prisfaktor.multiplicera(hundradel));
                satt(*fakt, "fpris", belopp_text(harlett));
                satt(*fakt, "fmoms", belopp_text(harlett.multiplicera(common::momssats)));
            }
            satt(*fakt, "fbeskr", rad.fbeskr.isEmpty() ? QStringLiteral(" ") : rad.fbeskr);
            satt(*fakt, "fartnr", rad.fartnr);
            if (fakt->update()) {
                s.efter_sparning.push_back([&material, i, id = fakt->senaste_id()] {
                    material.satt_materialrad_idx(i, idx_text(id));
                });
            } else {
                qCWarning(lcOrders) << "A material line of order" << Text2->text() << "could not be stored";
                s.rad_misslyckades();
            }
        }
    });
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
    ta_nummer(QStringLiteral("onr"), *Text2, QStringLiteral("ordernummer"), QStringLiteral("Ny order"));
    Text25->setText(Label42->text());
}

void Form7::Ny_kund_Click()
{
    las_upp_kundfalt();
    ta_nummer(QStringLiteral("knr"), *Text3, QStringLiteral("kundnummer"), QStringLiteral("Ny kund"));
}

} // namespace orders
