/*
 * Looks up articles in the price lists from the window's search boxes and turns the hits into
 * material lines. Command1_Click does the lookup: it asks for a quantity when none is given and
 * searches the ticked sources. It then merges exact hits into matching lines that were already
 * present, appends the rest, and asks for a discount for the appended lines. The Enter handlers on
 * the article-number, own-number and description boxes empty the other boxes and start the lookup
 * with quantity "0". koppla_prisuppslag ties these handlers and the two menu actions to the
 * window.
 */
#include "orders/form1.h"

#include "orders/form7.h"

#include "app/forms.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "platform/dialoger.h"
#include "platform/tangenter.h"
#include "platform/timglas.h"
#include "pricelists/prisuppslag.h"

#include <QAction>
#include <QCursor>

#include <optional>
#include <vector>

namespace orders
{

using platform::kDelete;
using platform::kEnter;

void Form1::Command1_Click(const QString& antal)
{
    // An invoiced order takes no new lines, so the lookup stops with a warning before any question
    // is asked.
    Form7& form7 = forms().form7();
    if (form7.ar_fakturerad()) {
        form7.varna_fakturerad();
        return;
    }
    platform::Vantpekare pekare(this);

    QString q = antal;
    // A quantity whose leading number is 0 or less, such as the "0" the key handlers pass, is
    // asked for until the answer is not empty. Any other text, "3" for example, is used as given.
    if (common::prefix_varde(antal) <= 0) {
        do {
            q = platform::dialoger().inmatning(QStringLiteral("Skriv in antal, eller tryck enter för 1"),
                                               QStringLiteral("Antal"), QStringLiteral("1"));
        } while (q.isEmpty());
    }

    // The source flags are filled from Check1 to Check5 in that order, and the answer's source
    // statuses are read back to the same boxes in the same order.
    pricelists::Sokfraga fraga{Text_RSK->text(), Text1->text(), Text2->text(), q, {}};
    QCheckBox* const kallboxar[] = {Check1, Check2, Check3, Check4, Check5};
    for (int k = 0; k < pricelists::antal_kallor; ++k) {
        fraga.kallor[k] = kallboxar[k]->isChecked();
    }
    const pricelists::Uppslag uppslag = pricelists::sok_priser(datastore::datamapp(), fraga);

    // The answer may rename a source's box or hide it, and it may ask for the own-number box to be
    // emptied.
    for (int k = 0; k < pricelists::antal_kallor; ++k) {
        const pricelists::Kallstatus& status = uppslag.kallor[k];
        if (status.rubrik) {
            kallboxar[k]->setText(*status.rubrik);
        }
        if (status.dold) {
            kallboxar[k]->hide(); // keeps its tick: later lookups still search the source
        }
    }
    if (uppslag.tom_eget_nr) {
        Text1->clear();
    }

    // A hit merges only into a line that was there before this lookup, and into each such line once: two
    // sources that carry the same article give a line each, of the quantity that was asked for.
    std::vector<Materialrad> fore;
    for (int i = 0; i < antal_materialrader(); ++i) {
        fore.push_back(materialrad(i));
    }
    // sammanslagen runs parallel to fore and marks each earlier line once a hit has merged into
    // it.
    std::vector<bool> sammanslagen(fore.size(), false);
    // Returns the index of the first earlier line that has the same article and has not yet taken
    // a hit, and marks that line as taken.
    const auto ledig_samma_artikel = [&](const Materialrad& rad) -> std::optional<int> {
        for (size_t i = 0; i < fore.size(); ++i) {
            if (!sammanslagen[i] && pricelists::samma_artikel(fore[i], rad)) {
                sammanslagen[i] = true;
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    };

    std::vector<int> tillagda;
    // An exact hit that finds a free earlier line adds the asked quantity to that line's quantity
    // in List5. Every other hit, inexact ones included, is appended, and the new line's index is
    // kept.
    for (const pricelists::Traff& traff : uppslag.traffar) {
        if (traff.exakt) {
            if (const auto i = ledig_samma_artikel(traff.rad)) {
                // A quantity that is no number leaves the line's quantity as it was.
                if (const auto summa = pricelists::summera_antal(List5->text(*i), q)) {
                    List5->satt_text(*i, *summa);
                }
                // Selecting the line shows it, as a click on it would.
                List1->satt_listindex(*i);
                // A line that is already stored in table fakt may take its new quantity there too,
                // after a question.
                if (ar_lagrad(List8->text(*i))) {
                    uppdatera_antal();
                }
                continue;
            }
        }
        tillagda.push_back(lagg_till_materialrad(traff.rad));
    }

    if (uppslag.traffar.empty()) {
        platform::dialoger().msgbox(QStringLiteral("Artikel ej hittad!"));
    } else {
        // Only the lines this lookup appended take the answer; a merged line keeps its discount.
        QString rabatt = QStringLiteral("0");
        // With Option1 ticked the discount is asked once and given to every appended line;
        // otherwise they all get 0.
        if (Option1->isChecked()) {
            rabatt = platform::dialoger().inmatning(
                QStringLiteral("Skriv in  % rabatt du vill ge på denna artikel"),
                QStringLiteral("Artikel-Rabatt"), QStringLiteral("0"));
        }
        for (int i : tillagda) {
            List9->satt_text(i, rabatt);
        }
    }
    // The article-number box is emptied after every lookup that got past the invoice check,
    // whether or not anything was found.
    Text_RSK->clear();
}

void Form1::Text_RSK_KeyPress(int& keyAscii)
{
    // Enter starts a lookup only when the article number is longer than six characters; any other
    // key passes through untouched.
    if (keyAscii != kEnter || Text_RSK->text().size() <= 6) {
        return;
    }
    Text1->clear();
    Text2->clear();
    // The count taken before the lookup tells whether a line was appended; if one was, the last
    // line, the newest, is selected.
    const int fore = antal_materialrader();
    Command1_Click(QStringLiteral("0"));
    if (antal_materialrader() > fore) {
        List1->satt_listindex(antal_materialrader() - 1);
    }
}

void Form1::Text_RSK_KeyDown(int& keyCode, int /*shift*/)
{
    // Delete empties all three search boxes, so the next lookup starts from nothing.
    if (keyCode == kDelete) {
        Text_RSK->clear();
        Text2->clear();
        Text1->clear();
    }
}

void Form1::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter) {
        return;
    }
    Text_RSK->clear();
    Text2->clear();
    Command1_Click(QStringLiteral("0"));
}

void Form1::Text1_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == kDelete) {
        Text_RSK->clear();
        Text2->clear();
        Text1->clear();
    }
}

void Form1::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != kEnter) {
        return;
    }
    Text_RSK->clear();
    Text1->clear();
    // Free-text search is refused while Check3 is ticked, after the other two boxes have already
    // been emptied.
    if (Check3->isChecked()) {
        platform::dialoger().msgbox(
            QStringLiteral("Programmet stödjer för närvarande ej fritextsökning i R Prislistan"));
        return;
    }
    Command1_Click(QStringLiteral("0"));
}

void Form1::soka_Click()
{
    // The menu search runs only for an article number of exactly seven characters, which is
    // stricter than Enter's "more than six".
    if (Text_RSK->text().size() == 7) {
        Command1_Click(QStringLiteral("0"));
    }
}

void Form1::nysok_Click()
{
    Text1->clear();
    Text2->clear();
    Text_RSK->clear();
}

void Form1::koppla_prisuppslag()
{
    Text_RSK->handelser.tangent = [this](int& k) { Text_RSK_KeyPress(k); };
    Text_RSK->handelser.ned = [this](int& k, int skift) { Text_RSK_KeyDown(k, skift); };
    Text1->handelser.tangent = [this](int& k) { Text1_KeyPress(k); };
    Text1->handelser.ned = [this](int& k, int skift) { Text1_KeyDown(k, skift); };
    Text2->handelser.tangent = [this](int& k) { Text2_KeyPress(k); };
    // Unique connections: connecting twice still runs each handler once.
    connect(soka, &QAction::triggered, this, &Form1::soka_Click, Qt::UniqueConnection);
    connect(nysok, &QAction::triggered, this, &Form1::nysok_Click, Qt::UniqueConnection);
}

} // namespace orders
