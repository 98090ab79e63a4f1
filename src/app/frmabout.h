#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace app
{

// Starts the system-information program that the registry names (MSINFO's PATH, or MSINFO32.EXE in the
// Shared Tools Location folder); otherwise tells "System Information Is Unavailable At This Time".
void StartSysInfo();

// The About box: the program's title and version, and a button for the system information.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    frmAbout();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Escape presses OK.
    void reject() override;
};

} // namespace app
