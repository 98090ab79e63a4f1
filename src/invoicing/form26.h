#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace invoicing
{

// "Printer Options": the number of printer copies of the journal window's reports.
class Form26 : public QWidget
{
    Q_OBJECT
public:
    Form26();

    QLabel* Label1;                 // "Var vänlig ange antal kopior du vill ha :"
    platform::Textruta* Num_Copies; // "1"
    QPushButton* Command1;          // "Acceptera antal kopior"
    QPushButton* Command2;          // "Återställ antal kopior"

    void Command1_Click();
    void Command2_Click();
};

} // namespace invoicing
