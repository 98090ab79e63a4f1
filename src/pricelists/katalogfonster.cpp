/*
 * Builds the catalogue window both catalogues share and carries its user flow. A subclass makes
 * the widgets here, places them with `lagg_ut`, fills List2 through `visa_grupper` and the
 * articles through `visa_artiklar`, and takes an article in its own `ta_artikel`. The hidden List4
 * keeps every article of the group, and List3 shows what the search leaves. Enter in the search
 * box filters and Enter in List3 takes the selected article. Återgå hides the window and shows the
 * window whose code is in Label6, and losing activation selects the order's last material line.
 */
#include "pricelists/katalogfonster.h"

#include "pricelists/form24.h"
#include "pricelists/katalog.h"

#include "app/forms.h"
#include "datastore/datamapp.h"
#include "platform/filer.h"
#include "orders/form1.h"
#include "platform/dialoger.h"
#include "platform/kontroller.h"
#include "platform/tangenter.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>

namespace pricelists
{

Katalogfonster::Katalogfonster(const QString& titel, const QString& meny_rubrik, const QString& kolumner)
{
    setWindowTitle(titel);
    // A fixed-width font keeps the ten-character price columns of List3 under the headings in
    // Label3.
    const QFont fast = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    meny = new QMenuBar(this);
    QMenu* menyn = meny->addMenu(meny_rubrik);
    ga = menyn->addAction(QStringLiteral("Återgå"));
    ga->setObjectName(QStringLiteral("ga"));
    connect(ga, &QAction::triggered, this, [this] { ga_Click(); });

    List1 = new platform::Lista(this, true);
    label2 = new QLabel(QStringLiteral("ProduktGrupp"), this);
    List2 = new platform::Lista(this, true);
    Text2 = new platform::Textruta(this);
    Label3 = new QLabel(kolumner, this);
    Label3->setFont(fast);
    List3 = new platform::Lista(this, true);
    List3->setFont(fast);
    // Never shown: the full article list that each search filters from.
    List4 = new platform::Lista(this, true);
    List4->hide();
    // Holds the main group's first two characters only while a group list is read.
    Text1 = new platform::Textruta(this);
    Text1->hide();
    Label6 = new QLabel(this);
    Label6->hide();

    // The handlers get the key by reference, the way the key events of `platform` widgets pass it.
    Text2->handelser.tangent = [this](int& k) { Text2_KeyPress(k); };
    List3->handelser.tangent = [this](int& k) { List3_KeyPress(k); };
}

QGridLayout* Katalogfonster::lagg_ut(QHBoxLayout* mittrad)
{
    // Rows 0-4 are taken here; the subclass adds its own rows after 4 to the returned grid.
    auto* rutnat = new QGridLayout(this);
    rutnat->setMenuBar(meny);
    rutnat->addWidget(new QLabel(QStringLiteral("Produktgrupper"), this), 0, 0);
    rutnat->addWidget(label2, 0, 1);
    rutnat->addWidget(List1, 1, 0);
    rutnat->addWidget(List2, 1, 1);
    rutnat->addLayout(mittrad, 2, 0, 1, 2);
    rutnat->addWidget(Label3, 3, 0, 1, 2);
    rutnat->addWidget(List3, 4, 0, 1, 2);
    rutnat->setRowStretch(1, 1);
    // The article list gets twice the extra height of the group lists.
    rutnat->setRowStretch(4, 2);
    return rutnat;
}

QString Katalogfonster::datafil(const QString& namn)
{
    return platform::sokvag(datastore::datamapp(), namn);
}

void Katalogfonster::visa_grupper(const std::function<QStringList(const QString& huvudgrupp)>& grupper)
{
    const int i = List1->listindex();
    // Without a selected main group List2 and its heading stay as they were.
    if (i < 0) {
        return;
    }
    const QString huvudgrupp = List1->text(i);
    List2->rensa();
    label2->setText(huvudgrupp);
    // Set before `grupper` runs and cleared after, so Text1 is non-empty only during the read.
    Text1->setText(huvudgrupp.left(2));
    for (const QString& grupp : grupper(huvudgrupp)) {
        List2->lagg_till(grupp);
    }
    Text1->clear();
}

void Katalogfonster::visa_artiklar(const QStringList& artiklar)
{
    List3->rensa();
    // Both lists are emptied and filled alike, so List4 holds the same articles as List3 right
    // after a group is chosen.
    List4->rensa();
    for (const QString& artikel : artiklar) {
        List3->lagg_till(artikel);
        List4->lagg_till(artikel);
    }
}

void Katalogfonster::filtrera()
{
    List3->rensa();
    // Reading from List4 makes each search start from the whole group, not from the previous
    // result.
    for (const QString& artikel : filtrera_artiklar(List4->alla_texter(), Text2->text())) {
        List3->lagg_till(artikel);
    }
}

void Katalogfonster::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != platform::kEnter) {
        return;
    }
    filtrera();
    // The box is emptied after filtering; the filtered list stays until the next search or group.
    Text2->clear();
}

void Katalogfonster::List3_KeyPress(int& keyAscii)
{
    if (keyAscii != platform::kEnter) {
        return;
    }
    const int vald = List3->listindex();
    if (vald < 0) {
        return; // no article to take
    }
    ta_artikel(List3->text(vald));
}

QString Katalogfonster::fraga_antal()
{
    QString antal;
    // An empty answer asks again, so the caller always gets a non-empty text.
    do {
        antal = platform::dialoger().inmatning(QStringLiteral("Skriv in antal, eller tryck enter för 1"),
                                               QStringLiteral("Antal"), QStringLiteral("1"));
    } while (antal.isEmpty());
    return antal;
}

std::vector<orders::Materialrad> Katalogfonster::materialrader(const orders::Form1& material)
{
    std::vector<orders::Materialrad> rader;
    // Copies each line by its list index, giving the lines in list order.
    for (int i = 0; i < material.antal_materialrader(); ++i) {
        rader.push_back(material.materialrad(i));
    }
    return rader;
}

void Katalogfonster::ga_Click()
{
    // Hidden, not closed, so the window keeps its lists; the caller code decides which window
    // comes back.
    hide();
    visa_anropare(Label6->text());
}

// Leaving the catalogue marks the last material line, where the next article goes.
void Katalogfonster::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Only when the window loses activation while visible and an order window exists; after Återgå
    // the window is hidden, so this does nothing. With 5 lines, index 4 is selected.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && forms().form1_finns()) {
        orders::Form1& material = forms().form1();
        if (material.antal_materialrader() > 0) {
            material.List1->satt_listindex(material.antal_materialrader() - 1);
        }
    }
}

void Katalogfonster::closeEvent(QCloseEvent* e)
{
    e->accept();
    // The window is removed through the forms registry, which frees it.
    forms().ladda_ur(this);
}

} // namespace pricelists
