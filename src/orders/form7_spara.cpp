// Saving the order on screen, and the counters that hand out new order and customer numbers.

#include "orders/form7.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "datastore/databas.h"
#include "orders/databasfel.h"
#include "datastore/prisfaktor.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/orderbild.h"
#include "orders/orderlager.h"
#include "orders/raknare.h"
#include "orders/tidrader.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/logg.h"

#include <algorithm>

namespace orders
{

using platform::Timglas;
using platform::Upptagen;

namespace
{

using datastore::Fel;

// What the user is told when a save stored nothing.
QString sparfel_text(Fel fel)
{
    switch (fel) {
    case Fel::Upptagen:
        return QStringLiteral("Ordern kunde inte sparas: databasen används av någon annan just nu.\n"
                              "Ordern finns kvar på skärmen. Försök spara igen om en stund.");
    case Fel::Wal:
        return QStringLiteral("Ordern kunde inte sparas: databasen ") + orderdatabasen() +
               QStringLiteral(" är satt i WAL-läge av ett annat program, som har den öppen.\n"
                              "Ordern finns kvar på skärmen. Stäng det andra programmet och spara igen.");
    case Fel::Skrivskyddad:
        return QStringLiteral("Ordern kunde inte sparas: databasen eller dess mapp går inte att skriva i.\n"
                              "Ordern finns kvar på skärmen.");
    case Fel::Full:
        return QStringLiteral("Ordern kunde inte sparas: disken är full.\nOrdern finns kvar på skärmen.");
    case Fel::Skadad:
        return QStringLiteral(
            "Ordern kunde inte sparas: databasen är skadad.\nOrdern finns kvar på skärmen.");
    default:
        return QStringLiteral("Ordern kunde inte sparas.\nOrdern finns kvar på skärmen.");
    }
}

// The markup factor of a save, read at every save: the first value of pris.cfg by its leading number (0
// when it has none; the file is written as "140" first when the data folder has none). It may differ from
// the factor on screen, which is read at start-up only.
double sparfaktor()
{
    datastore::skapa_prisfil_om_saknas();
    return datastore::las_forsta_prisfaktor().value_or(0);
}

// The next number of the counter into the box. Without one the box is left empty and the user is told:
// the number of the order on screen would make the next save overwrite that order.
void ta_nummer(const QString& raknare, platform::Textruta& ruta, const QString& vad, const QString& titel)
{
    datastore::nollstall_fel();
    if (const auto nummer = ta_nasta_nummer(raknare)) {
        ruta.setText(*nummer);
        return;
    }
    ruta.clear();
    if (meddela_upptagen(datastore::senaste_fel(), QStringLiteral("Det gick inte att ta ett nytt ") + vad,
                         orderdatabasen()))
        return;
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
        meddela_sparfel(fel);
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

void Form7::meddela_sparfel(Fel fel)
{
    platform::dialoger().msgbox(sparfel_text(fel), QStringLiteral("Spara"), platform::Knappar::Ok,
                                platform::Ikon::Kritisk);
}

Fel Form7::spara_hela_ordern()
{
    // The customer list holds the customers as the start-up found them: one still being read is read
    // whole before a save can add a customer.
    List21->las_vantande();
    const Orderbild fore = orderbild();
    Orderbild order = fore;
    const auto lager = Orderlager::oppna();
    if (!lager) {
        qCWarning(lcOrders) << "The order database cannot be opened; nothing is saved";
        const Fel fel = datastore::senaste_fel();
        return fel == Fel::Inget ? Fel::Annat : fel;
    }
    const Fel fel = lager->spara(order, sparfaktor());
    // The boxes show their fill values whether or not the order was stored; the lines show the ids of
    // stored rows only.
    if (fel != Fel::Inget)
        fyll_tomma_falt(order);
    visa_sparad(fore, order);
    if (fel != Fel::Inget) {
        qCWarning(lcOrders) << "The order" << fore.ordernummer << "could not be saved; nothing was stored";
        return fel;
    }
    const auto osparad = [](const auto& rad) { return rad.osparad.has_value(); };
    if ((std::any_of(order.tidrader.begin(), order.tidrader.end(), osparad) ||
         std::any_of(order.bilrader.begin(), order.bilrader.end(), osparad)) &&
        !ryms_i_tidobil(order.ordernummer))
        platform::dialoger().msgbox(for_langt_ordernummer());
    return Fel::Inget;
}

void Form7::visa_sparad(const Orderbild& fore, const Orderbild& sparad)
{
    visa_fyllda_falt(sparad);
    if (sparad.ej_klar != fore.ej_klar)
        visa_val(sparad);
    // A line takes the id of its stored row only while it is the line that was saved: lines added or
    // removed since (a run's questions let the user work) keep what they show.
    Form1& material = forms().form1();
    for (qsizetype i = 0; i < fore.materialrader.size() && i < sparad.materialrader.size(); ++i) {
        const QString& idx = sparad.materialrader[i].idx;
        if (idx != fore.materialrader[i].idx && material.materialrad(int(i)) == fore.materialrader[i])
            material.satt_materialrad_idx(int(i), idx);
    }
    for (qsizetype i = 0; i < fore.tidrader.size() && i < sparad.tidrader.size(); ++i)
        if (!sparad.tidrader[i].osparad && fore.tidrader[i].osparad && tidrad(int(i)) == fore.tidrader[i])
            visa_lagrad_tidrad(int(i), sparad.tidrader[i].idx1);
    for (qsizetype i = 0; i < fore.bilrader.size() && i < sparad.bilrader.size(); ++i)
        if (!sparad.bilrader[i].osparad && fore.bilrader[i].osparad && bilrad(int(i)) == fore.bilrader[i])
            visa_lagrad_bilrad(int(i), sparad.bilrader[i].idx1);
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
