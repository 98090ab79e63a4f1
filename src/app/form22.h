#pragma once

#include "platform/kontroller.h"

#include <QPushButton>
#include <QWidget>

namespace app
{

// "Faktura överskrift": the free text that invoices and credit invoices print, the file os.prn of the data
// folder.
class Form22 : public QWidget
{
    Q_OBJECT
public:
    Form22();

    platform::Flerradsruta* Text1;
    QPushButton* Command1; // "Spara"
    QPushButton* Command2; // "Avsluta"

    void Form_Load();
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
};

} // namespace app
