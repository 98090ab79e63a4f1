#pragma once

#include "platform/filsystemlistor.h"
#include "platform/kontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>

namespace exchange
{

// "Import Export": exports the lines of every order that is ready to invoice to exp.dat in a chosen folder,
// or imports such a file from another installation into the orders of the same numbers.
class Form9 : public QWidget
{
    Q_OBJECT
public:
    Form9();

    QGroupBox* Frame1;     // "Val"
    QRadioButton* Option1; // "IMPORT Tid Och Matr"
    QRadioButton* Option2; // "EXPORT Tid Och Matr"
    QPushButton* Command5; // "Importera"
    QPushButton* Command4; // "Exportera", in the same place
    QPushButton* Command3; // "Avsluta"
    platform::Enhetslista* Drive1;
    platform::Mapplista* Dir1;
    platform::Fillista* File1; // import mode only
    QLabel* label2;            // "ImportFil" / "Exportfil"
    QLabel* Label1;            // the exchange file's path
    platform::Lista* List3;    // order numbers of one run (hidden)

    // Hidden and without a function, kept so the window holds what other installations' windows hold.
    QLabel* Label3;    // "Export typ"
    QComboBox* Combo1; // "Tid o Material", "Order (Arbetsadr Kund o dyl)"
    QLabel* Label4;    // "Exportera tom order märkt till"
    QComboBox* Combo2;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command6;
    platform::Lista* List1;
    platform::Lista* List2;

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

    // exp.dat in the folder that File1 shows, the Windows way ("c:\utbyte\exp.dat").
    QString utbytesfilen() const;

    // Run after every export: the export destination window.
    std::function<void()> visa_exportrapport;

private:
    void bygg_layout();
    void koppla_handelser();
    // What a run disables while it works.
    QList<QWidget*> kontroller() const;

    // An export or import lets events run after each row; a second click meanwhile must not start another.
    bool m_upptagen = false;
};

// The messages of a failure in the drive list: 53, 68 and 76 have their own, any other number the general
// one. `drive` is the drive as the list names it.
QString drivefel_text(int nummer, const QString& drive);

} // namespace exchange
