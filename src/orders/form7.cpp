#include "orders/form7.h"

#include <QButtonGroup>
#include <QCoreApplication>

namespace orders {

Form7::Form7()
{
    setObjectName("Form7");
    setWindowTitle(grundrubrik());
    bygg_falt();
    resize(1024, 720);
}

Form7::~Form7() = default;

QString Form7::grundrubrik()
{
    const QChar ss(0x00DF);
    return QString("Order Underlag ") + ss + "eta " + QCoreApplication::applicationVersion() + ss;
}

// Makes every control of the order record. The layout on screen is made separately; a control made here
// belongs to the window from the start, shown or hidden.
void Form7::bygg_falt()
{
    auto* yta = new QWidget(this);
    setCentralWidget(yta);
    auto text = [yta](const char* namn, int max = 0) {
        auto* t = new platform::Textruta(yta);
        t->setObjectName(namn);
        t->maxLangd = max;
        return t;
    };
    auto fler = [yta](const char* namn, int max) {
        auto* t = new platform::Flerradsruta(yta);
        t->setObjectName(namn);
        t->maxLangd = max;
        return t;
    };
    auto lista = [yta](const char* namn, bool sorterad = false) {
        auto* l = new platform::Lista(yta, sorterad);
        l->setObjectName(namn);
        return l;
    };
    auto kombo = [yta](const char* namn, bool sorterad) {
        auto* k = new platform::Kombo(yta, sorterad);
        k->setObjectName(namn);
        return k;
    };
    auto etikett = [yta](const char* namn) {
        auto* l = new QLabel(yta);
        l->setObjectName(namn);
        return l;
    };
    auto val = [yta](const char* namn, const char* rubrik) {
        auto* o = new QRadioButton(QString::fromUtf8(rubrik), yta);
        o->setObjectName(namn);
        return o;
    };

    Text1 = text("Text1");
    Text2 = text("Text2", 30);
    Text3 = text("Text3", 6);
    Text4 = text("Text4", 36);
    Text5 = text("Text5", 36);
    Text18 = text("Text18");
    Text19 = text("Text19", 14);
    Text15 = text("Text15", 20);
    Label43 = etikett("Label43");
    Text14 = fler("Text14", 200);
    Text24 = fler("Text24", 200);
    Text25 = text("Text25");
    Combo4 = kombo("Combo4", true);
    Option1 = val("Option1", "Ej Klar");
    Option2 = val("Option2", "klar att fakturera");
    Option3 = val("Option3", "Fakturerad");
    Option4 = val("Option4", "Ja");
    Option5 = val("Option5", "Nej");
    // The state options and the agreed-price options are two separate choices.
    auto* tillstand = new QButtonGroup(this);
    for (auto* o : {Option1, Option2, Option3})
        tillstand->addButton(o);
    auto* prisjobb = new QButtonGroup(this);
    for (auto* o : {Option4, Option5})
        prisjobb->addButton(o);
    Option1->setChecked(true);

    Text6 = text("Text6", 36);
    Text20 = text("Text20", 36);
    Text7 = text("Text7", 36);
    Text8 = text("Text8", 10);
    Text9 = text("Text9", 20);
    Text17 = text("Text17", 14);
    Text11 = text("Text11", 2);
    Text12 = text("Text12", 2);
    Text13 = text("Text13", 2);
    Text16 = text("Text16", 3);

    Text10 = text("Text10");
    Label26 = etikett("Label26");
    Label28 = etikett("Label28");
    Label29 = etikett("Label29");
    Label30 = etikett("Label30");
    Text21 = text("Text21");
    Text22 = text("Text22");
    Text23 = text("Text23");

    List3 = lista("List3");
    List4 = lista("List4");
    List9 = lista("List9");
    List11 = lista("List11");
    List16 = lista("List16");
    List19 = lista("List19");
    List23 = lista("List23");
    List6 = lista("List6");
    List5 = lista("List5");
    List10 = lista("List10");
    List12 = lista("List12");
    List17 = lista("List17");
    List24 = lista("List24");

    List1 = lista("List1");
    List7 = lista("List7");
    List14 = lista("List14");
    List2 = lista("List2");
    List8 = lista("List8");
    List15 = lista("List15");
    List18 = lista("List18");
    List21 = lista("List21");
    List26 = lista("List26");
    List20 = lista("List20", true);
    Combo1 = kombo("Combo1", true);
    Combo2 = kombo("Combo2", false);
    Combo3 = kombo("Combo3", false);
    List22 = lista("List22");
    List13 = lista("List13");
    List25 = lista("List25");

    Label40 = etikett("Label40");
    Label41 = etikett("Label41");
    Label34 = etikett("Label34");
    Label33 = etikett("Label33");
    Label35 = etikett("Label35");

    Label39 = etikett("Label39");
    Label42 = etikett("Label42");
    Check1 = new QCheckBox(yta);
    Check1->setObjectName("Check1");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");

    for (QWidget* dold : std::initializer_list<QWidget*>{Text21, Text22, Text23, List18, List21, List26, List20,
                                                         List13, List25, Label39, Label42, Check1})
        dold->hide();
}

} // namespace orders
