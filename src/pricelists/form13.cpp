/*
 * Shows Dahl's catalogue in three steps. Opening the window lists the main groups from
 * Dahlkod.txt. A click on a main group lists its product groups. A click on a product group shows
 * that group's agreed discount and its articles priced with it. Taking an article looks it up in
 * Dahlpris.txt through pdsvfp6.idx and applies the discount of the article's own discount group
 * from the agreement file that filnamn.cfg names. The result either adds to the quantity of a
 * matching material line in Form1 or becomes a new line.
 */
#include "pricelists/form13.h"

#include "pricelists/form24.h"
#include "pricelists/kallfiler.h"
#include "pricelists/katalog.h"
#include "pricelists/katalog_dahl.h"
#include "pricelists/prisinstallningar.h"
#include "pricelists/prisuppslag.h"

#include "app/forms.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "orders/form1.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/kontroller.h"
#include "platform/timglas.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace pricelists
{

namespace
{

// A product group's article file is named by its code alone, in the folder data under the data
// folder, so the code must be checked as a file name before it is read.
QString artikelfil(const QString& kod)
{
    return platform::sokvag(datastore::datamapp(), QStringLiteral("data\\") + kod);
}

// The agreement file that filnamn.cfg names, after making the file usable; nullopt when it names none.
std::optional<QByteArray> las_avtal()
{
    const Filnamnspost post = forbered_filnamn_cfg(datastore::datamapp());
    const auto namn = post.avtalsfil();
    if (!namn) {
        return std::nullopt;
    }
    return las_hela(Katalogfonster::datafil(*namn));
}

} // namespace

Form13::Form13()
    : Katalogfonster(QStringLiteral("Dahls RSK-Bok"), QStringLiteral("Avsluta"),
                     QStringLiteral("RSK      Grundnetto +moms      Inpris     +moms      Enh  Produkt"))
{
    Label7 = new QLabel(this);

    auto* rad = new QHBoxLayout;
    rad->addWidget(new QLabel(QStringLiteral("Rabatt Procent"), this));
    rad->addWidget(Label7);
    rad->addWidget(new QLabel(QStringLiteral("Sökkriteria"), this));
    rad->addWidget(Text2);
    rad->addStretch();
    lagg_ut(rad);

    List1->klick = [this] { List1_Click(); };
    List2->klick = [this] { List2_Click(); };

    Form_Load();
}

void Form13::Form_Load()
{
    unsetCursor();
    // A missing or unreadable Dahlkod.txt leaves the list of main groups empty and shows no
    // message.
    if (const auto kod = las_hela(datafil(QStringLiteral("Dahlkod.txt")))) {
        for (const QString& grupp : dahlkod_huvudgrupper(*kod)) {
            List1->lagg_till(grupp);
        }
    }
}

void Form13::List1_Click()
{
    // The code file is read anew at every click, and only product groups whose article file exists
    // are offered.
    visa_grupper([](const QString& grupp) {
        const auto kod = las_hela(datafil(QStringLiteral("dahlkod.txt")));
        if (!kod) {
            return QStringList();
        }
        const auto finns = [](const QString& k) { return platform::fil_finns(artikelfil(k)); };
        return dahlkod_produktgrupper(*kod, grupp, finns);
    });
}

void Form13::List2_Click()
{
    const int i = List2->listindex();
    if (i < 0) {
        return;
    }
    // Starts at zero so that a group with no agreement, or no agreement file, shows no discount.
    // The discount applied to the articles below is read back from this label, so the text shown
    // and the prices always agree.
    Label7->setText(QStringLiteral("00,0"));
    // The first six characters of the picked line hold the group code. A five-character code gets
    // a leading zero (12345 becomes 012345) so that it matches the agreement's and the article
    // file's six-character names.
    QString kod = List2->text(i).left(6).trimmed();
    if (kod.size() == 5) {
        kod.prepend(QLatin1Char('0'));
    }
    if (const auto avtal = las_avtal()) {
        Label7->setText(dahl_rabatttext(*avtal, kod));
    }
    // The list is emptied first, so a group whose file is missing or unreadable is left showing no
    // articles.
    visa_artiklar({});
    // A code that fails sakert_filnamn is treated like a missing file and never becomes a path.
    const auto fil = sakert_filnamn(kod) ? las_hela(artikelfil(kod)) : std::nullopt;
    if (!fil) {
        platform::dialoger().msgbox(QStringLiteral("Saknas i prislistan"));
        return;
    }
    const double rabatt = common::fullt_varde_eller_noll(Label7->text());
    QStringList artiklar;
    Radlasare lasare{*fil};
    while (const auto rad = lasare.nasta()) {
        artiklar << dahlkatalog_artikelpost(*rad, rabatt);
    }
    visa_artiklar(artiklar);
}

void Form13::ta_artikel(const QString& artikel)
{
    orders::Form1& material = forms().form1();
    platform::Vantpekare pekare(&material);
    const QString antal = fraga_antal();
    // The first seven characters of the article line hold its RSK number, the key looked up in the
    // price file.
    const QString rsk = artikel.left(7).trimmed();
    const auto avtal = las_avtal();

    const auto rad = hitta_dahlartikel(datafil(QStringLiteral("Dahlpris.txt")),
                                       datafil(QStringLiteral("pdsvfp6.idx")), rsk);
    // An article not found in Dahlpris.txt is dropped silently, even though the quantity has
    // already been asked for.
    if (rad) {
        double rabatt = 0;
        if (avtal) {
            // The discount comes from the price row's own discount group, not from the group shown
            // in Label7. With no agreement it stays 0.
            rabatt = Dahlavtal::las(*avtal).rabatt(falt(*rad, dahl::rabattgrupp)).to_double();
        }
        const orders::Materialrad ny = dahlkatalog_materialrad(*rad, antal, rabatt);
        if (const auto i = samma_artikel(materialrader(material), ny)) {
            // A quantity that is no number leaves the line as it was.
            if (const auto summa = summera_antal(material.List5->text(*i), antal)) {
                material.List5->satt_text(*i, *summa);
                material.List1->satt_listindex(*i);
                // The line's totals are recomputed only when its List8 value is above zero.
                if (common::prefix_varde(material.List8->text(*i)) > 0) {
                    material.uppdatera_antal();
                }
            }
        } else {
            material.lagg_till_materialrad(ny);
        }
    }
}

} // namespace pricelists
