#pragma once

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>

namespace platform
{
class Lista;
class Kombo;
class Textruta;
} // namespace platform

namespace pricelists
{

// "VVS-Installatörerna RSK-Bok": the R-Prislistan's catalogue by main group and subgroup, its manufacturers'
// PDF catalogues, and articles taken into the material lines of the order on screen.
class Form21 : public QWidget
{
    Q_OBJECT
public:
    Form21();

    platform::Lista* List1; // main groups
    QLabel* label2;         // "ProduktGrupp", then the chosen main group
    platform::Lista* List2; // subgroups
    platform::Textruta* Text2;
    QLabel* Label3;
    platform::Lista* List3; // articles shown
    platform::Lista* List4; // hidden: every article of the subgroup
    platform::Kombo* Combo1;
    // Command3 "Bild finns!", Command4 "2" ... Command12 "10": picture pages 1 to 10.
    std::array<QPushButton*, 10> bildknappar{};
    platform::Textruta* Text3; // hidden: the article's catalogue line
    platform::Textruta* Text1; // hidden
    QLabel* Label6;            // hidden: the caller code
    QRadioButton* Option1;
    QRadioButton* Option2;
    QMenuBar* meny;
    QAction* ga; // "Återgå", Ctrl+G

    void Form_Load();
    void List1_Click();
    void List2_Click();
    void filtrera();
    void Text2_KeyPress(int& keyAscii);
    void List3_Click();
    void Combo1_Click();
    void bildknapp_Click(int k);
    void List3_KeyPress(int& keyAscii);
    void ga_Click();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

} // namespace pricelists
