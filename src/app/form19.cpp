/*
 * Lets the user choose the PDF reader program from drive, folder and program-file lists, with its
 * full path shown in Text2. On Återgå the path is written both to faktura.ini and to the firma
 * field acrobat. Form_Load fills the boxes before the constructor attaches the list handlers. The
 * file list follows the folder list through File1_PathChange.
 */
#include "app/form19.h"

#include "datastore/firmafalt.h"
#include "app/forms.h"
#include "datastore/inifil.h"
#include "platform/smafonster.h"

#include <QGridLayout>

namespace app
{

namespace
{
const QString kProgram = QStringLiteral("*.exe");
}

Form19::Form19()
{
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("Acrobat Läsare"));
    platform::gor_till_smafonster(*this);

    Drive1 = new platform::Enhetslista(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new platform::Mapplista(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new platform::Fillista(this);
    File1->setObjectName(QStringLiteral("File1"));
    Text2 = new platform::Textruta(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Command1 = new QPushButton(QStringLiteral("Återgå"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Text2, 0, 0, 1, 2);
    layout->addWidget(Drive1, 1, 0);
    layout->addWidget(Dir1, 2, 0);
    layout->addWidget(File1, 1, 1, 2, 1);
    layout->addWidget(Command1, 3, 1);
    layout->setRowStretch(2, 1);
    resize(560, 400);

    Form_Load();

    Drive1->andrad = [this] { Drive1_Change(); };
    Dir1->andrad = [this] { Dir1_Change(); };
    File1->klick = [this] { File1_Click(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form19::Form_Load()
{
    const QString ini =
        datastore::sista_varde(datastore::las_faktura_ini(), QString::fromLatin1(datastore::kAcrobatNyckel));
    // The firma field wins; the faktura.ini value is shown only when the field yields no value.
    Text2->setText(datastore::las_firmafalt(QStringLiteral("acrobat")).value_or(ini));
    File1->satt_pattern(kProgram);
    // The folder list opens on the folder of the ini path, kept up to its last backslash: in
    // "C:\R\a.exe" the last backslash is at index 4, so left(5) gives "C:\R\". With no backslash
    // the folder list stays where it is.
    const qsizetype snedstreck = ini.lastIndexOf(QLatin1Char('\\'));
    if (snedstreck >= 0 && Dir1->satt_path(ini.left(snedstreck + 1)))
        Drive1->satt_drive(Dir1->path());
    // Called directly because Dir1_Change is not yet attached, so without this call the file list
    // would not follow the folder set above.
    File1_PathChange();
}

void Form19::Drive1_Change()
{
    Dir1->satt_path(Drive1->drive().left(2) + QLatin1Char('\\'));
}

void Form19::Dir1_Change()
{
    File1_PathChange();
}

void Form19::File1_PathChange()
{
    File1->satt_path(Dir1->path());
    // The program filter is applied again after every new path.
    File1->satt_pattern(kProgram);
}

void Form19::File1_Click()
{
    Text2->setText(Dir1->path() + QLatin1Char('\\') + File1->filename());
}

void Form19::Command1_Click()
{
    // Each writer logs its own failure; the window closes either way.
    (void)datastore::skriv_om_faktura_ini(
        {.path = std::nullopt, .cd = std::nullopt, .acrobat = Text2->text()});
    (void)datastore::skriv_firmafalt(QStringLiteral("acrobat"), Text2->text());
    forms().ladda_ur(this);
}

} // namespace app
