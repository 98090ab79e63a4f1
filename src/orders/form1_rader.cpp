// The material window's lines: the line display, the edits of quantity, prices and discount, the
// hand-typed lines, the deletes, and the questions that take a change to table fakt.

#include "orders/form1.h"

#include "app/forms.h"
#include "orders/summor.h"
#include "common/moms.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "common/text.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/prisfaktor.h"
#include "orders/form1_regler.h"
#include "orders/form7.h"
#include "orders/orderbild.h"
#include "platform/dialoger.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "platform/tangenter.h"

namespace orders
{

namespace
{

using platform::kDelete;
using platform::kEnter;
using platform::kF3;
using platform::kF9;

using common::Belopp;

// The widths of fakt.rabatt and fakt.fantal.
constexpr int kRabattbredd = 6;
constexpr int kAntalsbredd = 10;

// The line display reads pris.cfg afresh each time and takes its last value.
double prisfaktor_for_radvisning()
{
    const auto faktor = datastore::las_sista_prisfaktor();
    if (!faktor) {
        qCWarning(lcOrders) << "pris.cfg is missing or holds no number; the factor"
                            << datastore::standard_prisfaktor << "is used";
        return datastore::standard_prisfaktor;
    }
    return *faktor;
}

// A computed amount, or a text kept as the line holds it.
QString visa(const std::optional<Belopp>& belopp, const QString& text)
{
    // A computed amount is shown with format_belopp_nil. Without one, the line's own text is
    // formatted as money if it reads as an amount, and shown unchanged otherwise.
    return belopp ? common::format_belopp_nil(*belopp) : formatera_pengatext(text);
}

std::unique_ptr<datastore::Recordset> oppna_fakt(std::unique_ptr<datastore::Databas>& db)
{
    // The database goes back through db so that it outlives the recordset: callers declare db
    // first, so the recordset, declared after it, is destroyed first. Either open failing gives a
    // null recordset and a warning.
    db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    auto rs = db ? db->oppna_tabell(QStringLiteral("fakt")) : nullptr;
    if (!rs)
        qCWarning(lcOrders) << "Table fakt of faktura.mdb cannot be read; the stored line is left as it is";
    return rs;
}

bool har_id(const datastore::Recordset& rs, qint64 id)
{
    // A record with no idx, or with a null one, never matches.
    const auto v = rs.varde(QStringLiteral("idx"));
    return v && !v->isNull() && v->toLongLong() == id;
}

qint64 id_av(const QString& idx)
{
    // Only the leading number of the idx text counts, so "42" gives 42.
    return qint64(common::prefix_varde(idx));
}

platform::Svar fraga(const char* text, const char* titel, platform::Ikon ikon)
{
    // A Ja/Nej box with the given icon; every caller goes on only when the answer is Ja.
    return platform::dialoger().msgbox(QString::fromUtf8(text), QString::fromUtf8(titel),
                                       platform::Knappar::JaNej, ikon, 1);
}

} // namespace

void Form1::List1_Click()
{
    // An index outside the lines, such as -1 when nothing is selected, leaves every box as it is.
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    // m_valjer is raised while the boxes are filled and restored to its earlier value at the end,
    // so a nested call from List5_Click or List2_Click leaves it as its caller had it.
    const bool forra = m_valjer;
    m_valjer = true;

    // 1.
    const double faktor = prisfaktor_for_radvisning();
    const Materialrad rad = materialrad(i);

    // 2.
    Text_RSK->setText(rad.fartnr);
    // The article number goes to the search box, and the same row is selected in every list.
    valj_i_alla_listor(i);

    // 3.
    const bool med_rabatterat = common::prefix_varde(rad.inpris_rab) != 0;
    Label_inpris_rab->setVisible(med_rabatterat);
    Text10->setVisible(med_rabatterat);
    const bool med_inpris = common::prefix_varde(rad.inpris) != 0;
    Label_inpris->setVisible(med_inpris);
    Text3->setVisible(med_inpris);

    // 4.
    Text9->setText(rad.rabatt);
    Text1->setText(rad.kalla);
    Text2->setText(rad.fbeskr);
    // An empty quantity is shown as 1, so the quantity read back from Text8 below is never empty.
    Text8->setText(rad.fantal.isEmpty() ? QStringLiteral("1") : rad.fantal);
    Label10->setText(rad.typ);

    // 5. The purchase boxes show the whole quantity's amount, a part of a unit (2,5) included.
    const QString antal = Text8->text();
    // fullt_varde accepts only a text that is a number as a whole. With "2,5" the purchase boxes
    // show 2.5 times the unit price, but a text such as "2 st" leaves them at the unit price and
    // changes the label.
    const auto q = common::fullt_varde(antal);
    std::optional<Belopp> inkop;
    std::optional<Belopp> inkop_rab;
    if (q) {
        Label_inpris->setText(QStringLiteral("Pris in ") + antal + QStringLiteral(" St"));
        inkop = ganger(Belopp::fran_text_eller_noll(rad.inpris), antal);
        inkop_rab = ganger(Belopp::fran_text_eller_noll(rad.inpris_rab), antal);
    } else {
        Label_inpris->setText(QStringLiteral("Pris In ej ab"));
    }
    // b is the purchase amount for the whole quantity when that could be computed, and the unit
    // purchase price otherwise.
    const Belopp b = inkop ? *inkop : Belopp::fran_text_eller_noll(rad.inpris);

    // 6.
    const bool total = q && *q > 1;
    Label_utpris->setText(total ? QStringLiteral("Ut Ex Moms Total") : QStringLiteral("Ut Ex Moms"));
    Label_utpris_moms->setText(total ? QStringLiteral("Ut Ink Moms Total") : QStringLiteral("Ut Ink Moms"));

    // 7. and 8.
    const double r = (100 - common::prefix_varde(rad.rabatt)) / 100;
    const auto eget = Belopp::fran_text(rad.fpris);
    // A positive fpris is multiplied by the line's quantity. Without one, b is marked up by the
    // price factor taken as a percent, so b 200 with factor 130 gives 260. For example, fpris 100,
    // quantity 2 and discount 10 give a grund of 200 and an ut of 180.
    const Belopp grund = eget && *eget > Belopp{} ? ganger(*eget, rad.fantal) : ganger(b, faktor / 100);
    const Belopp ut = ganger(grund, r);
    // The price with VAT and the VAT itself come from grund before r is applied, so all three
    // boxes carry the same discount.
    const Belopp ut_moms = ganger(grund.multiplicera(common::med_moms), r);
    const Belopp moms = ganger(grund.multiplicera(common::momssats), r);

    // 9.
    Text3->setText(visa(inkop, rad.inpris));
    Text10->setText(visa(inkop_rab, rad.inpris_rab));
    Text5->setText(common::format_belopp(ut));
    Text4->setText(common::format_belopp_nil(ut_moms));
    Text6->setText(common::format_belopp_nil(moms));
    // Both change flags are cleared once the boxes are filled, so Enter in the price box or the
    // purchase box stores nothing until the flag is set again.
    m_text5_andrad = false;
    m_text3_andrad = false;
    m_valjer = forra;
}

void Form1::List1_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    const int i = List1->listindex();
    // Enter copies the selected row's List1 text into the search box.
    if (i >= 0 && i < antal_materialrader())
        Text_RSK->setText(List1->text(i));
}

void Form1::List1_KeyDown(int& keyCode, int)
{
    if (keyCode == kDelete)
        radera_vald_rad();
}

void Form1::List5_Click()
{
    const int i = List5->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    // A click in the quantity list selects that row in every list and shows it as a click in List1
    // would.
    valj_i_alla_listor(i);
    List1_Click();
}

void Form1::List5_KeyDown(int& keyCode, int)
{
    if (keyCode == kDelete)
        radera_vald_rad();
}

void Form1::List2_Click()
{
    const int i = List2->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    valj_i_alla_listor(i);
    List1_Click();
    // The quantity box is set again from List5 after the display has filled it.
    Text8->setText(List5->text(i));
}

// On an invoiced order every key in the description list is refused, arrows included.
void Form1::List2_KeyDown(int& keyCode, int)
{
    if (forms().form7().ar_fakturerad()) {
        // Setting keyCode to 0 swallows the key, so the list neither moves nor deletes anything.
        keyCode = 0;
        forms().form7().varna_fakturerad();
        return;
    }
    if (keyCode == kDelete) {
        keyCode = 0;
        radera_vald_rad();
    } else if (keyCode == kF3) {
        keyCode = 0;
        kopiera_till_urklipp(true, true);
    }
}

// Typed characters that have no key code of their own ("å", ",") meet the same refusal.
void Form1::List2_KeyPress(int& keyAscii)
{
    if (!forms().form7().ar_fakturerad())
        return;
    keyAscii = 0;
    forms().form7().varna_fakturerad();
}

void Form1::radera_vald_rad()
{
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    // The database question is asked only for a stored line, and the line leaves the window
    // whatever the answer.
    if (ar_lagrad(List8->text(i)))
        radera_materialrad();
    ta_bort_materialrad(i);
}

void Form1::Text8_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    const int i = List1->listindex();
    // A row whose List5 quantity is empty is not edited.
    if (List5->text(i).isEmpty())
        return;
    // The changed line is first tried against the whole order. A refusal leaves the lists and
    // table fakt as they were, and the box keeps the typed text.
    Materialrad ny = materialrad(i);
    ny.fantal = Text8->text();
    if (!godtar_materialrad(i, ny))
        return;
    List5->satt_text(i, Text8->text());
    // The line is shown again so that its amounts follow the new quantity; this also clears both
    // change flags.
    List1_Click();
    if (ar_lagrad(List8->text(i)))
        uppdatera_antal();
}

void Form1::formatera_prisrutor()
{
    for (platform::Textruta* t : {Text4, Text5, Text6})
        t->setText(formatera_pengatext(t->text()));
}

// The box shows the line's amount, quantity and discount applied; what the user types there becomes the
// unit price as it stands. A box the user has not changed changes nothing, or every Enter would multiply
// the price once more.
void Form1::Text5_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    // Formatting comes first, so the boxes are tidied even when Enter is then ignored, and the
    // price read below is the formatted text.
    formatera_prisrutor();
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader() || !m_text5_andrad)
        return;
    const QString pris = Text5->text();
    // An emptied box is no price here: the stored line's price could not be emptied beside it.
    const Beloppsfel fel = common::trimma(pris).isEmpty() ? Beloppsfel::IngetTal : prova_pris(pris);
    if (fel != Beloppsfel::Inget) {
        platform::dialoger().msgbox(beloppsmeddelande(fel, pris));
        return;
    }
    Materialrad ny = materialrad(i);
    ny.fpris = pris;
    if (!godtar_materialrad(i, ny))
        return;
    // List7 holds the unit price. Clearing the change flag means a second Enter stores nothing.
    List7->satt_text(i, pris);
    m_text5_andrad = false;
    // A stored line may take the new price into table fakt too, after a question.
    if (ar_lagrad(List8->text(i)))
        uppdatera_apris();
}

void Form1::Text5_KeyDown(int& keyCode, int)
{
    if (keyCode != kF9)
        return;
    keyCode = 0;
    // F9 in the price box adds a hand-typed line, and its discount is asked when Option1 is
    // ticked.
    lagg_till_handskriven_rad(true);
}

void Form1::Text5_LostFocus()
{
    formatera_prisrutor();
}

void Form1::Text9_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    // A negative discount raises the amount.
    Materialrad ny = materialrad(i);
    ny.rabatt = Text9->text();
    // The discount is kept only in the window; unlike the quantity and the price, it is never
    // offered to table fakt.
    if (godtar_materialrad(i, ny))
        List9->satt_text(i, Text9->text());
}

// Like the price box: the box shows the purchase price of the whole quantity, and what the user types
// there becomes the unit purchase price.
void Form1::Text3_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader() || !m_text3_andrad)
        return;
    // The whole text must be a number. A refused value is only logged, with no message to the
    // user, and the box keeps it.
    if (!common::fullt_varde(Text3->text())) {
        qCInfo(lcOrders) << "A purchase price that is no number was not taken:" << Text3->text();
        return;
    }
    Materialrad ny = materialrad(i);
    ny.inpris = Text3->text();
    if (!godtar_materialrad(i, ny))
        return;
    // List3 holds the purchase price, and table fakt is left unchanged.
    List3->satt_text(i, Text3->text());
    m_text3_andrad = false;
}

void Form1::Text2_KeyDown(int& keyCode, int)
{
    if (keyCode == kDelete) {
        keyCode = 0;
        Text_RSK->clear();
        Text2->clear();
        Text1->clear();
    } else if (keyCode == kF9) {
        keyCode = 0;
        // F9 in the description box adds a hand-typed line whose discount is always 0.
        lagg_till_handskriven_rad(false);
    }
}

void Form1::lagg_till_handskriven_rad(bool fran_prisrutan)
{
    formatera_prisrutor();
    Form7& order = forms().form7();
    // Only the description box's F9 checks for an invoiced order.
    if (!fran_prisrutan && order.ar_fakturerad()) {
        order.varna_fakturerad();
        return;
    }
    platform::Dialoger& d = platform::dialoger();
    // The price is checked as Enter checks it, before any question.
    if (const Beloppsfel fel = prova_pris(Text5->text()); fel != Beloppsfel::Inget) {
        d.msgbox(beloppsmeddelande(fel, Text5->text()));
        return;
    }
    // The discount and the quantity are asked again until they fit their fields, rabatt and fantal.
    QString rabatt = QStringLiteral("0");
    if (fran_prisrutan && Option1->isChecked()) {
        do {
            rabatt = d.inmatning(QStringLiteral("Skriv in  % rabatt du vill ge på denna artikel"),
                                 QStringLiteral("Artikel-Rabatt"), QStringLiteral("0"));
        } while (rabatt.size() > kRabattbredd);
    }
    QString enhet;
    // The unit must be exactly three characters long, with "STK" offered.
    do {
        enhet = d.inmatning(QStringLiteral("Skriv in den enhetstyp som du vill använda dig av 3 tecken"),
                            QStringLiteral("Enhet"), QStringLiteral("STK"));
    } while (enhet.size() != 3);
    QString antal;
    do {
        antal = d.inmatning(QStringLiteral("Skriv in antal ") + enhet +
                                QStringLiteral(", eller tryck enter för 1 ") + enhet,
                            QStringLiteral("Antal"), QStringLiteral("1"));
    } while (antal.isEmpty() || antal.size() > kAntalsbredd);

    // The line goes in whole once every question is answered: the timer reads the lists meanwhile.
    Materialrad rad;
    // An article number shorter than two characters becomes seven blanks.
    rad.fartnr = Text_RSK->text().size() >= 2 ? Text_RSK->text() : QString(7, u' ');
    rad.fbeskr = Text2->text();
    // Both purchase prices are zero, so the display shows neither purchase box for this line.
    rad.inpris = QStringLiteral("0");
    rad.kalla = QStringLiteral("RPris");
    rad.fantal = antal;
    rad.typ = enhet;
    rad.fpris = Text5->text();
    rad.idx = QStringLiteral("0");
    rad.rabatt = rabatt;
    rad.inpris_rab = QStringLiteral("0,00");
    rad.flik = QStringLiteral("?");
    // Index -1 makes godtar_materialrad test the order with this line appended.
    if (godtar_materialrad(-1, rad))
        lagg_till_materialrad(rad);
}

bool Form1::godtar_materialrad(int i, const Materialrad& rad)
{
    // The order is copied, so the trial change never touches the window's order. An index past the
    // last line tests the order unchanged.
    Orderbild order = forms().form7().orderbild();
    if (i < 0)
        order.materialrader.append(rad);
    else if (i < order.materialrader.size())
        order.materialrader[i] = rad;
    const Beloppsfel fel = prova_orderbelopp(order);
    if (fel == Beloppsfel::Inget)
        return true;
    qCInfo(lcOrders) << "A material line was refused, the order's amount would be too large:" << rad.fantal
                     << rad.fpris << rad.inpris << rad.rabatt;
    platform::dialoger().msgbox(beloppsmeddelande(fel));
    return false;
}

void Form1::uppdatera_antal()
{
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    // Nothing is written unless the answer is Ja.
    if (fraga(" Vill du även uppdatera artikel databasen?", "Avsluta Vexmora", platform::Ikon::Fraga) !=
        platform::Svar::Ja)
        return;
    const qint64 id = id_av(List8->text(i));
    const QString antal = List5->text(i);
    std::unique_ptr<datastore::Databas> db;
    // A table that cannot be read, or that holds no records, ends the update here.
    const auto rs = oppna_fakt(db);
    if (!rs || rs->tom())
        return;
    // The walk runs from the last record back and sets fantal on every record whose idx matches,
    // logging each one that fails.
    for (rs->move_last(); !rs->bof(); rs->move_previous()) {
        if (!har_id(*rs, id))
            continue;
        if (!rs->edit() || !rs->satt(QStringLiteral("fantal"), antal) || !rs->update())
            qCWarning(lcOrders) << "The quantity" << antal << "of the stored line" << id << "was not stored";
    }
}

void Form1::uppdatera_apris()
{
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    if (fraga(" Vill du även uppdatera A Pris Ex Moms i databasen?", "Avsluta Vexmora",
              platform::Ikon::Fraga) != platform::Svar::Ja)
        return;
    const qint64 id = id_av(List8->text(i));
    const QString pris = List7->text(i);
    std::unique_ptr<datastore::Databas> db;
    const auto rs = oppna_fakt(db);
    if (!rs || rs->tom())
        return;
    // The walk runs from the last record back, so only the latest record with this idx takes the
    // price.
    for (rs->move_last(); !rs->bof(); rs->move_previous()) {
        if (!har_id(*rs, id))
            continue;
        if (!rs->edit() || !rs->satt(QStringLiteral("fpris"), pris) || !rs->update())
            qCWarning(lcOrders) << "The price" << pris << "of the stored line" << id << "was not stored";
        return;
    }
}

void Form1::radera_materialrad()
{
    const int i = List1->listindex();
    if (i < 0 || i >= antal_materialrader())
        return;
    if (fraga(" Är du säker på att du även vill radera artikeln i Databasen?", "Radera Artikel",
              platform::Ikon::Kritisk) != platform::Svar::Ja)
        return;
    const qint64 id = id_av(List8->text(i));
    std::unique_ptr<datastore::Databas> db;
    const auto rs = oppna_fakt(db);
    if (!rs || rs->tom())
        return;
    // The walk runs from the first record, and the first match is deleted before the walk stops.
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (!har_id(*rs, id))
            continue;
        if (!rs->radera())
            qCWarning(lcOrders) << "The stored line" << id << "could not be deleted";
        return;
    }
}

} // namespace orders
