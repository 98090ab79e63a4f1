/*
 * Lets the user choose the CD drive from a drive list, with the choice shown in Label1. On Återgå
 * its first two characters are stored as the cd value of faktura.ini and as the firma field
 * cddrive.
 */
#include "app/form20.h"

#include "datastore/firmafalt.h"
#include "app/forms.h"
#include "datastore/inifil.h"
#include "platform/smafonster.h"

#include <QVBoxLayout>

namespace app
{

Form20::Form20()
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("CD Enhet"));
    platform::gor_till_smafonster(*this);

    Drive1 = new platform::Enhetslista(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Command1 = new QPushButton(QStringLiteral("Återgå"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Drive1);
    layout->addWidget(Command1);
    resize(260, 120);

    Form_Load();

    Drive1->andrad = [this] { Drive1_Change(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form20::Form_Load()
{
    // An absent cddrive field leaves the label empty.
    Label1->setText(datastore::las_firmafalt(QStringLiteral("cddrive")).value_or(QString()));
}

void Form20::Drive1_Change()
{
    Label1->setText(Drive1->drive());
}

void Form20::Command1_Click()
{
    // Only the first two characters, the letter and colon of a drive text, are stored; an empty
    // label stores an empty text.
    const QString enhet = Label1->text().left(2);
    // Each writer logs its own failure; the window closes either way.
    (void)datastore::skriv_om_faktura_ini({.path = std::nullopt, .cd = enhet, .acrobat = std::nullopt});
    (void)datastore::skriv_firmafalt(QStringLiteral("cddrive"), enhet);
    forms().ladda_ur(this);
}

} // namespace app
