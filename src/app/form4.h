#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace app
{

// "Nytt Lösenord": the logged-in fitter sets a new password.
class Form4 : public QWidget
{
    Q_OBJECT
public:
    Form4();

    platform::Textruta* Text1; // the new password
    platform::Textruta* Text2; // the same again
    QLabel* Label1;            // "Lösenord"
    QLabel* Label2;            // "Verifiera"
    QPushButton* Command7;     // "Ändra"
    QPushButton* Command1;     // "Återgå"

    void Command7_Click();
    void Command1_Click();
};

} // namespace app
