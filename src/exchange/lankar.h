#pragma once

#include <QString>
#include <QStringList>

namespace exchange
{

// The outside addresses and the calculator are settings of the installation, in plattform.ini:
//
//     [lankar]
//     fardtjanst=http://www.citynav.se            the route service's host
//     fardtjanst_hemsida=http://www.citynav.se/
//     uppdatering=http://www.vexmora.se/uppdatering/
//     support=support@vexmora.se
//     [program]
//     kalkylator=gnome-calculator
//
// A missing or empty value gives the default shown.

// The route service's form: its host followed by "/cgi-win/CityNav/CityNav.exe".
QString fardtjanstens_formular();
QString fardtjanstens_hemsida();
QString uppdateringssidan();
// The support address as a mail link ("mailto:support@vexmora.se").
QString supportlanken();
// The calculator program, started by name with no arguments.
QString kalkylatorn();

// --- The route page ---

// What goes into the page: the work address and the town of the destination, the company's own address
// as the start, and the route service's two addresses.
struct Fardbeskrivning {
    QString arbetsadress;
    QString ort; // the billing town when the user confirmed it, else empty
    bool ort_bekraftad = false;
    QString fadress;
    QString fort;
    QString formular;
    QString hemsida;
};

// Text for an HTML attribute value: the Swedish letters as their entities (&aring; ...), and the
// characters that would end the value or start markup (& < > " ') as entities too; a character that
// Windows-1252 cannot hold as a numeric reference.
QString html_text(const QString& text);
// The text with every digit 0-9 left out, and the digits alone in their order.
QString utan_siffror(const QString& text);
QString bara_siffror(const QString& text);

// The page's lines, without line ends.
QStringList fardbeskrivningens_rader(const Fardbeskrivning& f);

// Where the page went.
struct SkrivenFardbeskrivning {
    QString sokvag;    // the file written; "" when neither place could be written
    bool pa_c = false; // written as c:\Citynav.html
    QString c_mapp;    // the folder that drive c: stands for
    QString reserv;    // the page's place in the Windows folder
};

// Writes the page as c:\Citynav.html (through the drive map); where that folder cannot be written, as
// Citynav.html in the Windows folder.
SkrivenFardbeskrivning skriv_fardbeskrivning(const QStringList& rader);

// What the user is told about the written page: nothing when it is c:\Citynav.html, else where it went
// instead, or that it could not be written at all.
QString fardbeskrivningens_meddelande(const SkrivenFardbeskrivning& skriven);

} // namespace exchange
