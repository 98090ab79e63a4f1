#include "orders/form23.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orders
{

Form23::Form23()
{
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Prisjobb"));
    // No close box: the window is left through its own button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    bygg_falt();
}

Form23::~Form23() = default;

void Form23::bygg_falt()
{
    auto text = [this](const char* namn) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->setAlignment(Qt::AlignRight);
        return t;
    };
    Text1 = new platform::Flerradsruta(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = text("Text2");
    Text3 = text("Text3");
    Text4 = text("Text4");
    Text5 = text("Text5");
    Text6 = text("Text6");
    Text7 = text("Text7");

    auto* kolumn = new QVBoxLayout(this);
    kolumn->addWidget(new QLabel(QStringLiteral("Faktura Beskrivning"), this));
    kolumn->addWidget(Text1, 1);
    auto* belopp = new QFormLayout;
    belopp->addRow(QStringLiteral("Tid"), Text2);
    belopp->addRow(QStringLiteral("Bil"), Text3);
    belopp->addRow(QStringLiteral("Material"), Text4);
    belopp->addRow(QStringLiteral("Moms"), Text5);
    belopp->addRow(QStringLiteral("Total"), Text6);
    belopp->addRow(QStringLiteral("Att Betala"), Text7);
    kolumn->addLayout(belopp);
    resize(420, 420);
}

} // namespace orders
