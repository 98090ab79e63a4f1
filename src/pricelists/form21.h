#pragma once

#include "pricelists/katalogfonster.h"

#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace platform
{
class Kombo;
} // namespace platform

namespace pricelists
{

// "VVS-Installatörerna RSK-Bok": the R-Prislistan's catalogue by main group and subgroup, its manufacturers'
// PDF catalogues, and articles taken into the material lines of the order on screen.
class Form21 : public Katalogfonster
{
    Q_OBJECT
public:
    Form21();

    platform::Kombo* Combo1;
    // Command3 "Bild finns!", Command4 "2" ... Command12 "10": picture pages 1 to 10.
    std::array<QPushButton*, 10> bildknappar{};
    platform::Textruta* Text3; // hidden: the article's catalogue line
    QRadioButton* Option1;
    QRadioButton* Option2;

    void Form_Load();
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void Combo1_Click();
    void bildknapp_Click(int k);

protected:
    void ta_artikel(const QString& artikel) override;
};

} // namespace pricelists
