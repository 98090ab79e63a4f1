/*
 * Copy-count window for printing. Accepting normalizes the typed count through prefix_varde and
 * tal_text, writes it into Form25's hidden Text1 and hides the window. Form25's stall_in_malet
 * later reads Text1 when the destination is the printer. Resetting puts "1" back into the box.
 */
#include "invoicing/form26.h"

#include "app/forms.h"
#include "common/tal.h"
#include "invoicing/form25.h"
#include "platform/smafonster.h"

#include <QGridLayout>

namespace invoicing
{

Form26::Form26()
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Printer Options"));
    platform::gor_till_smafonster(*this);
    Label1 = new QLabel(QStringLiteral("Var vänlig ange antal kopior du vill ha :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Num_Copies = new platform::Textruta(this);
    Num_Copies->setObjectName(QStringLiteral("Num_Copies"));
    Num_Copies->setText(QStringLiteral("1"));
    Command1 = new QPushButton(QStringLiteral("Acceptera antal kopior"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Återställ antal kopior"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Num_Copies, 0, 1);
    g->addWidget(Command1, 1, 0);
    g->addWidget(Command2, 1, 1);

    connect(Command1, &QPushButton::clicked, this, &Form26::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form26::Command2_Click);
}

void Form26::Command1_Click()
{
    // The text is normalized here, so Form25 receives tal_text's rendering of the number rather
    // than the raw input.
    forms().form25().Text1->setText(common::tal_text(common::prefix_varde(Num_Copies->text())));
    // The window is hidden, not unloaded, so the typed count remains for the next time it is
    // opened.
    hide();
}

void Form26::Command2_Click()
{
    Num_Copies->setFocus();
    Num_Copies->setText(QStringLiteral("1"));
}

} // namespace invoicing
