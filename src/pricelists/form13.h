#pragma once

#include <QLabel>
#include <QMenuBar>
#include <QWidget>

namespace platform
{
class Lista;
class Textruta;
} // namespace platform

namespace pricelists
{

// "Dahls RSK-Bok": Dahl's articles by main group and product group, with the group's agreed discount, and
// articles taken into the material lines of the order on screen.
class Form13 : public QWidget
{
    Q_OBJECT
public:
    Form13();

    platform::Lista* List1; // main groups
    QLabel* label2;         // "ProduktGrupp", then the chosen main group
    platform::Lista* List2; // product groups
    QLabel* Label7;         // the group's discount in percent
    platform::Textruta* Text2;
    QLabel* Label3;
    platform::Lista* List3;    // articles shown
    platform::Lista* List4;    // hidden: every article of the group
    platform::Textruta* Text1; // hidden
    QLabel* Label6;            // hidden: the caller code
    QMenuBar* meny;
    QAction* ga; // "Återgå"

    void Form_Load();
    void List1_Click();
    void List2_Click();
    void filtrera();
    void Text2_KeyPress(int& keyAscii);
    void List3_KeyPress(int& keyAscii);
    void ga_Click();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

} // namespace pricelists
