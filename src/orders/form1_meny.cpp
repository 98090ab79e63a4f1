// The material window's menus and toolbar: the markup, the sums, the clipboard texts, the source choice,
// and the way back to the order window or out of the program.

#include "orders/form1.h"
#include "pricelists/form24.h"

#include "app/forms.h"
#include "app/hjalp.h"
#include "pricelists/prislisteimport.h"
#include "common/moms.h"
#include "common/pengar.h"
#include "orders/summor.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "datastore/prisfaktor.h"
#include "invoicing/fakturering.h"
#include "orders/form1_regler.h"
#include "orders/form7.h"
#include "orders/form7_utskrift.h"
#include "output/skrivardialoger.h"
#include "platform/kontroller.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/handelser.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "platform/urklipp.h"
#include "pricelists/prisinstallningar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

namespace orders
{

namespace
{

using common::Belopp;

// "Räkna ut total Summa" reads the first value of pris.cfg by its leading number.
double prisfaktor_for_summering()
{
    const auto faktor = datastore::las_forsta_prisfaktor();
    if (!faktor) {
        qCWarning(lcOrders) << "pris.cfg is missing or holds no number; the factor"
                            << datastore::standard_prisfaktor << "is used";
        return datastore::standard_prisfaktor;
    }
    return *faktor;
}

// The full value of a text after it has been formatted as money, as the sums read their values.
Belopp formaterat_varde(const QString& text)
{
    return Belopp::fran_text_eller_noll(formatera_pengatext(text));
}

} // namespace

void Form1::bygg_meny()
{
    auto handling = [](QMenu* meny, const char* namn, const char* text,
                       const QKeySequence& genvag = QKeySequence()) {
        auto* a = meny->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(namn));
        a->setShortcut(genvag);
        return a;
    };
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };

    mnuKonfigurera = menuBar()->addMenu(QStringLiteral("&Konfigurera "));
    paslag = handling(mnuKonfigurera, "paslag", "Påslag", ctrl(Qt::Key_E));
    uppdat = handling(mnuKonfigurera, "uppdat", "Import av prislistor", ctrl(Qt::Key_B));
    filnamn = handling(mnuKonfigurera, "filnamn", "Namn på prislistfiler", ctrl(Qt::Key_N));
    fri = handling(mnuKonfigurera, "fri", "Addera egna poster", ctrl(Qt::Key_A));
    kundreg = handling(mnuKonfigurera, "kundreg", "Kundregister", ctrl(Qt::Key_K));
    avsluta = handling(mnuKonfigurera, "avsluta", "Avsluta Program", ctrl(Qt::Key_X));

    mnuRedigera = menuBar()->addMenu(QStringLiteral("Redigera"));
    kopiera_pris = handling(mnuRedigera, "kopiera_pris", "Kopiera Matr + Pris till Urklipp");
    kopiera_matr = handling(mnuRedigera, "kopiera_matr", "Kopiera Matr till Urklipp");
    rensa = handling(mnuRedigera, "rensa", "Rensa Samtliga Textfält o Listor", ctrl(Qt::Key_Z));

    mnuUtskrift = menuBar()->addMenu(QStringLiteral("&Utskrift"));
    utskrift = handling(mnuUtskrift, "utskrift", "Skriv Ut Material endast (Utpris)", ctrl(Qt::Key_P));
    rabattutskrift = handling(mnuUtskrift, "rabattutskrift", "Skriv ut material endast (Rabatterat)");
    utskr_ej_rab = handling(mnuUtskrift, "utskr_ej_rab", "Skriv ut material endas(ej rabatterat)");
    configskriv = handling(mnuUtskrift, "configskriv", "Konfigurera Skrivare", ctrl(Qt::Key_C));

    mnuArtiklar = menuBar()->addMenu(QStringLiteral("Artiklar"));
    rskbok = handling(mnuArtiklar, "rskbok", "RSK-Bok (VVS-Installatörerna, Dahl)");
    soka = handling(mnuArtiklar, "soka", "Söka", ctrl(Qt::Key_S));
    nysok = handling(mnuArtiklar, "nysok", "Ny sökning / Rensa Textfält",
                     QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    rakna_ut = handling(mnuArtiklar, "rakna_ut", "Räkna ut total Summa", ctrl(Qt::Key_T));

    mnuHjalp = menuBar()->addMenu(QStringLiteral("Hjälp"));
    hjalp_index = handling(mnuHjalp, "hjalp_index", "Hjälp Index");
    om = handling(mnuHjalp, "om", "&Om Vexmora");

    auto* verktyg = platform::skapa_verktygsrad(this);
    auto bild = [verktyg](const char* namn, const char* tips, QStyle::StandardPixmap ikon) {
        return platform::verktygsbild(verktyg, namn, tips, ikon);
    };
    Picture1 = bild("Picture1", "Kund Och Order", QStyle::SP_ArrowBack);
    Picture4 =
        bild("Picture4", "RSKBok (Med flikar VVS-Installatörerna, Dahl)", QStyle::SP_FileDialogContentsView);
    Picture2 = bild("Picture2", "Avsluta Program", QStyle::SP_DialogCloseButton);
}

void Form1::paslag_Click()
{
    platform::Dialoger& d = platform::dialoger();
    QString svar;
    std::optional<int> procent;
    do {
        svar = d.inmatning(
            QStringLiteral("Skriv in en Procentsats mellan 1 - 99% som som anger hur många  procent "
                           "som ska läggas på inpriset för att få fram ett ut pris."),
            QStringLiteral("Utpris"), QStringLiteral("40"));
        procent = las_paslag(svar);
    } while (!procent);
    d.msgbox(QStringLiteral("Du skrev") + svar + QStringLiteral("%"));
    // A file that cannot be written keeps the factor it held; the writer logs why.
    (void)datastore::skriv_prisfil(QString::number(100 + *procent));
}

void Form1::uppdat_Click()
{
    pricelists::visa_prislisteimport();
}

void Form1::kundreg_Click()
{
    const pricelists::Kallval valda = {Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                                       Check4->isChecked(), Check5->isChecked()};
    const QString fil = datastore::datafil(QStringLiteral("gross.cfg"));
    if (!platform::skriv_fil_atomiskt(fil, pricelists::skriv_gross_cfg(valda)))
        qCWarning(lcOrders) << "gross.cfg could not be written:" << fil;
    Form7& order = forms().form7();
    order.showMaximized();
    order.raise();
    order.activateWindow();
}

void Form1::Picture1_Click()
{
    kundreg_Click();
}

// The order on screen is saved from the order window, which this window hands over to; the program goes
// on after such a save.
void Form1::avsluta_Click()
{
    Form7& order = forms().form7();
    for (int i = 0; i < antal_materialrader(); ++i) {
        if (ar_lagrad(List8->text(i)) || !order.har_order_och_kund())
            continue;
        if (order.fraga_spara_material()) {
            order.showMaximized();
            order.raise();
            order.activateWindow();
            // The window system activates a window in its own time, and the save's question opens over
            // the window active then: without the wait it stood over this window, which stayed in front.
            // A window manager that refuses the activation holds the save back a moment only.
            QDeadlineTimer frist(500);
            while (QApplication::activeWindow() != &order && !frist.hasExpired()) {
                platform::doevents();
                QThread::msleep(2);
            }
            order.Spara_Click();
            platform::doevents();
            return;
        }
    }
    order.avsluta_vexmora();
}

void Form1::Picture2_Click()
{
    avsluta_Click();
}

void Form1::closeEvent(QCloseEvent* e)
{
    // As the order window's: the window stays, and its exit runs with its questions.
    e->ignore();
    forms().form7().kor_stangningsbegaran([this] { avsluta_Click(); });
}

void Form1::kopiera_till_urklipp(bool med_pris, bool st_som_enhet)
{
    QList<Materialrad> rader;
    for (int i = 0; i < antal_materialrader(); ++i)
        rader << materialrad(i);
    const Urklippstyp typ =
        !med_pris ? Urklippstyp::UtanPris : (st_som_enhet ? Urklippstyp::MedPrisSt : Urklippstyp::MedPris);
    platform::satt_urklipp(urklippstext(rader, typ));
}

void Form1::kopiera_pris_Click()
{
    kopiera_till_urklipp(true, false);
}

void Form1::kopiera_matr_Click()
{
    kopiera_till_urklipp(false, false);
}

// The lines and the text boxes, without a question; stored rows stay as they are, and the quantity, the
// discount and the discounted purchase price keep their text.
void Form1::rensa_Click()
{
    rensa_materialrader();
    for (platform::Textruta* t : {Text1, Text2, Text3, Text4, Text5, Text_RSK, Text6})
        t->clear();
    m_text5_andrad = false;
    m_text3_andrad = false;
}

void Form1::utskrift_Click()
{
    invoicing::skriv_material(orderfonstret(), 3);
}

void Form1::rabattutskrift_Click()
{
    invoicing::skriv_material(orderfonstret(), 10);
}

void Form1::utskr_ej_rab_Click()
{
    invoicing::skriv_material(orderfonstret(), 11);
}

void Form1::configskriv_Click()
{
    output::visa_skrivarinstallning();
}

void Form1::rskbok_Click()
{
    Form7& order = forms().form7();
    if (order.ar_fakturerad()) {
        order.varna_fakturerad();
        return;
    }
    pricelists::visa_rskbok(QStringLiteral("1"));
}

void Form1::Picture4_Click()
{
    rskbok_Click();
}

// The sum of every line at its own price, or marked up from its purchase price; the discounts are left
// out, as the running totals apply them.
void Form1::rakna_ut_Click()
{
    const double faktor = prisfaktor_for_summering();
    if (antal_materialrader() == 0) {
        platform::dialoger().msgbox(QStringLiteral("Artiklar saknas att räkna ut!"));
        return;
    }
    Belopp p;
    Belopp r;
    Belopp e;
    for (int i = 0; i < antal_materialrader(); ++i) {
        const Materialrad rad = materialrad(i);
        const Belopp antal = formaterat_varde(rad.fantal);
        const Belopp eget = formaterat_varde(rad.fpris);
        if (!(eget > Belopp{})) {
            p += formaterat_varde(rad.inpris).multiplicera(antal);
            r += formaterat_varde(rad.inpris_rab).multiplicera(antal);
        }
        e += eget.multiplicera(antal);
    }
    if (Text8->text().isEmpty())
        Text8->setText(QStringLiteral("1"));
    Label_utpris->setText(QStringLiteral("Ut Ex Moms Total"));
    Label_utpris_moms->setText(QStringLiteral("Ut Ink Moms Total"));
    const Belopp paslagen = ganger(p, faktor / 100);
    Belopp s = e + paslagen;
    if (!(s > Belopp{}))
        s = paslagen;
    Text3->setText(common::format_belopp_nil(p));
    Text10->setText(common::format_belopp_nil(r));
    Text5->setText(common::format_belopp(s));
    Text4->setText(common::format_belopp_nil(s.multiplicera(common::med_moms)));
    Text6->setText(common::format_belopp_nil(s.multiplicera(common::momssats)));
    m_text5_andrad = false;
    m_text3_andrad = false;
}

void Form1::hjalp_index_Click()
{
    app::visa_hjalpinnehall();
}

void Form1::om_Click()
{
    platform::dialoger().msgbox(QCoreApplication::applicationName() + QStringLiteral(" ") +
                                    QCoreApplication::applicationVersion() +
                                    QStringLiteral("\nOrder, tid och material för VVS-företag."),
                                QStringLiteral("Om Vexmora"));
}

} // namespace orders
