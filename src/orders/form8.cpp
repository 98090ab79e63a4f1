/*
 * Edits the hour-time and car-compensation types kept in table timmar of faktura.mdb, where typtb
 * "1" marks an hour type and "2" a car type. Choosing a kind fills three parallel lists (name,
 * price, unit) whose rows share one index, and a click on a row copies it into the three text
 * boxes. A key code 46 in the name list deletes that type from the table and all three lists, and
 * Spara adds a new type and passes it to the order window's lists. Closing goes through Avsluta,
 * which may show the price-list import first and then unloads the window.
 */
#include "orders/form8.h"

#include "platform/centrera.h"
#include "app/forms.h"
#include "pricelists/prislisteimport.h"
#include "common/pengar.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orders
{

namespace
{

// The width of timmar.enhet.
constexpr int kEnhetsbredd = 3;

// The recordset comes from db, which is handed back through the reference, so the caller keeps the
// database open for as long as it uses the recordset. Callers declare db before rs, and locals are
// destroyed in reverse order, so the recordset goes first. Either open failing gives nullptr and a
// warning, and db may then still hold an open database.
std::unique_ptr<datastore::Recordset> timmar(std::unique_ptr<datastore::Databas>& db)
{
    db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    auto rs = db ? db->oppna_tabell(QStringLiteral("timmar")) : nullptr;
    if (!rs)
        qCWarning(lcOrders) << "Table timmar of faktura.mdb cannot be opened";
    return rs;
}

// "##,#0.00;;;nil": a number as money text; a text that is no number stays as typed.
QString formatera_pris(const QString& text)
{
    const auto belopp = common::Belopp::fran_text(text);
    return belopp ? common::format_belopp_nil(belopp) : text;
}

} // namespace

Form8::Form8()
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Konfigurering av Tim och Bilersättning"));
    // Only the title hint is asked for in a customised frame, so the window shows its title
    // without the usual system buttons; a close that still arrives goes to closeEvent.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* slag = new QGroupBox(this);
    Option1 = new QRadioButton(QStringLiteral("Timtid"), slag);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Bilersättning"), slag);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* slaglayout = new QHBoxLayout(slag);
    slaglayout->addWidget(Option1);
    slaglayout->addWidget(Option2);

    auto lista = [this](const char* namn) {
        auto* l = new platform::Lista(this);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    List1 = lista("List1");
    List2 = lista("List2");
    List3 = lista("List3");
    auto etikett = [this](const char* namn, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    Label1 = etikett("Label1", QStringLiteral("Beskrivning"));
    Label2 = etikett("Label2", QStringLiteral("Pris"));
    Label3 = etikett("Label3", QStringLiteral("Enhet 3tkn"));
    auto text = [this](const char* namn, int max) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->maxLangd = max;
        return t;
    };
    Text1 = text("Text1", 20);
    Text2 = text("Text2", 10);
    // The unit box gets maxLangd 0; its three-character width is checked on save in Command1_Click
    // instead.
    Text3 = text("Text3", 0);
    Command1 = new QPushButton(QStringLiteral("&Spara"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Avsluta"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(slag, 0, 0, 1, 3);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(Label2, 1, 1);
    layout->addWidget(Label3, 1, 2);
    layout->addWidget(Text1, 2, 0);
    layout->addWidget(Text2, 2, 1);
    layout->addWidget(Text3, 2, 2);
    layout->addWidget(List1, 3, 0);
    layout->addWidget(List2, 3, 1);
    layout->addWidget(List3, 3, 2);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Command1);
    knappar->addWidget(Command2);
    layout->addLayout(knappar, 4, 0, 1, 3);
    // Name, price and unit columns share the width 3:2:1.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 1);
    resize(520, 360);
    platform::centrera(*this);

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    List1->klick = [this] { List1_Click(); };
    List2->klick = [this] { List2_Click(); };
    List3->klick = [this] { List3_Click(); };
    List1->handelser.ned = [this](int& kod, int skift) { List1_KeyDown(kod, skift); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form8::Option1_Click()
{
    // Checks its own button as well, so the state is the same when the handler is called directly;
    // Command1_Click reads this button to choose typtb.
    Option1->setChecked(true);
    Label1->setText(QStringLiteral("Benämning på timtid"));
    Label2->setText(QStringLiteral("Pris exklusive moms"));
    lista_typer(QStringLiteral("1"));
}

void Form8::Option2_Click()
{
    Option2->setChecked(true);
    Label1->setText(QStringLiteral("Benämning bilersättning"));
    Label2->setText(QStringLiteral("Pris bilersättning"));
    lista_typer(QStringLiteral("2"));
}

void Form8::lista_typer(const QString& typtb)
{
    // All three lists are emptied first, so a table that cannot be opened leaves them empty rather
    // than showing the other kind.
    List1->rensa();
    List2->rensa();
    List3->rensa();
    std::unique_ptr<datastore::Databas> db;
    auto rs = timmar(db);
    if (!rs)
        return;
    // Walks every row in table order and keeps those of the chosen kind. The three lists get one
    // entry each per row, which keeps index i meaning the same type in all of them.
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (rs->text(QStringLiteral("typtb")) != typtb)
            continue;
        List1->lagg_till(rs->text(QStringLiteral("timtyp")));
        List2->lagg_till(rs->text(QStringLiteral("timpris")));
        List3->lagg_till(rs->text(QStringLiteral("enhet")));
    }
}

void Form8::visa_rad(int i)
{
    // Index -1 (nothing selected) or a row past the end leaves the lists and boxes as they are.
    if (i < 0 || i >= List1->antal())
        return;
    List1->satt_listindex(i);
    List2->satt_listindex(i);
    List3->satt_listindex(i);
    Text1->setText(List1->text(i));
    Text2->setText(List2->text(i));
    Text3->setText(List3->text(i));
}

void Form8::List1_Click()
{
    visa_rad(List1->listindex());
}

// Only the name list chooses the row: a click in the price or unit list goes back to it.
void Form8::List2_Click()
{
    visa_rad(List1->listindex());
}

void Form8::List3_Click()
{
    visa_rad(List1->listindex());
}

void Form8::List1_KeyDown(int& tangentkod, int skift)
{
    Q_UNUSED(skift);
    // Acts on key code 46 only, and only with a row selected.
    if (tangentkod != 46)
        return;
    const int i = List1->listindex();
    if (i < 0)
        return;
    const QString namn = List1->text(i);
    std::unique_ptr<datastore::Databas> db;
    auto rs = timmar(db);
    if (!rs)
        return;
    // The first row whose name matches is deleted. Spara refuses a name that already exists in
    // either kind, so this name appears at most once among the rows saved here.
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (rs->text(QStringLiteral("timtyp")) == namn) {
            if (!rs->radera()) {
                qCWarning(lcOrders) << "Type could not be deleted:" << namn;
                return;
            }
            // The lists lose row i only after the table row is gone; a failed delete leaves both
            // as they were.
            List2->ta_bort(i);
            List1->ta_bort(i);
            List3->ta_bort(i);
            return;
        }
    }
}

void Form8::Command1_Click()
{
    // With neither kind checked, typtb is empty: the row is stored without a typtb and goes into
    // neither list of the order window.
    const QString typtb = Option1->isChecked()   ? QStringLiteral("1")
                          : Option2->isChecked() ? QStringLiteral("2")
                                                 : QString();
    const QString namn = Text1->text();
    const QString pris = formatera_pris(Text2->text());
    const QString enhet = Text3->text();
    // A type without a name could be neither chosen nor deleted.
    if (namn.isEmpty())
        return;
    // The unit field holds three characters; a longer unit would be refused by the database unseen.
    if (enhet.size() > kEnhetsbredd) {
        platform::dialoger().msgbox(QStringLiteral("Enheten får vara högst 3 tecken!"));
        return;
    }

    std::unique_ptr<datastore::Databas> db;
    auto rs = timmar(db);
    if (!rs)
        return;
    // The name is checked against every row, of both kinds.
    if (rs->find_first(QStringLiteral("timtyp"), namn)) {
        platform::dialoger().msgbox(QStringLiteral("Typen finns redan!"));
        return;
    }
    // The row is stored whole or not at all, and only a stored type goes into the order window's lists.
    bool passar = rs->add_new() && rs->satt(QStringLiteral("timtyp"), namn);
    const std::pair<const char*, QString> falt[] = {{"timpris", pris}, {"typtb", typtb}, {"enhet", enhet}};
    // Empty values are skipped and leave that field unset. The price is the formatted text, or the
    // typed text when it is no number.
    for (const auto& [f, varde] : falt) {
        if (passar && !varde.isEmpty())
            passar = rs->satt(QString::fromLatin1(f), varde);
    }
    if (!passar) {
        qCInfo(lcOrders) << "Type refused, a value does not fit:" << namn << pris << enhet;
        return;
    }
    if (!rs->update()) {
        qCWarning(lcOrders) << "Type could not be stored:" << namn;
        return;
    }

    Form7& f7 = forms().form7();
    // The order window gets the same formatted price that was stored.
    if (typtb == QLatin1String("1"))
        f7.lagg_till_timtyp({namn, pris, enhet});
    else if (typtb == QLatin1String("2"))
        f7.lagg_till_biltyp({namn, pris, enhet});
}

void Form8::Command2_Click()
{
    // The marker file newborn.zz1 lies in the data folder.
    const QString markor = datastore::datafil(QStringLiteral("newborn.zz1"));
    // The marker is removed only when the import returns true; otherwise it stays, and the next
    // Avsluta offers the import again.
    if (platform::fil_finns(markor) && pricelists::visa_prislisteimport()) {
        if (!QFile::remove(markor))
            qCWarning(lcOrders) << "Marker could not be deleted:" << markor;
    }
    forms().ladda_ur(this);
}

void Form8::closeEvent(QCloseEvent* e)
{
    // The close itself is refused, and the window is unloaded by Command2_Click through ladda_ur,
    // the same path as the Avsluta button, with its marker check.
    e->ignore();
    Command2_Click();
}

} // namespace orders
