/*
 * Edits the invoice heading text kept in the file os.prn of the data folder. The constructor lays
 * out a multiline box with Spara and Avsluta buttons and loads the file through os_prn_text. Spara
 * writes the box back through os_prn_rader. Avsluta and closing the window both unload it from
 * Forms, so the next use builds it again and rereads the file.
 */
#include "app/form22.h"

#include "app/form10_regler.h"
#include "app/forms.h"
#include "datastore/datamapp.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QCloseEvent>
#include <QGridLayout>

namespace app
{

namespace
{
const QString kFritext = QStringLiteral("os.prn");
}

Form22::Form22()
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(QStringLiteral("Faktura överskrift"));
    platform::gor_till_smafonster(*this);

    Text1 = new platform::Flerradsruta(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Each line of the box is one printed line, so lines are never wrapped on screen.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command1 = new QPushButton(QStringLiteral("Spara"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Avsluta"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Text1, 0, 0, 1, 3);
    layout->addWidget(Command1, 1, 1);
    layout->addWidget(Command2, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(560, 320);

    // Form_Load runs before the buttons are connected, so the file is read once each time the
    // window is created.
    Form_Load();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form22::Form_Load()
{
    // When the file cannot be read, the box stays empty and no message is shown.
    if (const auto rader = platform::las_textfil(datastore::datafil(kFritext)))
        Text1->setText(os_prn_text(*rader));
}

void Form22::Command1_Click()
{
    // A failed write is only logged; the window stays open with the text as typed.
    if (!platform::skriv_textfil(datastore::datafil(kFritext), os_prn_rader(Text1->text())))
        qCWarning(lcApp) << kFritext << "kunde inte skrivas";
}

void Form22::Command2_Click()
{
    forms().ladda_ur(this);
}

void Form22::closeEvent(QCloseEvent* e)
{
    // Accepting the event and unloading means a title-bar close also releases the window, rather
    // than leaving a hidden one held by Forms.
    e->accept();
    forms().ladda_ur(this);
}

} // namespace app
