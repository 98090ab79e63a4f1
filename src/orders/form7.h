#pragma once

#include "platform/kontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QTimer>

class QMenu;
class QAction;

namespace orders
{

// The order window: the main window of the program, its start-up form, and the holder of the order on
// screen (header, customer, state, agreed-price choice, time and car lines, pick lists).
class Form7 : public QMainWindow
{
    Q_OBJECT
public:
    Form7();
    ~Form7() override;

    // The caption "Order Underlag ßeta <version>ß".
    static QString grundrubrik();

    // --- Order header ---
    platform::Textruta* Text1;      // debdatum, "Ordern kom in"
    platform::Textruta* Text2;      // ordernummer (30)
    platform::Textruta* Text3;      // kundnummer (6)
    platform::Textruta* Text4;      // arbetsadress (36)
    platform::Textruta* Text5;      // bestallare (36)
    platform::Textruta* Text18;     // telefon of the orderer
    platform::Textruta* Text19;     // portkod (14)
    platform::Textruta* Text15;     // fnr, invoice number (20)
    QLabel* Label43;                // fakt_dag, invoice date
    platform::Flerradsruta* Text14; // beskrivning (200)
    platform::Flerradsruta* Text24; // info (200)
    platform::Textruta* Text25;     // monttill, "Vår referens"
    platform::Kombo* Combo4;        // fitters for "Vår referens"
    QRadioButton* Option1;          // "Ej Klar"
    QRadioButton* Option2;          // "klar att fakturera"
    QRadioButton* Option3;          // "Fakturerad"
    QRadioButton* Option4;          // Prisjobb "Ja"
    QRadioButton* Option5;          // Prisjobb "Nej"

    // --- Customer (the eleven boxes of the customer-field lock, with Text3) ---
    platform::Textruta* Text6;  // debiteras (36)
    platform::Textruta* Text20; // co (36)
    platform::Textruta* Text7;  // debadress (36)
    platform::Textruta* Text8;  // debpostnummer (10)
    platform::Textruta* Text9;  // debort (20)
    platform::Textruta* Text17; // telefon of the customer (14)
    platform::Textruta* Text11; // mrabb (2)
    platform::Textruta* Text12; // trabb (2)
    platform::Textruta* Text13; // brabb (2)
    platform::Textruta* Text16; // villkor (3)

    // --- Screen state ---
    platform::Textruta* Text10; // arbetsdatum
    QLabel* Label26;            // weekday of the work date
    QLabel* Label28;            // clock
    QLabel* Label29;            // reminder line of the loaded order
    QLabel* Label30;            // fitter of the next time line
    platform::Textruta* Text21; // vald_montor (hidden)
    platform::Textruta* Text22; // senast_sokt_adress (hidden)
    platform::Textruta* Text23; // namn_vid_val (hidden)

    // --- Time lines (parallel) ---
    platform::Lista* List3;  // radtext, "Timmar"
    platform::Lista* List4;  // antal
    platform::Lista* List9;  // timpris
    platform::Lista* List11; // idx1
    platform::Lista* List16; // enhet
    platform::Lista* List19; // montor
    platform::Lista* List23; // timme (type name)

    // --- Car lines (parallel) ---
    platform::Lista* List6;  // radtext, "Bilersättning"
    platform::Lista* List5;  // antal
    platform::Lista* List10; // bilpris
    platform::Lista* List12; // idx1
    platform::Lista* List17; // enhet
    platform::Lista* List24; // bilers (type name)

    // --- Pick lists ---
    platform::Lista* List1;  // timtyper: timtyp (shown)
    platform::Lista* List7;  //           timpris
    platform::Lista* List14; //           enhet
    platform::Lista* List2;  // biltyper: timtyp (shown)
    platform::Lista* List8;  //           timpris
    platform::Lista* List15; //           enhet
    platform::Lista* List18; // paminnelser (hidden)
    platform::Lista* List21; // kundlista (hidden)
    platform::Lista* List26; // senaste_adresser (hidden)
    platform::Lista* List20; // adressforslag (hidden, sorted)
    platform::Kombo* Combo1; // kundval (sorted)
    platform::Kombo* Combo2; // orderval: work address
    platform::Kombo* Combo3; // orderval: order number
    platform::Lista* List22; // orderval: description
    platform::Lista* List13; // korlista (hidden)
    platform::Lista* List25; // work list of the document body (hidden)

    // --- Totals ---
    QLabel* Label40; // TID
    QLabel* Label41; // BIL
    QLabel* Label34; // TOTAL_EX
    QLabel* Label33; // MOMS
    QLabel* Label35; // TOTAL

    // --- Program state ---
    QString pah;       // the data folder
    QLabel* Label39;   // prisfaktor (hidden)
    QLabel* Label42;   // the logged-in fitter (hidden)
    QCheckBox* Check1; // kopia (hidden)
    QTimer* Timer1;

private:
    void bygg_falt();
};

} // namespace orders
