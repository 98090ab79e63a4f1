#pragma once

#include "platform/kontroller.h"

#include <QPushButton>
#include <QWidget>

namespace pricelists
{

// "Artiklar": the user's own article register egnaart.dat.
class Form6 : public QWidget
{
    Q_OBJECT
public:
    Form6();

    platform::Textruta* Text1; // "Artikelnummer"
    platform::Textruta* Text2; // "Artikelbeskrivning"
    platform::Textruta* Text3; // "Pris Ex Moms"
    platform::Lista* List1;    // every own article
    QPushButton* Command1;     // "OK"
    QPushButton* Command2;     // "Ångra"
    QPushButton* Command3;     // "Visa Alla"

    void Form_Load();
    void Text1_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
};

} // namespace pricelists
