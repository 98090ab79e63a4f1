#pragma once

#include "output/rapport.h"
#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace invoicing
{

// "Fakturajournal": prints the invoice journal (faktura1.rpt over RAPP.mdb) and the month report (mfakt.rpt
// over the month extract MRAPP.mdb) to the screen, the printer or a file, and deletes journal rows.
class Form25 : public QWidget
{
    Q_OBJECT
public:
    Form25();

    QLabel* Label1;                 // "Utskrift av faktura journal"
    QLabel* Label2;                 // "Skriv till"
    platform::Lista* OutputList;    // "Skärmen", "Skrivare", "Fil"
    QLabel* Label3;                 // "Order Number" (hidden)
    QLabel* Label4;                 // "From:" (hidden)
    QLabel* Label5;                 // "To:" (hidden)
    platform::Textruta* RangeStart; // hidden, "1"
    platform::Textruta* RangeEnd;   // hidden, "999999999"
    platform::Textruta* Text1;      // hidden: the copies accepted in Form26
    QLabel* Label6;                 // "År"
    platform::Kombo* Combo2;        // the year of the month report
    QLabel* Label7;                 // "Månad"
    platform::Kombo* Combo1;        // the month, index 0 January
    QPushButton* Print_Report;      // "Skriv ut Fakturajournalen"
    QPushButton* Command2;          // "Skriv ut månadsrapport"
    QPushButton* Command3;          // "Radera Faktura i journal"
    QPushButton* Command1;          // "Återgå"
    output::Rapportkontroll Report1;

    void Form_Load();
    void OutputList_Click();
    void Print_Report_Click();
    void Print_Report_LostFocus();
    void Command2_Click();
    void Command3_Click();
    void Command1_Click();

private:
    // Destination, copies and print-file settings from the window; the copies box first when printing.
    void stall_in_malet();
    // Runs Report1 over the data folder's file with the report file, and shows its error.
    void kor_rapport(const QString& datafil, const QString& rapportfil);
};

} // namespace invoicing
