// What the order window does while its boxes are typed in: the key filters of the order and customer
// numbers, the F5 copy to the billing fields and the fitter choice for "Vår referens".

#include "orders/form7.h"

#include "platform/dialoger.h"
#include "platform/tangenter.h"

#include <QAction>
#include <QToolButton>

namespace orders
{

namespace
{

using platform::kBacksteg;
using platform::kEnter;
using platform::kF5;
using platform::kMinus;

bool ar_siffra(int tecken)
{
    return tecken >= '0' && tecken <= '9';
}

} // namespace

// Every signal and handler of the window is connected here, once.
void Form7::koppla_handelser()
{
    Text2->handelser.tangent = [this](int& k) { Text2_KeyPress(k); };
    Text3->handelser.tangent = [this](int& k) { Text3_KeyPress(k); };
    Text4->handelser.ned = [this](int& k, int skift) { Text4_KeyDown(k, skift); };
    Text5->handelser.ned = [this](int& k, int skift) { Text5_KeyDown(k, skift); };
    Combo4->klick = [this] { Combo4_Click(); };
    Combo4->andring = [this] { Combo4_Change(); };

    connect(las_k, &QAction::triggered, this, [this] { las_k_Click(); });
    connect(Las_uk, &QAction::triggered, this, [this] { Las_uk_Click(); });
    connect(rensa, &QAction::triggered, this, [this] { rensa_Click(); });
    connect(Spara, &QAction::triggered, this, [this] { Spara_Click(); });
    connect(Ny_order, &QAction::triggered, this, [this] { Ny_order_Click(); });
    connect(Ny_kund, &QAction::triggered, this, [this] { Ny_kund_Click(); });
    connect(Picture3, &QToolButton::clicked, this, [this] { Picture3_Click(); });
    koppla_tid_och_bilrader();
    koppla_sokningar();
    koppla_prisjobb();
}

// Order number: digits, Backspace and "-"; Enter loads the order.
void Form7::Text2_KeyPress(int& keyAscii)
{
    if (ar_siffra(keyAscii) || keyAscii == kBacksteg || keyAscii == kMinus)
        return;
    if (keyAscii == kEnter) {
        keyAscii = 0;
        las_order();
        return;
    }
    const QChar tecken(keyAscii);
    keyAscii = 0;
    // A key that prints nothing (Escape) is no character the message could name.
    if (!tecken.isPrint())
        return;
    platform::dialoger().msgbox(QStringLiteral("Du kan endast ange siffror i detta fält! Du skrev ") +
                                tecken);
}

// Customer number: digits and Backspace. The message names the key by its character code.
void Form7::Text3_KeyPress(int& keyAscii)
{
    if (ar_siffra(keyAscii) || keyAscii == kBacksteg)
        return;
    if (keyAscii == kEnter) {
        // Enter asks for the customer of this number; it is never a character of the number.
        keyAscii = 0;
        hamta_kund_efter_nummer();
        return;
    }
    const int kod = keyAscii;
    keyAscii = 0;
    platform::dialoger().msgbox(QStringLiteral("Du kan endast ange siffror i detta fält") +
                                QString::number(kod));
}

// F5 in the work address or the orderer fills the billing address and the customer name from them. Code
// may set a locked box, so the copy ignores the customer-field lock.
void Form7::Text4_KeyDown(int& keyCode, int)
{
    if (keyCode != kF5)
        return;
    Text7->setText(Text4->text());
    Text6->setText(Text5->text());
}

void Form7::Text5_KeyDown(int& keyCode, int skift)
{
    Text4_KeyDown(keyCode, skift);
}

void Form7::Combo4_Click()
{
    Text25->setText(Combo4->text());
}

void Form7::Combo4_Change()
{
    Text25->setText(Combo4->text());
}

} // namespace orders
