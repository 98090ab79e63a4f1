#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace invoicing
{

class Orderfonster;

// "Inkommet belopp för faktura": the unpaid or overdue invoices, the amounts of one chosen invoice (whose
// order it loads into the order window) and the amount the customer has paid against it.
class Form11 : public QWidget
{
    Q_OBJECT
public:
    // The order window it shows a chosen invoice's order in.
    explicit Form11(Orderfonster& orderfonster);

    QLabel* Label2;            // "Visa fakturur förfallna mer än"
    platform::Textruta* Text8; // days for "uppdatera"
    QLabel* Label3;            // "dagar"
    QPushButton* Command3;     // "uppdatera"
    QLabel* Label4;            // "Fakturanummer"
    QLabel* Label5;            // "Adress"
    platform::Kombo* Combo1;   // the invoices: fnr, due date, work address; the number as item data
    QLabel* Label6;            // "Sista betalningsdag"
    platform::Textruta* Text1; // due date
    QLabel* Label7;            // "Faktura-nummer"
    platform::Textruta* Text2; // invoice number
    QLabel* Label8;            // "Fakturadatum"
    QLabel* Label1;            // invoice date
    QLabel* Label9;            // "Fakturerat belopp ex moms"
    platform::Textruta* Text4; // pris_total
    QLabel* Label10;           // "fakturerat belopp"
    platform::Textruta* Text3; // amount to pay
    QLabel* Label11;           // "Faktured Moms"
    platform::Textruta* Text5; // pris_moms
    QLabel* Label12;           // "Inkommet belopp"
    platform::Textruta* Text6; // amount received
    QLabel* Label13;           // "Diff"
    platform::Textruta* Text7; // received minus invoiced
    QPushButton* Command1;     // "&Spara"
    QPushButton* Command2;     // "&Avsluta"

    // Fills the due date and amount of the order on screen and lists the unpaid invoices.
    void Form_Load();
    void Command3_Click();
    void Combo1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();

private:
    Orderfonster& m_orderfonster;
    // The due date and amount of the order in the order window's number box: the last of its rows wins.
    void fyll_ordern_pa_skarmen();
    // Shows the invoice of the number, loads its order and computes "Diff". A number that no row carries
    // changes nothing and loads nothing.
    void visa_faktura(const QString& nummer);
    void lagg_till_post(const QString& fnr, const QString& forfallodag, const QString& adress);
};

} // namespace invoicing
