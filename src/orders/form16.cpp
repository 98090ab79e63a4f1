#include "orders/form16.h"

#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form7.h"
#include "orders/tidrader.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/tangenter.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orders
{

namespace
{

using platform::kEnter;

} // namespace

Form16::Form16()
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Addera tid"));
    // No border and no place in the task bar: a small picker over the order window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    Label1 =
        new QLabel(QStringLiteral("Dubbelklicka eller markera och tryck på den montör som tiden hör ihop "
                                  "med! O.B.S Glöm ej att fylla i tiden."),
                   this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    List1 = new platform::Lista(this);
    List1->setObjectName(QStringLiteral("List1"));
    Text1 = new platform::Textruta(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1 = new QPushButton(QStringLiteral("Ångr&a"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    // Without a border of its own, a frame shows where the window ends.
    auto* ram = new QFrame(this);
    ram->setFrameShape(QFrame::Box);
    auto* yttre = new QVBoxLayout(this);
    yttre->setContentsMargins(0, 0, 0, 0);
    yttre->addWidget(ram);
    auto* rutnat = new QGridLayout(ram);
    rutnat->addWidget(Label1, 0, 0, 1, 2);
    rutnat->addWidget(List1, 1, 0, 3, 1);
    rutnat->addWidget(new QLabel(QStringLiteral("Antal Timmar"), this), 1, 1);
    rutnat->addWidget(Text1, 2, 1);
    rutnat->addWidget(Command1, 3, 1, Qt::AlignBottom);
    rutnat->setColumnStretch(0, 3);
    rutnat->setColumnStretch(1, 1);
    resize(420, 240);

    List1->dubbelklick = [this] { List1_DblClick(); };
    List1->handelser.tangent = [this](int& k) { List1_KeyPress(k); };
    List1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Form_Load();
}

Form16::~Form16() = default;

// The fitters of table montor, first row first, and one hour as the default.
void Form16::Form_Load()
{
    List1->rensa();
    Text1->setText(QStringLiteral("1"));
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    auto rs = db ? db->oppna_tabell(QStringLiteral("montor")) : nullptr;
    if (!rs) {
        qCWarning(lcOrders) << "Addera tid: montörerna kunde inte läsas";
        return;
    }
    for (rs->move_first(); !rs->eof(); rs->move_next())
        List1->lagg_till(rs->text(QStringLiteral("montor")));
}

// The list gives the focus on to the hours, ready to be typed over: the hours are what the user must not
// forget.
void Form16::List1_GotFocus()
{
    Text1->setFocus();
    Text1->selectAll();
}

void Form16::List1_DblClick()
{
    lagg_till_tid();
}

void Form16::List1_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    lagg_till_tid();
}

void Form16::Command1_Click()
{
    stang();
}

bool Form16::eventFilter(QObject* objekt, QEvent* handelse)
{
    if (objekt == List1 && handelse->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] { List1_GotFocus(); });
    return QWidget::eventFilter(objekt, handelse);
}

void Form16::lagg_till_tid()
{
    const QString timmar = Text1->text();
    if (timmar.isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Du glömde att fylla i tiden!"));
        return;
    }
    // The stored hours hold four characters; a longer text would be stored without its hours.
    if (timmar.size() > kAntalTecken) {
        platform::dialoger().msgbox(QStringLiteral("Antalet får vara högst %1 tecken!").arg(kAntalTecken));
        return;
    }
    const int vald = List1->listindex();
    if (vald < 0)
        return;
    forms().form7().lagg_till_tid(List1->text(vald), timmar);
    stang();
}

void Form16::stang()
{
    forms().ladda_ur(this);
}

} // namespace orders
