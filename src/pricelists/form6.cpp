/*
 * Keeps the user's own article register, egnaart.dat, with a number, a description and a price in
 * each record. The list shows every record. Enter in the number box fills all three boxes from the
 * record with that number, and OK writes the boxes over the record whose number equals the box
 * text, or at the index past the last record. "Visa Alla" adds every own article to the material
 * window as a line. Each step reads the file afresh through las_alla.
 */
#include "pricelists/form6.h"

#include "pricelists/egna_artiklar.h"
#include "pricelists/prisfil.h"
#include "pricelists/prisinstallningar.h"

#include "app/forms.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "orders/form1.h"
#include "orders/orderrader.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/handelser.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QGridLayout>
#include <QLabel>

#include <vector>

namespace pricelists
{

namespace
{

// The file is created when missing, and a failed read gives an empty byte array, so callers get
// the records or an empty vector.
std::vector<EgenArtikel> las_alla(const QString& datamapp)
{
    const QString fil = platform::sokvag(datamapp, QStringLiteral("egnaart.dat"));
    skapa_tom_om_saknas(fil);
    return las_egnaart(las_hela(fil).value_or(QByteArray()));
}

} // namespace

Form6::Form6()
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Artiklar"));
    platform::gor_till_smafonster(*this);

    Text1 = new platform::Textruta(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new platform::Textruta(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new platform::Textruta(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    // A record holds 7 characters of the number, 30 of the description and 10 of the price.
    Text1->maxLangd = 7;
    Text2->maxLangd = 30;
    Text3->maxLangd = 10;
    List1 = new platform::Lista(this, true);
    List1->setObjectName(QStringLiteral("List1"));
    // A fixed-width font keeps the columns of the list rows aligned.
    List1->setFont(QFont(QStringLiteral("Courier New"), 9));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Ångra"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("Visa Alla"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Artikelbeskrivning"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Pris Ex Moms"), this), 0, 2);
    layout->addWidget(Text1, 1, 0);
    layout->addWidget(Text2, 1, 1);
    layout->addWidget(Text3, 1, 2);
    layout->addWidget(List1, 2, 0, 1, 3);
    layout->addWidget(Command1, 3, 0);
    layout->addWidget(Command2, 3, 1);
    layout->addWidget(Command3, 3, 2);
    layout->setColumnStretch(1, 1);
    resize(560, 360);

    // The number box passes each key code by reference to Text1_KeyPress.
    Text1->handelser.tangent = [this](int& k) { Text1_KeyPress(k); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    Form_Load();
}

void Form6::Form_Load()
{
    for (const EgenArtikel& a : las_alla(datastore::datamapp())) {
        List1->lagg_till(las_text(a.nummer) + QStringLiteral("  ") + las_text(a.beskrivning) +
                         QStringLiteral("  ") + las_text(a.pris));
        // Events are processed after each row so that a long register keeps the window responsive
        // while it fills.
        platform::doevents();
    }
}

void Form6::Text1_KeyPress(int& keyAscii)
{
    // Only Enter, code 13, starts the lookup.
    if (keyAscii != 13)
        return;
    // Numbers are compared by value, so "0123" finds a stored "123". Every match rewrites the
    // boxes, so the last matching record wins.
    const double sokt = common::prefix_varde(Text1->text().left(7));
    for (const EgenArtikel& a : las_alla(datastore::datamapp())) {
        if (prefix_varde(a.nummer) == sokt) {
            Text1->setText(las_text(a.nummer));
            Text2->setText(las_text(a.beskrivning));
            Text3->setText(las_text(a.pris));
        }
    }
}

void Form6::Command1_Click()
{
    const QString data = datastore::datamapp();
    const std::vector<EgenArtikel> artiklar = las_alla(data);
    // The stored number is blank-padded to seven characters: "0123" typed is another article than the
    // stored "0123   " until Enter has filled the box from it.
    qsizetype post = qsizetype(artiklar.size());
    for (size_t i = 0; i < artiklar.size(); ++i) {
        if (las_text(artiklar[i].nummer) == Text1->text()) {
            post = qsizetype(i);
            break;
        }
    }
    // The check comes after the search but before any write: all three boxes must hold text.
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text3->text().isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Du måste fylla i alla fält!"));
        return;
    }
    // A failed write is only logged, and the window still closes.
    if (!skriv_egen_artikel(data, post, EgenArtikel::fran_text(Text1->text(), Text2->text(), Text3->text())))
        qCWarning(lcPricelists) << "egnaart.dat could not be written";
    forms().ladda_ur(this);
}

void Form6::Command2_Click()
{
    forms().ladda_ur(this);
}

void Form6::Command3_Click()
{
    orders::Form1& material = forms().form1();
    for (const EgenArtikel& a : las_alla(datastore::datamapp())) {
        orders::Materialrad rad;
        rad.fartnr = las_text(a.nummer);
        rad.fbeskr = las_text(a.beskrivning);
        // Each line gets the fixed values used here: quantity 1, unit "Stk", source "R-pris", and
        // purchase prices and discount 0.
        rad.inpris = QStringLiteral("0");
        rad.kalla = QStringLiteral("R-pris");
        rad.fantal = QStringLiteral("1");
        rad.typ = QStringLiteral("Stk");
        rad.fpris = las_text(a.pris);
        rad.idx = QStringLiteral("0");
        rad.rabatt = QStringLiteral("0");
        rad.inpris_rab = QStringLiteral("0");
        rad.flik = QStringLiteral("?");
        material.lagg_till_materialrad(rad);
    }
    // The window closes once every article has been added.
    forms().ladda_ur(this);
}

} // namespace pricelists
