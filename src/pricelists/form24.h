#pragma once

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace platform
{
class Textruta;
}

namespace pricelists
{

// "Välj RSKBok": picks one of the two product catalogues; remembers which window opened it.
class Form24 : public QWidget
{
    Q_OBJECT
public:
    Form24();

    QToolButton* Image1;   // the VVS-Installatörerna catalogue
    QToolButton* Image2;   // the Dahl catalogue
    QPushButton* Command1; // "Ångra"
    QLabel* Label1;        // hidden: the caller code, "7" the order window, "1" the material window
    platform::Textruta* Text1;

    void Image1_Click();
    void Image2_Click();
    void Command1_Click();
};

// The entry points' common step: shows the chooser and sets its caller code.
void visa_rskbok(const QString& anropare);
// Brings back the window a caller code names: 1 the material window, 7 the order window, else none.
void visa_anropare(const QString& anropare);

} // namespace pricelists
