/*
 * Shows the About box and starts the system-information program on request. StartSysInfo reads two
 * registry keys in turn and falls back to a message when nothing was started. The dialog fills its
 * title and version from the application object in Form_Load and fixes its size to fit. It unloads
 * itself through Forms on OK, which Escape also reaches through reject.
 */
#include "app/frmabout.h"

#include "app/forms.h"
#include "app/register.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/skal.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace app
{

void StartSysInfo()
{
    QString sokvag;
    bool startad = false;
    // Once the PATH value exists, only that path is tried; a failed start there does not fall
    // through to the second key.
    if (GetKeyValue(Registerrot::HKEY_LOCAL_MACHINE,
                    QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    sokvag)) {
        startad = platform::starta_program(sokvag, {});
    } else if (GetKeyValue(Registerrot::HKEY_LOCAL_MACHINE,
                           QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), sokvag)) {
        // The second key names a folder, so the program file name is appended, and the program is
        // started only if that file exists.
        const QString program = sokvag + QStringLiteral("\\MSINFO32.EXE");
        if (platform::fil_finns(program))
            startad = platform::starta_program(platform::los_sokvag(program), {});
    }
    if (!startad)
        platform::dialoger().msgbox(QStringLiteral("System Information Is Unavailable At This Time"));
}

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // Falls back to the style's information icon when the application has no window icon.
    const QIcon ikon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                           : QApplication::windowIcon();
    picIcon->setPixmap(ikon.pixmap(32, 32));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont rubrik = lblTitle->font();
    rubrik.setPointSizeF(rubrik.pointSizeF() * 1.5);
    rubrik.setBold(true);
    lblTitle->setFont(rubrik);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Because it is not auto-default, giving it focus leaves OK as the button that Enter presses.
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblTitle, 0, 1, 1, 2);
    layout->addWidget(lblVersion, 1, 1, 1, 2);
    layout->addWidget(lblDescription, 2, 1, 1, 2);
    layout->addWidget(lblDisclaimer, 3, 0, 1, 2);
    layout->addWidget(cmdOK, 3, 2);
    layout->addWidget(cmdSysInfo, 4, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(1, 220);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });

    // The texts are filled before setFixedSize, so the fixed size is computed with the title and
    // version in place.
    Form_Load();
    setFixedSize(sizeHint());
}

void frmAbout::Form_Load()
{
    const QString titel = QCoreApplication::applicationName();
    setWindowTitle(QStringLiteral("Om ") + titel);
    lblVersion->setText(QStringLiteral("Om ") + QCoreApplication::applicationVersion());
    lblTitle->setText(titel);
}

void frmAbout::cmdOK_Click()
{
    forms().ladda_ur(this);
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::reject()
{
    // QDialog::reject would only hide the dialog; going through cmdOK_Click unloads it from Forms,
    // so the next use builds a new one.
    cmdOK_Click();
}

} // namespace app
