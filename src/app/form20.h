#pragma once

#include "platform/filsystemlistor.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace app
{

// "CD Enhet": chooses the drive of the catalogue CD (firma.cddrive and the CD line of faktura.ini).
class Form20 : public QWidget
{
    Q_OBJECT
public:
    Form20();

    platform::Enhetslista* Drive1;
    QLabel* Label1;        // the chosen drive; its first two characters are stored
    QPushButton* Command1; // "Återgå"

    void Form_Load();
    void Drive1_Change();
    void Command1_Click();
};

} // namespace app
