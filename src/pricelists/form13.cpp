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

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>

namespace pricelists
{

namespace
{

constexpr int tangent_enter = 13;

QString datafil(const QString& namn)
{
    return platform::sokvag(datastore::datamapp(), namn);
}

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
    return las_hela(datafil(*namn));
}

} // namespace

Form13::Form13()
{
    setWindowTitle(QStringLiteral("Dahls RSK-Bok"));
    const QFont fast = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    meny = new QMenuBar(this);
    QMenu* avsluta = meny->addMenu(QStringLiteral("Avsluta"));
    ga = avsluta->addAction(QStringLiteral("Återgå"));
    ga->setObjectName(QStringLiteral("ga"));
    connect(ga, &QAction::triggered, this, [this] { ga_Click(); });

    List1 = new platform::Lista(this, true);
    label2 = new QLabel(QStringLiteral("ProduktGrupp"), this);
    List2 = new platform::Lista(this, true);
    Label7 = new QLabel(this);
    Text2 = new platform::Textruta(this);
    Label3 =
        new QLabel(QStringLiteral("RSK      Grundnetto +moms      Inpris     +moms      Enh  Produkt"), this);
    Label3->setFont(fast);
    List3 = new platform::Lista(this, true);
    List3->setFont(fast);
    List4 = new platform::Lista(this, true);
    List4->hide();
    Text1 = new platform::Textruta(this);
    Text1->hide();
    Label6 = new QLabel(this);
    Label6->hide();

    auto* rutnat = new QGridLayout(this);
    rutnat->setMenuBar(meny);
    rutnat->addWidget(new QLabel(QStringLiteral("Produktgrupper"), this), 0, 0);
    rutnat->addWidget(label2, 0, 1);
    rutnat->addWidget(List1, 1, 0);
    rutnat->addWidget(List2, 1, 1);
    auto* rad = new QHBoxLayout;
    rad->addWidget(new QLabel(QStringLiteral("Rabatt Procent"), this));
    rad->addWidget(Label7);
    rad->addWidget(new QLabel(QStringLiteral("Sökkriteria"), this));
    rad->addWidget(Text2);
    rad->addStretch();
    rutnat->addLayout(rad, 2, 0, 1, 2);
    rutnat->addWidget(Label3, 3, 0, 1, 2);
    rutnat->addWidget(List3, 4, 0, 1, 2);
    rutnat->setRowStretch(1, 1);
    rutnat->setRowStretch(4, 2);

    List1->klick = [this] { List1_Click(); };
    List2->klick = [this] { List2_Click(); };
    List3->handelser.tangent = [this](int& k) { List3_KeyPress(k); };
    Text2->handelser.tangent = [this](int& k) { Text2_KeyPress(k); };

    Form_Load();
}

void Form13::Form_Load()
{
    unsetCursor();
    if (const auto kod = las_hela(datafil(QStringLiteral("Dahlkod.txt")))) {
        for (const QString& grupp : dahlkod_huvudgrupper(*kod)) {
            List1->lagg_till(grupp);
        }
    }
}

void Form13::List1_Click()
{
    const int i = List1->listindex();
    if (i < 0) {
        return;
    }
    const QString grupp = List1->text(i);
    List2->rensa();
    label2->setText(grupp);
    Text1->setText(grupp.left(2));
    if (const auto kod = las_hela(datafil(QStringLiteral("dahlkod.txt")))) {
        const auto finns = [](const QString& k) { return platform::fil_finns(artikelfil(k)); };
        for (const QString& produktgrupp : dahlkod_produktgrupper(*kod, grupp, finns)) {
            List2->lagg_till(produktgrupp);
        }
    }
    Text1->clear();
}

void Form13::List2_Click()
{
    const int i = List2->listindex();
    if (i < 0) {
        return;
    }
    Label7->setText(QStringLiteral("00,0"));
    QString kod = List2->text(i).left(6).trimmed();
    if (kod.size() == 5) {
        kod.prepend(QLatin1Char('0'));
    }
    if (const auto avtal = las_avtal()) {
        Label7->setText(dahl_rabatttext(*avtal, kod));
    }
    List3->rensa();
    List4->rensa();
    const auto fil = sakert_filnamn(kod) ? las_hela(artikelfil(kod)) : std::nullopt;
    if (!fil) {
        platform::dialoger().msgbox(QStringLiteral("Saknas i prislistan"));
        return;
    }
    const double rabatt = common::fullt_varde_eller_noll(Label7->text());
    Radlasare lasare{*fil};
    while (const auto rad = lasare.nasta()) {
        const QString post = dahlkatalog_artikelpost(*rad, rabatt);
        List3->lagg_till(post);
        List4->lagg_till(post);
    }
}

void Form13::filtrera()
{
    List3->rensa();
    for (const QString& artikel : filtrera_artiklar(List4->alla_texter(), Text2->text())) {
        List3->lagg_till(artikel);
    }
}

void Form13::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != tangent_enter) {
        return;
    }
    filtrera();
    Text2->clear();
}

void Form13::List3_KeyPress(int& keyAscii)
{
    if (keyAscii != tangent_enter) {
        return;
    }
    const int vald = List3->listindex();
    if (vald < 0) {
        return; // no article to take
    }
    orders::Form1& material = forms().form1();
    material.setCursor(Qt::WaitCursor);
    QString antal;
    do {
        antal = platform::dialoger().inmatning(QStringLiteral("Skriv in antal, eller tryck enter för 1"),
                                               QStringLiteral("Antal"), QStringLiteral("1"));
    } while (antal.isEmpty());
    const QString rsk = List3->text(vald).left(7).trimmed();
    const auto avtal = las_avtal();

    const auto rad = hitta_dahlartikel(datafil(QStringLiteral("Dahlpris.txt")),
                                       datafil(QStringLiteral("pdsvfp6.idx")), rsk);
    if (rad) {
        double rabatt = 0;
        if (avtal) {
            rabatt = Dahlavtal::las(*avtal).rabatt(falt(*rad, dahl::rabattgrupp)).to_double();
        }
        const orders::Materialrad ny = dahlkatalog_materialrad(*rad, antal, rabatt);
        std::vector<orders::Materialrad> rader;
        for (int i = 0; i < material.antal_materialrader(); ++i) {
            rader.push_back(material.materialrad(i));
        }
        if (const auto i = samma_artikel(rader, ny)) {
            // A quantity that is no number leaves the line as it was.
            if (const auto summa = summera_antal(material.List5->text(*i), antal)) {
                material.List5->satt_text(*i, *summa);
                material.List1->satt_listindex(*i);
                if (common::prefix_varde(material.List8->text(*i)) > 0) {
                    material.uppdatera_antal();
                }
            }
        } else {
            material.lagg_till_materialrad(ny);
        }
    }
    material.unsetCursor();
}

void Form13::ga_Click()
{
    hide();
    visa_anropare(Label6->text());
}

void Form13::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && forms().form1_finns()) {
        orders::Form1& material = forms().form1();
        if (material.antal_materialrader() > 0) {
            material.List1->satt_listindex(material.antal_materialrader() - 1);
        }
    }
}

void Form13::closeEvent(QCloseEvent* e)
{
    e->accept();
    forms().ladda_ur(this);
}

} // namespace pricelists
