#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace orders
{

// "Konfigurering av Tim och Bilersättning": the hour types (typtb "1") and car types (typtb "2") of table
// timmar, from which time and car lines are made. The three lists hold the types of the chosen kind,
// item i of each belonging to one row.
class Form8 : public QWidget
{
    Q_OBJECT
public:
    Form8();

    QRadioButton* Option1;     // "Timtid"
    QRadioButton* Option2;     // "Bilersättning"
    platform::Lista* List1;    // timtyp
    platform::Lista* List2;    // timpris
    platform::Lista* List3;    // enhet
    QLabel* Label1;            // caption of the name box
    QLabel* Label2;            // caption of the price box
    QLabel* Label3;            // "Enhet 3tkn"
    platform::Textruta* Text1; // the new type's name (20)
    platform::Textruta* Text2; // its price ex VAT (10)
    platform::Textruta* Text3; // its unit
    QPushButton* Command1;     // "&Spara"
    QPushButton* Command2;     // "&Avsluta"

    void Option1_Click();
    void Option2_Click();
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void List1_KeyDown(int& tangentkod, int skift);
    void Command1_Click();
    void Command2_Click();

protected:
    // A close by the window manager is the window's "Avsluta": it has no close box of its own.
    void closeEvent(QCloseEvent* e) override;

private:
    void lista_typer(const QString& typtb);
    void visa_rad(int i);
};

} // namespace orders
