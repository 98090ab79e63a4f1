/*
 * Lets the user pick a folder from a drive list and a folder list, with the current choice shown
 * in Label1. On OK the folder is stored as the Path value of faktura.ini, but only if it holds
 * faktura.mdb. The constructor builds the widgets, fills them through Form_Load and only then
 * attaches the change handlers. Both buttons close the window through forms().
 */
#include "app/form17.h"

#include "app/forms.h"
#include "datastore/inifil.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/smafonster.h"

#include <QGridLayout>

namespace app
{

Form17::Form17()
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Sökväg Nätverk"));
    platform::gor_till_smafonster(*this);

    Drive1 = new platform::Enhetslista(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new platform::Mapplista(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label2 = new QLabel(QStringLiteral("Sökväg till server"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Ångra"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0, 1, 2);
    layout->addWidget(Label1, 1, 0, 1, 2);
    layout->addWidget(Drive1, 2, 0, 1, 2);
    layout->addWidget(Dir1, 3, 0, 1, 2);
    layout->addWidget(Command1, 4, 0);
    layout->addWidget(Command2, 4, 1);
    layout->setRowStretch(3, 1);

    // Form_Load runs before the handlers below are attached, so setting the folder and drive there
    // does not call Drive1_Change or Dir1_Change.
    Form_Load();

    Drive1->andrad = [this] { Drive1_Change(); };
    Dir1->andrad = [this] { Dir1_Change(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form17::Form_Load()
{
    // The last Path value of faktura.ini is shown even when it names no existing folder; the lists
    // follow it only when Dir1 accepts the path.
    const QString path =
        datastore::sista_varde(datastore::las_faktura_ini(), QString::fromLatin1(datastore::kPathNyckel));
    Label1->setText(path);
    if (Dir1->satt_path(path))
        Drive1->satt_drive(Dir1->path());
}

void Form17::Drive1_Change()
{
    // The first two characters keep the drive letter and colon, so a drive "D:" opens its root
    // "D:\".
    Dir1->satt_path(Drive1->drive().left(2) + QLatin1Char('\\'));
}

void Form17::Dir1_Change()
{
    Label1->setText(Dir1->path());
}

void Form17::Command1_Click()
{
    const QString vald = Dir1->vald();
    // A folder without faktura.mdb is not saved, and the window still closes, with no message.
    if (platform::fil_finns(platform::sokvag(vald, QStringLiteral("faktura.mdb")))) {
        (void)datastore::skriv_om_faktura_ini({.path = vald, .cd = std::nullopt, .acrobat = std::nullopt});
        platform::dialoger().msgbox(QStringLiteral("Starta om programmet för att ändrigen ska fungera!"));
    }
    forms().ladda_ur(this);
}

void Form17::Command2_Click()
{
    forms().ladda_ur(this);
}

} // namespace app
