// Saving the order on screen, and the counters that hand out new order and customer numbers.

#include "orders/form7.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "datastore/databas.h"
#include "orders/databasfel.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/form7_sparning.h"
#include "orders/orderbild.h"
#include "orders/raknare.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/logg.h"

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
        return QStringLiteral("Ordern kunde inte sparas: databasen är skadad.\nOrdern finns kvar på skärmen.");
    default:
        return QStringLiteral("Ordern kunde inte sparas.\nOrdern finns kvar på skärmen.");
    }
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
    Orderbild order = orderbild();
    i_en_sparning([&](Sparning& s) {
        if (!s.misslyckad)
            s.misslyckades(s.lager->lagg_till_order_och_kund(order));
    });
    visa_fyllda_falt(order);
}

void Form7::spara_order()
{
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return;
    Orderbild order = orderbild();
    i_en_sparning([&](Sparning& s) {
        if (s.misslyckad)
            return;
        const QList<Materialrad> fore = order.materialrader;
        // Time and car lines added while the order had no number are stored now, under the number saved.
        s.misslyckades(s.lager->spara_order(order, [&] {
            spara_osparade_tid_och_bilrader(order.ordernummer);
            return s.misslyckad ? s.orsak : Fel::Inget;
        }));
        if (s.misslyckad)
            return;
        // A line gets its id only once the save is committed: a line never shows an id that names no row.
        Form1& material = forms().form1();
        for (qsizetype i = 0; i < fore.size(); ++i)
            if (order.materialrader[i].idx != fore[i].idx)
                s.efter_sparning.push_back([&material, i, idx = order.materialrader[i].idx] {
                    material.satt_materialrad_idx(int(i), idx);
                });
    });
    visa_fyllda_falt(order);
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
