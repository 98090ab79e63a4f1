#pragma once

#include "pricelists/prisinstallningar.h"

#include "platform/kontroller.h"

#include <QPushButton>
#include <QWidget>

namespace pricelists
{

// "Namn på prislistor och Rabatt-avtal": the names of the price files in record 1 of filnamn.cfg.
class Form3 : public QWidget
{
    Q_OBJECT
public:
    Form3();

    platform::Textruta* Text1; // EkmarkGrossisten price file
    platform::Textruta* Text2; // Dahl price file
    platform::Textruta* Text3; // Dahl discount-agreement file
    platform::Textruta* Text4; // Ahlsell price file
    QPushButton* Command1;     // "OK"
    QPushButton* Command2;     // "Ångra"

    void Form_Load();
    void Command1_Click();
    void Command2_Click();

private:
    // The record as read at the load: field 5 goes back unchanged.
    Filnamnspost m_post;
};

} // namespace pricelists
