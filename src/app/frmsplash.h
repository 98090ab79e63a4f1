#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace app
{

// The login window. Its name box, password box and buttons show only once the start-up has found the data
// folder and listed the fitters (visa_inloggning).
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    frmSplash();

    QLabel* lblProductName;    // decoration
    QLabel* lblVersion;        // decoration
    platform::Kombo* Combo1;   // the fitter's name (sorted, editable)
    platform::Textruta* Text1; // the password
    QLabel* Label1;            // "Lösenord"
    QPushButton* Command1;     // "Login"
    QPushButton* Command2;     // "Avsluta"

    // The logged-in fitter, as typed in the name box.
    QString pi;

    // Shows the name box, password box and buttons and puts the focus in the password box.
    void visa_inloggning();

    void Command1_Click();
    void Command2_Click();

protected:
    // The window has no close box, but a window manager closes it all the same (its title-bar button,
    // Alt+F4): that ends the program as "Avsluta" does, rather than leave it running with no window.
    void closeEvent(QCloseEvent* e) override;

private:
    void lyckad_inloggning();
};

} // namespace app
