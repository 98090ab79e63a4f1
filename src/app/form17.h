#pragma once

#include "platform/filsystemlistor.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace app
{

// "Sökväg Nätverk": chooses the data folder that the next start uses (the Path line of faktura.ini).
class Form17 : public QWidget
{
    Q_OBJECT
public:
    Form17();

    platform::Enhetslista* Drive1;
    platform::Mapplista* Dir1;
    QLabel* Label1;        // the folder chosen so far
    QLabel* Label2;        // "Sökväg till server"
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Ångra"

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void Command1_Click();
    void Command2_Click();
};

} // namespace app
