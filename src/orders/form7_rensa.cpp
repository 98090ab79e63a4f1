// Clearing the order on screen, the customer-field lock and the guard against changing an invoiced order.

#include "orders/form7.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "platform/dialoger.h"

#include <QPalette>

namespace orders
{

void Form7::rensa_falt_och_listor()
{
    const QString idag = common::datum_text(common::idag());
    Text1->setText(idag);
    for (platform::Textruta* t : {Text3, Text4, Text5, Text7, Text8, Text9})
        t->clear();
    Text10->setText(idag);
    for (platform::Textruta* t : {Text11, Text12, Text13})
        t->clear();
    Text14->clear();
    Text24->clear();
    for (platform::Textruta* t : {Text15, Text18, Text16, Text17, Text19, Text20, Text25})
        t->clear();

    // An empty description and "0,00" in every amount.
    forms().form23().visa(PrisjobbPaSkarm{});
    Label29->clear();

    forms().form1().rensa_materialrader();
    rensa_tidrader();
    rensa_bilrader();
    Combo1->rensa();
    Combo2->rensa();
    Combo3->rensa();
    List22->rensa();
    List25->rensa();
    Label43->clear();
}

void Form7::rensa_ordernummer()
{
    Text2->clear();
}

void Form7::rensa_kundnamn()
{
    Text6->clear();
}

void Form7::rensa_Click()
{
    rensa_falt_och_listor();
    rensa_ordernummer();
    rensa_kundnamn();
}

void Form7::Picture3_Click()
{
    rensa_Click();
}

QList<platform::Textruta*> Form7::kundfalt() const
{
    return {Text3, Text6, Text20, Text7, Text8, Text9, Text16, Text11, Text12, Text13, Text17};
}

namespace
{

// A locked box refuses typing and looks it: its background is the window's, as the style draws a box
// that cannot be edited. Unlocked, it takes the palette of its window again.
void visa_last(platform::Textruta* t, bool last)
{
    // A locked box already looks it; every load locks the boxes again.
    if (last && t->isReadOnly())
        return;
    t->setReadOnly(last);
    if (!last) {
        t->setPalette(QPalette());
        return;
    }
    QPalette p = t->palette();
    for (const auto grupp : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupp, QPalette::Base, p.color(grupp, QPalette::Window));
    t->setPalette(p);
}

} // namespace

// Locked boxes can still be selected and set by code.
void Form7::las_kundfalt()
{
    for (platform::Textruta* t : kundfalt())
        visa_last(t, true);
}

void Form7::las_upp_kundfalt()
{
    for (platform::Textruta* t : kundfalt())
        visa_last(t, false);
}

void Form7::las_k_Click()
{
    las_kundfalt();
}

void Form7::Las_uk_Click()
{
    las_upp_kundfalt();
}

bool Form7::ar_fakturerad() const
{
    return orders::ar_fakturerad(Text15->text());
}

void Form7::varna_fakturerad()
{
    platform::dialoger().msgbox(
        QStringLiteral("Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!"));
}

} // namespace orders
