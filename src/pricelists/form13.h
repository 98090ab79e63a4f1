#pragma once

#include "pricelists/katalogfonster.h"

namespace pricelists
{

// "Dahls RSK-Bok": Dahl's articles by main group and product group, with the group's agreed discount, and
// articles taken into the material lines of the order on screen.
class Form13 : public Katalogfonster
{
    Q_OBJECT
public:
    Form13();

    QLabel* Label7; // the group's discount in percent

    void Form_Load();
    void List1_Click();
    void List2_Click();

protected:
    void ta_artikel(const QString& artikel) override;
};

} // namespace pricelists
