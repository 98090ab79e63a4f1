#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

class QAction;
class QMenu;

namespace orders
{

// The time book: one fitter's stored hours of one week, with each order's work address, summed per hour
// type, and printed as the weekly time report, either as a plain list or on the pre-printed form. It reads
// the fitters, the hour types and the print offsets when it is loaded; the rows found stay until it is
// closed, so a second search adds to the first.
class Form12 : public QWidget
{
    Q_OBJECT
public:
    Form12();
    ~Form12() override;

    QLabel* Label1;            // "Vecka": clicked, prints the pre-printed form
    platform::Textruta* Text1; // week number
    QToolButton* Image2;       // week up
    QToolButton* Image3;       // week down
    platform::Textruta* Text7; // "År"
    QToolButton* Image4;       // year up
    QToolButton* Image5;       // year down
    platform::Textruta* Text2; // "Anst - NR", printed on the pre-printed form only
    platform::Lista* List6;    // "Montör"
    platform::Lista* List7;    // "Markera Övertid": the hour types in 20 characters
    platform::Textruta* Text3; // "Vänster" offset in mm
    platform::Textruta* Text4; // "Höger"
    platform::Textruta* Text5; // "Upp"
    platform::Textruta* Text6; // "Ner"
    QRadioButton* Option1;     // sorted by "Datum"
    QRadioButton* Option2;     // sorted by "Ordernummer"
    QLabel* Label2;            // first heading: "Datum" or "Order"
    QLabel* Label3;            // second heading: "Order" or "Datum"
    QLabel* Label4;            // "Adress"
    QLabel* Label5;            // "Timmar"
    platform::Lista* List1;    // rows by date: date, order, address, hours, type
    platform::Lista* List2;    // rows by order: order, date, address, hours, type
    platform::Lista* List3;    // hidden: List2's row with the order's description and note
    platform::Kombo* Combo1;   // "Summa:" per hour type
    QPushButton* Command1;     // "&Sök"
    QPushButton* Command2;     // "Åter&gå"
    QMenu* mnuUtskrift;        // "Utskrift"
    QAction* Tidrapport;       // "Utskrift av Tidrapport", Ctrl+T

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Image2_Click();
    void Image3_Click();
    void Image4_Click();
    void Image5_Click();
    void Option1_Click();
    void Option2_Click();
    void Tidrapport_Click();
    void Label1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void bygg_falt();
    void satt_rubriker(bool datum_forst);
    void las_justering();
    void skriv_lista();
    void skriv_blankett();
    QString vald_montor() const;
    QString vald_overtidstyp() const;
};

} // namespace orders
