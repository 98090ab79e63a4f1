#include "pricelists/form21.h"

#include "pricelists/form24.h"
#include "pricelists/kallfiler.h"
#include "pricelists/katalog.h"
#include "pricelists/prisuppslag.h"

#include "datastore/firmafalt.h"
#include "app/forms.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "datastore/inifil.h"
#include "orders/form1.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/kontroller.h"
#include "platform/skal.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pricelists
{

namespace
{

// Opens a catalogue PDF in the reader named in faktura.ini. Only a reader known to take a page on its
// command line can be sent to the page; any other reader opens the file at its start.
void oppna_pdf(const QString& mapp, const QString& fil, int sida)
{
    // faktura.ini is read on each call, so a changed reader or drive applies to the next open
    // without a restart.
    const QStringList ini = datastore::las_faktura_ini();
    const QString lasare =
        datastore::sista_varde(ini, QString::fromLatin1(datastore::kAcrobatNyckel)).trimmed();
    const QString enhet = datastore::sista_varde(ini, QString::fromLatin1(datastore::kCdNyckel)).trimmed();
    // With no reader set, nothing is opened and no message is shown.
    if (lasare.isEmpty()) {
        return;
    }
    // The drive, folder and file are joined as they are, with no separator added, so any
    // separators must already be in the stored parts.
    const QString pdf = platform::los_sokvag(enhet + mapp + fil + QStringLiteral(".pdf"));
    // sidargument returns an empty list for a reader it does not know, and then only the PDF path
    // is passed.
    QStringList argument = sidargument(lasare, pdf, sida);
    if (argument.isEmpty()) {
        argument = QStringList{pdf};
    }
    platform::starta_program(lasare, argument);
}

void visa_fel(Katalogfel fel)
{
    // The message shows the error's number as an integer.
    platform::dialoger().msgbox(QStringLiteral("Error ") + QString::number(static_cast<int>(fel)) +
                                QStringLiteral(" har uppstått!"));
}

} // namespace

Form21::Form21()
    : Katalogfonster(QStringLiteral("VVS-Installatörerna RSK-Bok"), QStringLiteral("Artiklar"),
                     QStringLiteral("RSK      Ut-exmoms  Ut-Inkmoms Enh  Produkt"))
{
    ga->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    Combo1 = new platform::Kombo(this, true, false);
    Text3 = new platform::Textruta(this);
    Text3->hide();
    Option1 = new QRadioButton(QStringLiteral("VVS Installatörerna"), this);
    Option2 = new QRadioButton(QStringLiteral("Dahl"), this);
    Option1->setChecked(true);

    auto* knapprad = new QHBoxLayout;
    // Button k is labelled "Bild finns!" for k = 0 and k + 1 otherwise, and is named Command3 to
    // Command12. Each click passes k + 1, so bildknapp_Click receives pages 1 to 10.
    for (int k = 0; k < 10; ++k) {
        auto* knapp = new QPushButton(k == 0 ? QStringLiteral("Bild finns!") : QString::number(k + 1), this);
        knapp->setObjectName(QStringLiteral("Command%1").arg(k + 3));
        knapp->hide();
        connect(knapp, &QPushButton::clicked, this, [this, k] { bildknapp_Click(k + 1); });
        bildknappar[k] = knapp;
        knapprad->addWidget(knapp);
    }
    knapprad->addStretch();

    auto* sokrad = new QHBoxLayout;
    sokrad->addWidget(new QLabel(QStringLiteral("Sökkriteria"), this));
    sokrad->addWidget(Text2);
    sokrad->addWidget(new QLabel(QStringLiteral("Fabrikantkatalog"), this));
    sokrad->addWidget(Combo1, 1);
    sokrad->addWidget(Option1);
    sokrad->addWidget(Option2);
    // lagg_ut places the search row in the window's grid; the page buttons go on grid row 5 across
    // both columns.
    lagg_ut(sokrad)->addLayout(knapprad, 5, 0, 1, 2);

    List1->klick = [this] { List1_Click(); };
    List2->klick = [this] { List2_Click(); };
    List3->klick = [this] { List3_Click(); };
    Combo1->klick = [this] { Combo1_Click(); };

    // Form_Load runs last, once every list and the combo exist for it to fill.
    Form_Load();
}

void Form21::Form_Load()
{
    // Without rkod.dat, List1 simply stays empty.
    if (const auto rkod = las_hela(datafil(QStringLiteral("rkod.dat")))) {
        for (const QString& grupp : rkod_huvudgrupper(*rkod)) {
            List1->lagg_till(grupp);
        }
    }
    if (const auto rfab = las_hela(datafil(QStringLiteral("rfab.dat")))) {
        // An absent cddrive field gives an empty prefix, so the PDF paths are then checked as they
        // stand.
        const QString enhet = datastore::las_firmafalt(QStringLiteral("cddrive")).value_or(QString());
        for (const Fabrikant& f : las_rfab(*rfab, 9)) {
            // Only manufacturers whose PDF exists are listed. Each entry's item data holds the
            // manufacturer number, which Combo1_Click matches against rfab.dat.
            if (platform::fil_finns(enhet + f.mapp + f.fil + QStringLiteral(".pdf"))) {
                const int i = Combo1->lagg_till(f.namn);
                Combo1->satt_itemdata(i, f.nummer);
            }
        }
    }
    // form7_finns is checked first so that clearing the order window's cursor never reaches for a
    // window that is not there.
    if (forms().form7_finns()) {
        forms().form7().unsetCursor();
    }
}

void Form21::List1_Click()
{
    // rkod.dat is read again on every main-group click, and a missing file gives no subgroups.
    visa_grupper([](const QString& grupp) {
        const auto rkod = las_hela(datafil(QStringLiteral("rkod.dat")));
        return rkod ? rkod_undergrupper(*rkod, grupp) : QStringList();
    });
}

void Form21::List2_Click()
{
    // The article list is cleared first, so every early return below leaves it empty.
    visa_artiklar({});
    const int i = List2->listindex();
    if (i < 0) {
        return;
    }
    // The first four characters of a subgroup line are its code and also the name of its file
    // under data\; a code that fails sakert_filnamn is never opened.
    const QString kod = List2->text(i).left(4);
    if (!sakert_filnamn(kod)) {
        return;
    }
    const auto fil = las_hela(platform::sokvag(datastore::datamapp(), QStringLiteral("data\\") + kod));
    if (!fil) {
        return;
    }
    visa_artiklar(rkatalog_artiklar(*fil, kod));
}

void Form21::List3_Click()
{
    const int i = List3->listindex();
    if (i < 0) {
        return;
    }
    // Text3 is cleared before the lookup, so a missing rkat.tx1 leaves no catalogue line behind.
    Text3->clear();
    const QString tx1 = datafil(QStringLiteral("rkat.tx1"));
    if (!platform::fil_finns(tx1)) {
        return;
    }
    Text3->setText(hitta_katalograd(tx1, datafil(QStringLiteral("rkat.txt")), List3->text(i)));
    // bildsidor gives ten page numbers; button k shows only when page k is above 0.
    const auto sidor = bildsidor(Text3->text());
    for (int k = 0; k < 10; ++k) {
        bildknappar[k]->setVisible(sidor[k] > 0);
    }
}

void Form21::Combo1_Click()
{
    const int i = Combo1->listindex();
    if (i < 0) {
        return;
    }
    const auto rfab = las_hela(datafil(QStringLiteral("rfab.dat")));
    if (!rfab) {
        return;
    }
    // The item data is printed as a number and cut to three characters before its value is taken.
    // For example, 123 gives "123" and 123, while 1234 also gives "123" and 123.
    const double nummer = common::prefix_varde(QString::number(Combo1->itemdata(i)).left(3));
    for (const Fabrikant& f : las_rfab(*rfab, 8)) {
        if (f.nummer == nummer) {
            // The first manufacturer with that number is opened at page 1.
            oppna_pdf(f.mapp, f.fil, 1);
            return;
        }
    }
}

void Form21::bildknapp_Click(int k)
{
    const QString rad = Text3->text();
    // k runs from 1 to 10, so the array is indexed with k - 1.
    const int sida = bildsidor(rad)[k - 1];
    // The catalogue line carries the PDF folder in characters 22 to 45 and the file name in 46 to
    // 53.
    oppna_pdf(rad.mid(21, 24).trimmed(), rad.mid(45, 8).trimmed(), sida);
}

void Form21::ta_artikel(const QString& artikel)
{
    // The quantity is asked before any lookup, so it is asked even when the article is not found.
    const QString antal = fraga_antal();

    orders::Form1& material = forms().form1();
    const QString rsk = artikel.left(7);
    // The RSK box is set before the search, so it keeps the number even when nothing is added.
    material.Text_RSK->setText(rsk);

    const QString datamapp = datastore::datamapp();
    const QString indexfil = datafil(QStringLiteral("rorpris.idx"));
    // The index is created empty when it is missing, so a failed read here means the file could
    // not be read.
    skapa_tom_om_saknas(indexfil);
    const auto index = las_hela(indexfil);
    if (!index) {
        visa_fel(Katalogfel::Filfel);
        return;
    }
    const Rprisplats plats = hitta_rprisplats(las_rorpris_idx(*index), rsk);
    if (plats.prisfil.isEmpty()) {
        visa_fel(Katalogfel::Filfel);
        return;
    }
    const QString prisfil = datafil(plats.prisfil);
    if (!platform::fil_finns(prisfil)) {
        return;
    }
    // This changes the working folder of the whole process, not only of this lookup.
    QDir::setCurrent(platform::los_sokvag(datamapp));
    if (!giltig_position(plats.start)) {
        visa_fel(Katalogfel::Positionsfel);
        return;
    }
    const auto nyckel = som_bytes(rsk);
    if (!nyckel) {
        return;
    }
    // Reading starts at the indexed block and stops at the first line whose RSK field equals the
    // seven-character key. A block without it adds nothing and shows no message.
    Radlasare lasare(prisfil, offset_for(plats.start));
    std::optional<orders::Materialrad> ny;
    while (const auto rad = lasare.nasta()) {
        if (falt(*rad, rpris::rsk) == QByteArrayView(*nyckel)) {
            ny = rpris_materialrad(*rad, antal);
            break;
        }
    }
    if (!ny) {
        return;
    }
    ny->inpris_rab = QStringLiteral("0,00");

    // An article already on the material list is not added twice; its quantity is summed into
    // List5 instead. A sum that cannot be formed reports Typfel.
    if (const auto i = samma_artikel(materialrader(material), *ny)) {
        const auto summa = summera_antal(material.List5->text(*i), antal);
        if (!summa) {
            visa_fel(Katalogfel::Typfel);
            return;
        }
        material.List5->satt_text(*i, *summa);
        // Only a line with a List8 value above zero is selected and recounted.
        if (common::prefix_varde(material.List8->text(*i)) > 0) {
            material.List1->satt_listindex(*i);
            material.uppdatera_antal();
        }
        return;
    }
    ny->rabatt = QStringLiteral("0");
    // A discount is asked for only while the material window's Option1 is checked; otherwise "0"
    // is kept.
    if (material.Option1->isChecked()) {
        ny->rabatt =
            platform::dialoger().inmatning(QStringLiteral("Skriv in  % rabatt du vill ge på denna artikel"),
                                           QStringLiteral("Artikel-Rabatt"), QStringLiteral("0"));
    }
    material.lagg_till_materialrad(*ny);
}

} // namespace pricelists
