#pragma once

#include "orders/orderrader.h"
#include "orders/prisjobb.h"

#include <QList>
#include <QString>

namespace orders
{

// The order on screen as a value: what the order window, the material window and the agreed-price window
// hold of one order. The order window gives it (Form7::orderbild()) and shows it (Form7::visa()); the
// totals and every printed document are computed from it, so code that prints needs no window.
// Every field holds the text of its box as it stands, untrimmed.
struct Orderbild {
    // --- Order header (FAKTURA) ---
    QString debdatum;      // Text1, "Ordern kom in"
    QString ordernummer;   // Text2
    QString kundnummer;    // Text3
    QString arbetsadress;  // Text4
    QString bestallare;    // Text5
    QString telefon;       // Text18, the orderer's phone
    QString portkod;       // Text19
    QString fnr;           // Text15, invoice number
    QString fakt_dag;      // Label43, invoice date
    QString beskrivning;   // Text14
    QString info;          // Text24
    QString monttill;      // Text25, "Vår referens"
    QString ej_klar = "1"; // Option1/2/3: "1" Ej Klar, "2" klar att fakturera, "3" Fakturerad
    QString paminnelse;    // Label29, the reminder line of a planned job

    // --- Customer (kund) ---
    QString debiteras;     // Text6
    QString co;            // Text20
    QString debadress;     // Text7
    QString debpostnummer; // Text8
    QString debort;        // Text9
    QString kundtelefon;   // Text17
    QString mrabb;         // Text11, "Matr Rab %"
    QString trabb;         // Text12, "Tid Rab %"
    QString brabb;         // Text13, "Bil rab %"
    QString villkor;       // Text16, terms in days

    // --- Agreed price: Form23's seven boxes, and Option4 ("Ja") / Option5 ("Nej") as val ---
    PrisjobbPaSkarm prisjobb;

    // --- Lines ---
    QList<Materialrad> materialrader; // Form1's lists
    QList<Tidrad> tidrader;           // Form7's time lists
    QList<Bilrad> bilrader;           // Form7's car lists

    // --- Screen state ---
    QString arbetsdatum;     // Text10, the work date of the next time line
    QString prisfaktor;      // Label39, the markup factor read at start-up
    QString inloggad_montor; // Label42, the logged-in fitter

    bool operator==(const Orderbild&) const = default;
};

} // namespace orders
