#pragma once

#include "platform/filsystemlistor.h"

#include "platform/kontroller.h"

#include <QPushButton>
#include <QWidget>

namespace app
{

// "Acrobat Läsare": chooses the program that shows PDF files (firma.acrobat and the Acrobat line of
// faktura.ini).
class Form19 : public QWidget
{
    Q_OBJECT
public:
    Form19();

    platform::Enhetslista* Drive1;
    platform::Mapplista* Dir1;
    platform::Fillista* File1; // programs only
    platform::Textruta* Text2; // the reader's full path
    QPushButton* Command1;     // "Återgå"

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_PathChange();
    void File1_Click();
    void Command1_Click();
};

} // namespace app
