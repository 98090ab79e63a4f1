#include "orders/form23.h"

#include "platform/centrera.h"
#include "app/forms.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "orders/form1_regler.h"
#include "orders/form7.h"
#include "orders/summor.h"
#include "platform/dialoger.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orders
{

namespace
{

const QString noll = QStringLiteral("0,00");

// Whether an amount of the agreed price passes the largest amount to pay, or is a number too large to be
// an amount at all.
bool over_gransen(const Prisjobbsbelopp& b)
{
    for (const QString* text : {&b.tid, &b.bil, &b.matr, &b.moms, &b.total, &b.totplus}) {
        if (!common::ar_tal(*text))
            continue;
        const auto belopp = common::Belopp::fran_text(*text);
        if (!belopp || over_beloppsgransen(*belopp))
            return true;
    }
    return false;
}

} // namespace

Form23::Form23()
{
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Prisjobb"));
    // No close box, and no button of its own in the task bar: the window is left through "Återgå".
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    bygg_falt();
    koppla_handelser();
    Form_Load();
}

Form23::~Form23() = default;

void Form23::bygg_falt()
{
    // The amounts' fields hold 14 characters, the description's 200.
    auto text = [this](const char* namn) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->setAlignment(Qt::AlignRight);
        t->maxLangd = 14;
        return t;
    };
    Text1 = new platform::Flerradsruta(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->maxLangd = 200;
    Text2 = text("Text2");
    Text3 = text("Text3");
    Text4 = text("Text4");
    Text5 = text("Text5");
    Text6 = text("Text6");
    Text7 = text("Text7");
    Command1 = new QPushButton(QStringLiteral("Återgå"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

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
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Command1);
    kolumn->addLayout(knappar);
    // Tab goes from the description through the parts to the amount to pay, in the order of the screen.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, Text7);
    setTabOrder(Text7, Command1);
    resize(420, 420);
    platform::centrera(*this);
}

void Form23::koppla_handelser()
{
    Text2->handelser.lamnad = [this] { Text2_LostFocus(); };
    Text3->handelser.lamnad = [this] { Text3_LostFocus(); };
    Text4->handelser.lamnad = [this] { Text4_LostFocus(); };
    Text5->handelser.lamnad = [this] { Text5_LostFocus(); };
    Text6->handelser.lamnad = [this] { Text6_LostFocus(); };
    Text7->handelser.lamnad = [this] { Text7_LostFocus(); };
    Text6->handelser.tangent = [this](int& k) { Text6_KeyPress(k); };
    Text7->handelser.tangent = [this](int& k) { Text7_KeyPress(k); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

PrisjobbPaSkarm Form23::prisjobb() const
{
    PrisjobbPaSkarm p;
    p.beskrivning = Text1->text();
    const Prisjobbsbelopp b = belopp();
    p.tid = b.tid;
    p.bil = b.bil;
    p.matr = b.matr;
    p.moms = b.moms;
    p.total = b.total;
    p.totplus = b.totplus;
    return p;
}

void Form23::visa(const PrisjobbPaSkarm& p)
{
    if (Text1->text() != p.beskrivning)
        Text1->setText(p.beskrivning);
    satt_belopp({p.tid, p.bil, p.matr, p.moms, p.total, p.totplus});
}

Prisjobbsbelopp Form23::belopp() const
{
    return {Text2->text(), Text3->text(), Text4->text(), Text5->text(), Text6->text(), Text7->text()};
}

void Form23::satt_belopp(const Prisjobbsbelopp& b)
{
    const std::pair<platform::Textruta*, const QString*> rutor[] = {
        {Text2, &b.tid},  {Text3, &b.bil},   {Text4, &b.matr},
        {Text5, &b.moms}, {Text6, &b.total}, {Text7, &b.totplus},
    };
    // A box keeps its cursor when its text stays the same.
    for (const auto& [ruta, text] : rutor)
        if (ruta->text() != *text)
            ruta->setText(*text);
}

void Form23::nollstall_belopp()
{
    satt_belopp({noll, noll, noll, noll, noll, noll});
}

void Form23::nollstall_delar()
{
    for (platform::Textruta* t : {Text2, Text3, Text4})
        t->setText(noll);
}

void Form23::Form_Load()
{
    if (Text1->text().isEmpty())
        Text1->setText(QStringLiteral("Pris enligt överenskommelse"));
    for (platform::Textruta* t : {Text2, Text3, Text4, Text5, Text6, Text7})
        if (t->text().isEmpty())
            t->setText(noll);
}

void Form23::Text2_LostFocus()
{
    rakna_inom_gransen(Text2, [](const Prisjobbsbelopp& b) { return berakna_fran_delarna(b, Prisdel::Tid); });
}

void Form23::Text3_LostFocus()
{
    rakna_inom_gransen(Text3, [](const Prisjobbsbelopp& b) { return berakna_fran_delarna(b, Prisdel::Bil); });
}

void Form23::Text4_LostFocus()
{
    rakna_inom_gransen(Text4,
                       [](const Prisjobbsbelopp& b) { return berakna_fran_delarna(b, Prisdel::Material); });
}

void Form23::Text5_LostFocus()
{
    rakna_inom_gransen(Text5, [](const Prisjobbsbelopp& b) { return berakna_fran_total(b); });
}

void Form23::Text6_LostFocus()
{
    rakna_inom_gransen(Text6, [](const Prisjobbsbelopp& b) { return berakna_fran_total(b); });
}

void Form23::Text7_LostFocus()
{
    rakna_inom_gransen(Text7, [](const Prisjobbsbelopp& b) { return berakna_fran_att_betala(b); });
}

// An amount past what the program bills is refused where it is typed: the box left reads 0,00 again and
// the others follow from that, so that the save never meets an amount its field refuses.
void Form23::rakna_inom_gransen(platform::Textruta* lamnad,
                                const std::function<Prisjobbsbelopp(const Prisjobbsbelopp&)>& rakna)
{
    Prisjobbsbelopp ny = rakna(belopp());
    if (over_gransen(ny)) {
        platform::dialoger().msgbox(beloppsmeddelande(Beloppsfel::ForStort));
        lamnad->setText(noll);
        ny = rakna(belopp());
    }
    satt_belopp(ny);
}

void Form23::Text6_KeyPress(int&)
{
    nollstall_delar();
}

void Form23::Text7_KeyPress(int&)
{
    nollstall_delar();
}

void Form23::Command1_Click()
{
    hide();
    Form7& f7 = forms().form7();
    f7.show();
    f7.raise();
    f7.activateWindow();
    const auto att_betala = common::Belopp::fran_text(Text7->text());
    if (!att_betala || *att_betala == common::Belopp{}) {
        f7.Option5->setChecked(true);
        f7.Option5_Click();
    } else {
        // An amount to pay makes the order an agreed-price job; with "Nej" left selected the next load
        // would wipe the price.
        f7.Option4->setChecked(true);
    }
}

} // namespace orders
