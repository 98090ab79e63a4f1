/*
 * Records payments received against the invoices stored in table FAKTURA of faktura.mdb. On
 * opening, the window fills the due date and amount boxes for the order shown in the order window.
 * It also lists every numbered invoice row that is not yet paid; "uppdatera" replaces that list
 * with the rows due before a cut-off day. Pressing Enter in the list or in the number box shows
 * the stored amounts and dates of that invoice, loads its order into the order window and works
 * out the difference. "Spara" writes the amount received onto every row of that invoice. Each
 * action opens faktura.mdb anew and releases it when it returns; no database is held between
 * actions.
 */
#include "invoicing/form11.h"

#include "platform/centrera.h"
#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "invoicing/orderfonster.h"
#include "orders/orderrader.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

namespace invoicing
{

namespace
{

const QString kFaktura = QStringLiteral("FAKTURA");

std::unique_ptr<datastore::Recordset> fakturarader(std::unique_ptr<datastore::Databas>& db)
{
    // The database is handed back through `db`, so the caller holds it for as long as it uses the
    // returned rows, and both are released when the caller's scope ends.
    db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    auto rs = db ? db->oppna_tabell(kFaktura) : nullptr;
    if (!rs)
        qCWarning(lcInvoicing) << "The invoices cannot be read from faktura.mdb";
    return rs;
}

// An invoice number is a number above 0; rows of orders never invoiced hold "0" or a blank.
bool ar_fakturanummer(const QString& fnr)
{
    const auto v = common::fullt_varde(fnr);
    // "0" gives 0 and fails the test. A blank gives no value and fails too.
    return v && *v > 0;
}

// Paid: an amount of 1 or more received. A number past the range of amounts ("1e308") is no amount.
bool ar_betald(const QString& bet_in)
{
    const auto v = common::Belopp::fran_text(bet_in);
    // "0,50" is below one krona and counts as unpaid. "1" and above count as paid.
    return v && *v >= common::Belopp::fran_kronor(1);
}

// The calendar of the overdue list's cut-off: the years that a stored date can hold.
const QDate forsta_dagen = QDate(100, 1, 1);
const QDate sista_dagen = QDate(9999, 12, 31);

// The invoice number of a row as the key of a lookup; "" for a row without one, which no key matches.
QString nyckel(const datastore::Recordset& rs)
{
    if (rs.ar_null(QStringLiteral("fnr")))
        return {};
    // The number is trimmed, so " 1045" and "1045" give the same key. Callers never look up an
    // empty number, so rows with a null fnr are never shown or written.
    return orders::trimma(rs.text(QStringLiteral("fnr")));
}

} // namespace

Form11::Form11(Orderfonster& orderfonster) : m_orderfonster(orderfonster)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Inkommet belopp för faktura"));
    platform::gor_till_smafonster(*this);

    auto etikett = [this](const char* namn, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(namn));
        return l;
    };
    auto ruta = [this](const char* namn) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromUtf8(namn));
        return t;
    };
    auto knapp = [this](const char* namn, const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromUtf8(namn));
        return k;
    };

    Label2 = etikett("Label2", "Visa fakturur förfallna mer än");
    Text8 = ruta("Text8");
    Text8->setFixedWidth(50);
    Label3 = etikett("Label3", "dagar");
    Command3 = knapp("Command3", "uppdatera");
    Label4 = etikett("Label4", "Fakturanummer");
    Label5 = etikett("Label5", "Adress");
    Combo1 = new platform::Kombo(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // A fixed pitch keeps the numbers, dates and addresses of the entries in columns.
    Combo1->setFont(QFont(QStringLiteral("Courier New"), 10));
    Combo1->setMinimumContentsLength(60);
    Label6 = etikett("Label6", "Sista betalningsdag");
    Text1 = ruta("Text1");
    Label7 = etikett("Label7", "Faktura-nummer");
    Text2 = ruta("Text2");
    Label8 = etikett("Label8", "Fakturadatum");
    Label1 = etikett("Label1", "");
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label9 = etikett("Label9", "Fakturerat belopp ex moms");
    Text4 = ruta("Text4");
    Label10 = etikett("Label10", "fakturerat belopp");
    Text3 = ruta("Text3");
    Label11 = etikett("Label11", "Faktured Moms");
    Text5 = ruta("Text5");
    Label12 = etikett("Label12", "Inkommet belopp");
    Text6 = ruta("Text6");
    Label13 = etikett("Label13", "Diff");
    Text7 = ruta("Text7");
    Command1 = knapp("Command1", "&Spara");
    Command2 = knapp("Command2", "&Avsluta");

    auto* layout = new QGridLayout(this);
    auto* dagar = new QHBoxLayout;
    dagar->addWidget(Label2);
    dagar->addWidget(Text8);
    dagar->addWidget(Label3);
    dagar->addWidget(Command3);
    dagar->addStretch(1);
    // Row 0 holds the days filter and row 1 the list headings. The pairs in `vanster` fill rows
    // 3–7 in columns 0–1, `hoger` fills rows 3–5 in columns 2–3, and the buttons take row 8.
    layout->addLayout(dagar, 0, 0, 1, 4);
    auto* rubriker = new QHBoxLayout;
    rubriker->addWidget(Label4);
    rubriker->addSpacing(60);
    rubriker->addWidget(Label5);
    rubriker->addStretch(1);
    layout->addLayout(rubriker, 1, 0, 1, 4);
    layout->addWidget(Combo1, 2, 0, 1, 4);
    const std::pair<QWidget*, QWidget*> vanster[] = {
        {Label7, Text2}, {Label6, Text1}, {Label8, Label1}, {Label12, Text6}, {Label13, Text7}};
    const std::pair<QWidget*, QWidget*> hoger[] = {{Label9, Text4}, {Label11, Text5}, {Label10, Text3}};
    int rad = 3;
    for (const auto& [l, f] : vanster) {
        layout->addWidget(l, rad, 0);
        layout->addWidget(f, rad, 1);
        ++rad;
    }
    rad = 3;
    for (const auto& [l, f] : hoger) {
        layout->addWidget(l, rad, 2);
        layout->addWidget(f, rad, 3);
        ++rad;
    }
    auto* knappar = new QHBoxLayout;
    knappar->addStretch(1);
    knappar->addWidget(Command1);
    knappar->addWidget(Command2);
    layout->addLayout(knappar, 8, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    resize(640, 300);
    platform::centrera(*this);

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Combo1->handelser.tangent = [this](int& k) { Combo1_KeyPress(k); };
    Text2->handelser.tangent = [this](int& k) { Text2_KeyPress(k); };

    Form_Load();
}

void Form11::lagg_till_post(const QString& fnr, const QString& forfallodag, const QString& adress)
{
    // Each entry's display text is the number, the due date and the address, separated by spaces.
    const int i = Combo1->lagg_till(fnr + u' ' + forfallodag + u' ' + adress);
    // The invoice number is also kept as item data, so Combo1_KeyPress rebuilds the lookup key
    // from it instead of parsing the display text: "1045" is stored as 1045 and read back as
    // "1045".
    Combo1->satt_itemdata(i, qint64(common::fullt_varde_eller_noll(fnr)));
}

void Form11::fyll_ordern_pa_skarmen()
{
    std::unique_ptr<datastore::Databas> db;
    const auto rs = fakturarader(db);
    if (!rs)
        return;
    const QString ordernummer = m_orderfonster.ordernummer();
    // Every row of the order overwrites the two boxes, so the last matching row in table order
    // wins. The comparison with the order number is exact, with no trimming.
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (rs->text(QStringLiteral("ordernummer")) != ordernummer)
            continue;
        Text1->setText(rs->text(QStringLiteral("s_bet_dat")));
        Text3->setText(rs->text(QStringLiteral("fakt_bet")));
    }
}

void Form11::Form_Load()
{
    fyll_ordern_pa_skarmen();
    std::unique_ptr<datastore::Databas> db;
    const auto rs = fakturarader(db);
    if (!rs)
        return;
    // Each row that passes the test adds its own entry, so an invoice spread over several unpaid
    // rows appears once per row.
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        const QString fnr = rs->text(QStringLiteral("fnr"));
        if (!ar_fakturanummer(fnr) || ar_betald(rs->text(QStringLiteral("bet_in"))))
            continue;
        lagg_till_post(fnr, rs->text(QStringLiteral("s_bet_dat")), rs->text(QStringLiteral("arbetsadress")));
    }
}

// The invoices due before today less the days of Text8, paid or not.
void Form11::Command3_Click()
{
    // Whole days: a due date lies before today - 30,5 exactly when it lies before today - 30.
    const double dagar = std::floor(common::prefix_varde(Text8->text()));
    // A number of days that puts the cut-off outside the calendar is refused; the list stays.
    const double storst = double(forsta_dagen.daysTo(sista_dagen));
    // The fabs bound keeps the value passed to qint64 inside that type's range. For example,
    // "1e300" fails the test and gives an invalid date instead of an overflowing cast. "30" gives
    // today minus 30 days, and "-10" gives a cut-off ten days ahead.
    const QDate grans = std::fabs(dagar) <= storst ? common::idag().addDays(-qint64(dagar)) : QDate();
    if (!grans.isValid() || grans < forsta_dagen || grans > sista_dagen) {
        qCInfo(lcInvoicing) << "Days for the overdue list out of range:" << Text8->text();
        platform::dialoger().msgbox(QStringLiteral("Antalet dagar är för stort."));
        return;
    }
    // The list is cleared only after the days pass the check, so a refused value leaves the
    // previous list in place.
    Combo1->rensa();
    fyll_ordern_pa_skarmen();
    std::unique_ptr<datastore::Databas> db;
    const auto rs = fakturarader(db);
    if (!rs)
        return;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        const QString fnr = rs->text(QStringLiteral("fnr"));
        if (!ar_fakturanummer(fnr))
            continue;
        const QString forfallodag = rs->text(QStringLiteral("s_bet_dat"));
        const auto datum = common::las_datum(forfallodag);
        // Rows whose due date cannot be read are left out, as are rows due on or after the
        // cut-off.
        if (!datum || *datum >= grans)
            continue;
        lagg_till_post(fnr, forfallodag, rs->text(QStringLiteral("arbetsadress")));
    }
}

void Form11::visa_faktura(const QString& nummer)
{
    std::optional<QString> ordernummer;
    std::unique_ptr<datastore::Databas> db;
    // An empty number opens nothing. The boxes keep their contents and only the difference is
    // worked out again.
    if (const auto rs = nummer.isEmpty() ? nullptr : fakturarader(db)) {
        // Every row carrying the number overwrites the boxes, so the last one read is what shows.
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            if (nyckel(*rs) != nummer)
                continue;
            Text1->setText(rs->text(QStringLiteral("s_bet_dat")));
            Text3->setText(rs->text(QStringLiteral("pris_totplus")));
            Text5->setText(rs->text(QStringLiteral("pris_moms")));
            Text2->setText(rs->text(QStringLiteral("fnr")));
            Text6->setText(rs->text(QStringLiteral("bet_in")));
            Text4->setText(rs->text(QStringLiteral("pris_total")));
            Label1->setText(rs->text(QStringLiteral("fakt_dag")));
            ordernummer = rs->text(QStringLiteral("ordernummer"));
        }
    }
    // faktura.mdb is released before the order window loads the order.
    db.reset();
    // Loading again the order already on screen would throw away its unsaved edits.
    if (ordernummer)
        m_orderfonster.las_order(*ordernummer);
    // Received minus invoiced, with a blank or non-numeric box counted as 0. For example, 1000
    // received against 1250 invoiced gives -250.
    const common::Belopp diff = common::Belopp::fran_text_eller_noll(Text6->text()) -
                                common::Belopp::fran_text_eller_noll(Text3->text());
    Text7->setText(common::tal_text(diff.to_double()));
}

void Form11::Combo1_KeyPress(int& keyAscii)
{
    // Only Enter (13) acts; every other key is left to the list.
    if (keyAscii != 13)
        return;
    const int i = Combo1->listindex();
    // With no entry selected, the index is -1 and the empty number looks nothing up.
    visa_faktura(i < 0 ? QString() : QString::number(Combo1->itemdata(i)));
}

void Form11::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    visa_faktura(orders::trimma(Text2->text()));
}

// Stores the amount received on every row of the invoice. An empty box stores "0", so that a payment
// entered by mistake can be cleared.
void Form11::Command1_Click()
{
    const QString nummer = orders::trimma(Text2->text());
    if (nummer.isEmpty())
        return;
    // Only a blank box becomes "0"; any other text is stored exactly as typed, untrimmed.
    const QString belopp = orders::trimma(Text6->text()).isEmpty() ? QStringLiteral("0") : Text6->text();
    // A number that is no amount would count as paid; one longer than the field would not be stored.
    if (common::ar_tal(belopp) && !common::Belopp::fran_text(belopp)) {
        platform::dialoger().msgbox(QStringLiteral("Inkommet belopp är för stort."));
        return;
    }
    std::unique_ptr<datastore::Databas> db;
    const auto rs = fakturarader(db);
    if (!rs)
        return;
    // The length limit comes from the table's own definition of bet_in. A size of 10 refuses
    // "12345678901", which is 11 characters. A size of 0 sets no limit.
    for (const datastore::Faltdef& falt : db->falt(kFaktura)) {
        if (falt.namn.compare(QLatin1String("bet_in"), Qt::CaseInsensitive) == 0 && falt.storlek > 0 &&
            belopp.size() > falt.storlek) {
            platform::dialoger().msgbox(
                QStringLiteral("Inkommet belopp får ha högst %1 tecken.").arg(falt.storlek));
            return;
        }
    }
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (nyckel(*rs) != nummer)
            continue;
        // A row that fails to store is logged and the loop goes on with the remaining rows. The
        // user is not told.
        if (!rs->edit() || !rs->satt(QStringLiteral("bet_in"), belopp) || !rs->update())
            qCWarning(lcInvoicing) << "The amount received could not be stored on invoice" << nummer;
    }
}

void Form11::Command2_Click()
{
    // The window is unloaded through the shared form registry rather than just hidden.
    forms().ladda_ur(this);
}

} // namespace invoicing
