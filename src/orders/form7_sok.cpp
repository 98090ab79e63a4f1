// The order window's searches: orders by state, work address and invoice number into the order pick list,
// customers by name into the customer pick list, customer lookups by number and by picked name, the checks
// run when the work address or the customer name is left, and the door codes of a work address.

#include "orders/form7.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/posthjalp.h"
#include "orders/databasfel.h"
#include "orders/sok.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/tangenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace orders
{

using platform::Timglas;

namespace
{

using platform::kEnter;
using platform::kF2;

using datastore::Databas;

using datastore::Jamforelse;
using datastore::Radtexter;
using datastore::Urval;

// The rows a search found, or why it found none.
struct Traffar {
    // nullopt when the database or the table cannot be read, which a search takes as "nothing found".
    std::optional<std::vector<Radtexter>> rader;
    // Another computer holds the database: the user has been told, and the search changes nothing on
    // screen, so that it can be tried again. The rows may well be there.
    bool upptagen = false;
};

// The fields of the rows of a table of faktura.mdb that a search takes, read in one step in the order the
// rows were added.
Traffar las_traffar(const QString& tabell, const QStringList& falt, const std::optional<Urval>& urval)
{
    datastore::nollstall_fel();
    const auto db = Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    Traffar t{db ? db->las_texter(tabell, falt, urval) : std::nullopt};
    if (!t.rader) {
        qCInfo(lcOrders) << "Search: table" << tabell << "of faktura.mdb cannot be read";
        t.upptagen = meddela_upptagen(datastore::senaste_fel(), QStringLiteral("Sökningen kunde inte göras"),
                                      orderdatabasen());
    }
    return t;
}

enum class Sokning { Traff, Ingen, Upptagen };

// The hits of an order search: one item each in the three parallel lists, added in one step. Adding never
// chooses an entry: Enter would then load an order the user never picked. `fore` runs once the rows are
// read, before they are added; nothing runs when the database was busy.
Sokning lagg_till_orderval(Form7& f, const std::optional<Urval>& urval,
                           const std::function<void()>& fore = {})
{
    const auto t = las_traffar(
        QStringLiteral("FAKTURA"),
        {QStringLiteral("arbetsadress"), QStringLiteral("ordernummer"), QStringLiteral("beskrivning")},
        urval);
    if (t.upptagen)
        return Sokning::Upptagen;
    if (fore)
        fore();
    const auto& rader = t.rader;
    if (!rader || rader->empty())
        return Sokning::Ingen;
    QStringList adresser, nummer, beskrivningar;
    for (const Radtexter& rad : *rader) {
        adresser << eller_blank(rad[0]);
        nummer << eller_blank(rad[1]);
        beskrivningar << eller_blank(rad[2]);
    }
    f.Combo2->lagg_till_alla(adresser);
    f.Combo3->lagg_till_alla(nummer);
    f.List22->lagg_till_alla(beskrivningar);
    return Sokning::Traff;
}

// Customer names into the customer pick list, emptied first, in one step at their sorted places. False,
// with the list as it was, when the database was busy.
bool fyll_kundval(Form7& f, const std::optional<Urval>& urval)
{
    const auto t = las_traffar(QStringLiteral("kund"), {QStringLiteral("debiteras")}, urval);
    if (t.upptagen)
        return false;
    f.Combo1->rensa();
    const auto& rader = t.rader;
    if (!rader)
        return true;
    QStringList namn;
    namn.reserve(qsizetype(rader->size()));
    for (const Radtexter& rad : *rader)
        if (rad[0])
            namn << *rad[0];
    f.Combo1->lagg_till_alla(namn);
    return true;
}

void visa_vald_lista(platform::Kombo* lista)
{
    lista->show();
    lista->raise();
}

// A pick list lies over its box; when it goes away with the focus in it, the focus goes back to the box.
void dolj_vald_lista(platform::Kombo* lista, QWidget* rutan_under)
{
    const QWidget* fokus = QApplication::focusWidget();
    const bool hade_fokus = fokus && (fokus == lista || lista->isAncestorOf(fokus));
    lista->hide();
    if (hade_fokus)
        rutan_under->setFocus();
}

using Kundrad = Form7::Kundrad;

// The customer fields of a kund row that the lookups copy.
const QStringList kKundfalt = {
    QStringLiteral("kundnummer"), QStringLiteral("debiteras"),     QStringLiteral("co"),
    QStringLiteral("debadress"),  QStringLiteral("debpostnummer"), QStringLiteral("debort"),
    QStringLiteral("telefon"),    QStringLiteral("mrabb"),         QStringLiteral("trabb"),
    QStringLiteral("brabb"),      QStringLiteral("villkor")};

// The first kund row whose field holds exactly this value, read before anything on screen changes.
struct Kundsok {
    bool upptagen = false;       // the user was told that another computer holds the database
    std::optional<Kundrad> kund; // nullopt: no such customer (or no table to find one in)
};

Kundsok las_kund(const QString& falt, const QString& varde)
{
    datastore::nollstall_fel();
    const auto db = Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    // A field an older table lacks is left out of the read and empties its box.
    QStringList lasta;
    if (db)
        for (const QString& f : kKundfalt)
            if (db->har_falt(QStringLiteral("kund"), f))
                lasta << f;
    const auto rader =
        db ? db->las_texter(QStringLiteral("kund"), lasta, Urval{falt, varde, Jamforelse::Exakt})
           : std::nullopt;
    Kundsok sok;
    if (!rader) {
        qCInfo(lcOrders) << "Search: table kund of faktura.mdb cannot be read";
        sok.upptagen = meddela_upptagen(datastore::senaste_fel(), QStringLiteral("Kunden kunde inte hämtas"),
                                        orderdatabasen());
        return sok;
    }
    if (!rader->empty()) {
        Kundrad k;
        for (qsizetype i = 0; i < lasta.size(); ++i)
            k.insert(lasta[i], rader->front()[size_t(i)]);
        sok.kund = std::move(k);
    }
    return sok;
}

// Fills the customer boxes from the customer found; "Kund hittades ej" when there is none.
void visa_kund(Form7& f, const Kundsok& sok)
{
    if (sok.kund)
        f.fyll_kundfalt(*sok.kund);
    else
        platform::dialoger().msgbox(QStringLiteral("Kund hittades ej"));
}

} // namespace

void Form7::koppla_sokningar()
{
    Combo2->setToolTip(QStringLiteral("Markera den order du söker ock tryck enter."));
    Combo1->setToolTip(QStringLiteral("Markera den kund du söker och tryck enter."));

    Text4->handelser.tangent = [this](int& k) { Text4_KeyPress(k); };
    Text4->handelser.lamnad = [this] { Text4_LostFocus(); };
    Text6->handelser.tangent = [this](int& k) { Text6_KeyPress(k); };
    Text6->handelser.lamnad = [this] { Text6_LostFocus(); };
    Text15->handelser.tangent = [this](int& k) { Text15_KeyPress(k); };
    Combo1->handelser.tangent = [this](int& k) { Combo1_KeyPress(k); };
    Combo2->klick = [this] { Combo2_Click(); };
    Combo2->handelser.ned = [this](int& k, int skift) { Combo2_KeyDown(k, skift); };
    Combo2->handelser.tangent = [this](int& k) { Combo2_KeyPress(k); };
    // Only what the user types is copied to the work address: the searches and the clear change the
    // combo's text too.
    if (QLineEdit* rad = Combo2->lineEdit())
        connect(rad, &QLineEdit::textEdited, this, [this] { Combo2_Change(); });
}

// --- Orders into the order pick list ---

void Form7::sok_order_efter_tillstand(const QString& tillstand)
{
    Timglas timglas;
    // A state is a single character, so its trimmed match is the plain one.
    const Sokning sok = lagg_till_orderval(*this, Urval{QStringLiteral("ej_klar"), tillstand}, [&] {
        if (tillstand == u"3")
            Combo1->rensa();
    });
    if (sok == Sokning::Upptagen)
        return;
    const bool traff = sok == Sokning::Traff;
    if (traff)
        visa_vald_lista(Combo2);
    timglas.slapp();
    if (traff) {
        Combo2->setFocus();
        return;
    }
    if (tillstand == u"1")
        platform::dialoger().msgbox(QStringLiteral("Det fanns inga pågående order!"));
    else if (tillstand == u"2")
        platform::dialoger().msgbox(
            QStringLiteral("Det fanns inga order som var klara att fakturera/skriva ut!"));
    else if (tillstand == u"3")
        platform::dialoger().msgbox(QStringLiteral("Det fanns inga order som var fakturerade!"));
}

void Form7::ej_klar_Click()
{
    sok_order_efter_tillstand(QStringLiteral("1"));
}

void Form7::klar_Click()
{
    sok_order_efter_tillstand(QStringLiteral("2"));
}

void Form7::skickad_Click()
{
    sok_order_efter_tillstand(QStringLiteral("3"));
}

// Enter in the work address: every order whose address holds the typed text; an empty box finds every
// order that has an address.
void Form7::Text4_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    const Sokning sok = lagg_till_orderval(
        *this, Urval{QStringLiteral("arbetsadress"), Text4->text(), Jamforelse::InnehallerVersalt});
    if (sok == Sokning::Traff) {
        visa_vald_lista(Combo2);
        Combo2->setFocus();
    } else if (sok == Sokning::Ingen)
        platform::dialoger().msgbox(QStringLiteral("Adress ej hittad!"));
}

// Enter in the invoice number: the order that carries it. With no such order the order whose number
// stands in Text2 is loaded again.
void Form7::Text15_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    const QString fnr = trimma(Text15->text());
    // Orders never invoiced carry a blank invoice number: an empty box names no invoice.
    if (!fnr.isEmpty()) {
        const auto t = las_traffar(QStringLiteral("FAKTURA"), {QStringLiteral("ordernummer")},
                                   Urval{QStringLiteral("fnr"), fnr});
        // Busy: the order on screen stays; reloading it would only be refused the same way.
        if (t.upptagen)
            return;
        if (const auto& rader = t.rader)
            for (const Radtexter& rad : *rader)
                if (rad[0])
                    Text2->setText(*rad[0]);
    }
    las_order();
}

void Form7::portk_Click()
{
    const QString adress = Text4->text();
    // The codes are gathered first, so that no table is held open while the boxes are shown.
    QStringList koder;
    const auto t =
        las_traffar(QStringLiteral("FAKTURA"),
                    {QStringLiteral("debdatum"), QStringLiteral("arbetsadress"), QStringLiteral("portkod")},
                    Urval{QStringLiteral("arbetsadress"), adress, Jamforelse::InnehallerVersalt});
    if (t.upptagen)
        return;
    if (const auto& rader = t.rader)
        for (const Radtexter& rad : *rader)
            if (ar_portkod(rad[2]))
                koder << rad[0].value_or(QString()) + u' ' + *rad[1] + u' ' + *rad[2];
    if (koder.isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Det fanns ingen Portkod på angiven adress!"));
        return;
    }
    for (const QString& kod : koder)
        platform::dialoger().msgbox(kod);
}

// --- Picking an order ---

// A selected entry shows its description and number; nothing is loaded until Enter.
void Form7::Combo2_Click()
{
    const int i = Combo2->listindex();
    if (i < 0)
        return;
    Text14->setText(List22->text(i));
    Text2->setText(Combo3->lista(i));
}

void Form7::Combo2_Change()
{
    Text4->setText(Combo2->text());
}

void Form7::Combo2_KeyDown(int& keyCode, int)
{
    if (keyCode != kF2)
        return;
    const int i = Combo2->listindex();
    if (i >= 0)
        Text4->setText(Combo2->lista(i));
}

void Form7::Combo2_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    Text23->setText(Text6->text());
    const int i = Combo2->listindex();
    const QString nummer = i >= 0 ? Combo3->lista(i) : QString();
    // An entry without an order number (or no entry at all) loads nothing and keeps the number on screen,
    // which an empty Text2 would otherwise lose for the order that is there.
    if (trimma(nummer).isEmpty())
        return;
    // The load empties and hides the pick lists once it has the order; when the database is busy the list
    // and the number on screen stay, so that the pick can be made again.
    const QWidget* fokus = QApplication::focusWidget();
    const bool hade_fokus = fokus && (fokus == Combo2 || Combo2->isAncestorOf(fokus));
    const QString fore = Text2->text();
    Text2->setText(nummer);
    if (!las_order()) {
        Text2->setText(fore);
        return;
    }
    if (hade_fokus)
        Text4->setFocus();
}

void Form7::listbort_Click()
{
    Combo1->rensa();
    Combo2->rensa();
    Combo3->rensa();
    List22->rensa();
    dolj_vald_lista(Combo1, Text6);
    dolj_vald_lista(Combo2, Text4);
    Combo3->hide();
}

// --- Customers into the customer pick list ---

void Form7::lista_alla_kunder()
{
    Timglas timglas;
    if (fyll_kundval(*this, std::nullopt))
        visa_vald_lista(Combo1);
}

void Form7::Soka_Click()
{
    lista_alla_kunder();
    Combo1->setFocus();
}

// Enter in the customer name: every customer whose name holds the typed text. The list is shown even when
// it stayed empty; there is no message.
void Form7::Text6_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    if (!fyll_kundval(*this,
                      Urval{QStringLiteral("debiteras"), Text6->text(), Jamforelse::InnehallerVersalt}))
        return;
    visa_vald_lista(Combo1);
    Combo1->setFocus();
}

void Form7::Combo1_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter)
        return;
    keyAscii = 0;
    hamta_kund_efter_namn();
    dolj_vald_lista(Combo1, Text6);
    Combo1->rensa();
}

// --- Customer lookups ---

void Form7::hamta_kund_efter_namn()
{
    // The clear below empties the pick list, so the name is taken first. The customer is read before the
    // question too: when another computer holds the database the user is told so and nothing is cleared.
    const QString namn = Combo1->text();
    const Kundsok sok = las_kund(QStringLiteral("debiteras"), namn);
    if (sok.upptagen)
        return;
    const auto svar = platform::dialoger().msgbox(
        QStringLiteral(" Vill du rensa samtliga fält o listor innan du fortsätter?"),
        QStringLiteral("Avsluta Vexmora"), platform::Knappar::JaNej, platform::Ikon::Fraga, 1);
    if (svar == platform::Svar::Ja)
        rensa_falt_och_listor();
    visa_kund(*this, sok);
}

void Form7::hamta_kund_efter_nummer()
{
    const Kundsok sok = las_kund(QStringLiteral("kundnummer"), Text3->text());
    if (!sok.upptagen)
        visa_kund(*this, sok);
}

// --- Leaving the work address and the customer name ---

// Leaving the work address of an empty order offers a new order, and suggests the customers who had
// orders at an address that begins like this one.
void Form7::Text4_LostFocus()
{
    if (Text5->text().isEmpty() && Text2->text().isEmpty()) {
        const auto svar = platform::dialoger().msgbox(QStringLiteral("Vill du skapa en ny order ?"),
                                                      QStringLiteral("ny order"), platform::Knappar::JaNej,
                                                      platform::Ikon::Kritisk, 1);
        if (svar != platform::Svar::Ja)
            return;
        Ny_order_Click();
    }
    if (!Text6->text().isEmpty() && !Text7->text().isEmpty() && !Text8->text().isEmpty() &&
        !Text9->text().isEmpty())
        return;
    const QString adress = Text4->text();
    if (Text22->text() == adress)
        return;
    // The names go into the pick list in one step, each name once however many suggestions name it and
    // never a second time beside one the list already holds in exactly that spelling.
    bool traff = false;
    QStringList nya;
    std::optional<QSet<QString>> finns;
    Kundnummerindex& kunder = Kundnummerindex::av(*List21);
    for (int i = 0; i < List20->antal(); ++i) {
        const QString post = List20->text(i);
        if (!borjar_med_versalt(post_text(post), adress))
            continue;
        traff = true;
        for (const int rad : kunder.poster(post_kundnummer(post).toUpper())) {
            if (!finns) {
                finns.emplace();
                for (int j = 0; j < Combo1->antal(); ++j)
                    finns->insert(Combo1->lista(j));
            }
            const QString namn = post_text(List21->text(rad));
            if (!finns->contains(namn)) {
                finns->insert(namn);
                nya << namn;
            }
        }
    }
    if (!traff)
        return;
    Text22->setText(adress);
    Combo1->lagg_till_alla(nya);
    visa_vald_lista(Combo1);
}

// Leaving the customer name of an incomplete customer warns when that name is already a customer's, and
// fetches that customer.
void Form7::Text6_LostFocus()
{
    if (!Text6->text().isEmpty() && !Text7->text().isEmpty() && !Text8->text().isEmpty() &&
        !Text9->text().isEmpty())
        return;
    if (Text6->text() == Text23->text())
        return;
    const QString namn = Text6->text().toUpper();
    // An empty box names nobody.
    if (namn.isEmpty())
        return;
    for (int i = 0; i < List21->antal(); ++i) {
        const QString post = List21->text(i);
        if (post_text(post).toUpper() != namn)
            continue;
        platform::dialoger().msgbox(QStringLiteral("Kund finns redan i databas"));
        Text3->setText(kundnummer_ur_post(post));
        hamta_kund_efter_nummer();
    }
}

// The eleven customer boxes from a kund row. The row is another customer than the one on screen, so a
// field the row lacks empties its box: keeping the old value would let the next save write the previous
// customer's address or discounts into this customer.
void Form7::fyll_kundfalt(const Kundrad& kund)
{
    const auto falt_text = [&kund](const QString& falt) { return kund.value(falt); };
    const auto kopiera = [&](platform::Textruta* ruta, const char* falt) {
        ruta->setText(falt_text(QString::fromUtf8(falt)).value_or(QString()));
    };
    kopiera(Text3, "kundnummer");
    kopiera(Text6, "debiteras");
    kopiera(Text20, "co");
    kopiera(Text7, "debadress");
    kopiera(Text8, "debpostnummer");
    kopiera(Text9, "debort");
    kopiera(Text17, "telefon");
    kopiera(Text11, "mrabb");
    kopiera(Text12, "trabb");
    kopiera(Text13, "brabb");
    const auto villkor = falt_text(QStringLiteral("villkor"));
    Text16->setText(!villkor || trimma(*villkor).isEmpty() ? QStringLiteral("30") : *villkor);
}

} // namespace orders
