/*
 * Lets the user edit the company's own details, counters, fitters and logo. On load it reads them
 * from faktura.cfg and faktura.mdb in the data folder, and Spara writes them back. Each table is
 * reached through tabell, and every block or loop pass opens and closes its own database.
 * firmafalten and raknarna pair boxes with field names, so loading and saving walk the same fields
 * in the same order. A click in the file list previews the chosen picture in Picture1 over the
 * window and hides three buttons; Timer1 shows them again once the preview is hidden. Deleting a
 * fitter here also rebuilds the order window's fitter box.
 */
#include "app/form10.h"

#include "app/form10_regler.h"
#include "app/form17.h"
#include "app/form19.h"
#include "app/form20.h"
#include "app/form22.h"
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form7.h"
#include "output/forhandsruta.h"
#include "output/genprint.h"
#include "platform/filer.h"
#include "platform/handelser.h"
#include "platform/logg.h"
#include "platform/tangenter.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace app
{

namespace
{

// Semicolon-separated patterns, handed to File1 both at build time and after each folder change.
const QString kBilder = QStringLiteral("*.bmp;*.ico;*.wmf;*.dib");
// Both file names are resolved in the data folder by datafil inside tabell.
const QString kInstallningar = QStringLiteral("faktura.cfg");
const QString kOrder = QStringLiteral("faktura.mdb");

// The preview box over the window, in twips of the screen.
constexpr int kForhandsVanster = 200;
constexpr int kForhandsTopp = 150;
// Twips are 1/1440 inch. At 96 dpi one pixel is 15 twips, so the box is 9735/15 ≈ 649 by 13710/15
// = 914 pixels, placed 13 and 10 pixels from the corner.
constexpr int kForhandsBredd = 9735;
constexpr int kForhandsHojd = 13710;

// The table of a database of the data folder, on its first row; nullptr when the file, the table or (with
// `rad`) the row is missing. `db` keeps the database open while the recordset is used.
std::unique_ptr<datastore::Recordset> tabell(std::unique_ptr<datastore::Databas>& db, const QString& fil,
                                             const QString& namn, bool rad = true)
{
    // db is overwritten even on failure. Callers declare it before the recordset, so the recordset
    // is destroyed first and the database stays open while it is used.
    db = datastore::Databas::oppna(datastore::datafil(fil));
    if (!db) {
        qCWarning(lcApp) << fil << "kunde inte öppnas";
        return nullptr;
    }
    auto rs = db->oppna_tabell(namn);
    // The fitter table is asked for with rad false, so an empty table still comes back and its
    // loops simply start at eof.
    if (!rs || (rad && rs->tom())) {
        qCWarning(lcApp) << fil << namn << (rs ? "saknar rader" : "saknas");
        return nullptr;
    }
    rs->move_first();
    return rs;
}

void visa_fonster(QWidget& fonster)
{
    fonster.show();
    fonster.raise();
    fonster.activateWindow();
}

void visa_maximerat(QWidget& fonster)
{
    // Without a window manager nobody maximises a window; it gets the screen's size first.
    if (const QScreen* skarm = fonster.screen())
        fonster.setGeometry(skarm->availableGeometry());
    fonster.showMaximized();
    fonster.raise();
    fonster.activateWindow();
}

// The order window's fitter box anew from montor, first row to last. What the box shows stays: it is the
// reference of the order on screen, which a deleted fitter in this list must not change.
void fyll_orderns_montorer()
{
    platform::Kombo* combo4 = forms().form7().Combo4;
    // Qt signals of Combo4 stay blocked until tyst is destroyed at return, so the clear, refill
    // and restore are not reported as changes.
    const QSignalBlocker tyst(combo4);
    const QString visas = combo4->text();
    combo4->rensa();
    std::unique_ptr<datastore::Databas> db;
    if (auto rs = tabell(db, kOrder, QStringLiteral("montor"), false)) {
        for (rs->move_first(); !rs->eof(); rs->move_next())
            combo4->lagg_till(rs->text(QStringLiteral("montor")));
    }
    // The saved text is put back even when that fitter is no longer in the list.
    combo4->satt_text(visas);
}

// The boxes and the fields they hold, in the order the window fills and saves them.
std::vector<std::pair<platform::Textruta*, QString>> firmafalten(const Form10& f)
{
    // Text15 goes to logoy and Text17 to logox, matching the height and width labels beside them.
    return {{f.text1, QStringLiteral("fnamn")},     {f.Text2, QStringLiteral("fadress")},
            {f.Text3, QStringLiteral("fpostnr")},   {f.Text4, QStringLiteral("fort")},
            {f.Text5, QStringLiteral("ftel")},      {f.Text6, QStringLiteral("ffax")},
            {f.Text7, QStringLiteral("fbankgiro")}, {f.Text8, QStringLiteral("fpostgiro")},
            {f.Text9, QStringLiteral("fregnr")},    {f.Text13, QStringLiteral("dranta")},
            {f.Text14, QStringLiteral("referens")}, {f.Text16, QStringLiteral("logo")},
            {f.Text15, QStringLiteral("logoy")},    {f.Text17, QStringLiteral("logox")}};
}

std::vector<std::pair<platform::Textruta*, QString>> raknarna(const Form10& f)
{
    // Each counter lives in the first row of a table of the same name as its field, e.g. table
    // fnr, field fnr.
    return {{f.Text10, QStringLiteral("fnr")},
            {f.Text11, QStringLiteral("onr")},
            {f.Text12, QStringLiteral("knr")}};
}

} // namespace

Form10::Form10()
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Ditt eget företags uppgifter"));
    // Form_Load fills widgets and starts Timer1, so the widgets and their connections must exist
    // first.
    bygg_layout();
    koppla_handelser();
    Form_Load();
}

Form10::~Form10()
{
    // Stops the timer so no tick reaches a window being destroyed.
    Timer1->stop();
}

void Form10::bygg_layout()
{
    auto ruta = [this](const char* namn, const char* start, int maxlangd) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->setText(QString::fromUtf8(start));
        // The field's size: a longer text would not be stored.
        t->maxLangd = maxlangd;
        return t;
    };
    text1 = ruta("text1", " ", 255);
    Text2 = ruta("Text2", " ", 255);
    Text3 = ruta("Text3", "  ", 255);
    Text4 = ruta("Text4", "  ", 255);
    Text5 = ruta("Text5", " ", 255);
    Text6 = ruta("Text6", " ", 255);
    Text7 = ruta("Text7", " ", 255);
    Text8 = ruta("Text8", " ", 255);
    Text9 = ruta("Text9", " ", 255);
    // At most two characters for the yearly penalty interest.
    Text13 = ruta("Text13", "0", 2);
    Text14 = ruta("Text14", " ", 35);
    Text16 = ruta("Text16", " ", 200);
    Text15 = ruta("Text15", " ", 10);
    Text17 = ruta("Text17", " ", 10);
    Text10 = ruta("Text10", "0", 20);
    Text11 = ruta("Text11", "0", 20);
    Text12 = ruta("Text12", "0", 20);
    Text18 = ruta("Text18", "  ", 0);
    Text18->hide();

    auto val = [this](const char* namn, const char* text, QWidget* ram) {
        auto* o = new QRadioButton(QString::fromUtf8(text), ram);
        o->setObjectName(QString::fromLatin1(namn));
        return o;
    };
    // Radio buttons are exclusive among siblings of the same parent, so each group box forms one
    // choice: Option3, Option4 and Option7 exclude each other.
    auto* fskatt = new QGroupBox(QStringLiteral("F-Skattebevis"), this);
    Option1 = val("Option1", "ja", fskatt);
    Option2 = val("Option2", "Nej", fskatt);
    auto* funamn = new QGroupBox(this);
    Option3 = val("Option3", "Ja", funamn);
    Option4 = val("Option4", "Nej", funamn);
    Option7 = val("Option7", "Företagslogo (Bild)", funamn);
    auto* tbdatum = new QGroupBox(QStringLiteral("Datum tid o bil"), this);
    Option5 = val("Option5", "Ja", tbdatum);
    Option6 = val("Option6", "Nej", tbdatum);

    Combo1 = new platform::Kombo(this, true, true);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->lineEdit()->setMaxLength(36);
    // Starts as one blank; Command1 trims it, so an untouched box adds no fitter.
    Combo1->satt_text(QStringLiteral(" "));

    Drive1 = new platform::Enhetslista(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new platform::Mapplista(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new platform::Fillista(this);
    File1->setObjectName(QStringLiteral("File1"));
    // The file list starts in the folder list's current folder.
    File1->satt_path(Dir1->path());
    File1->satt_pattern(kBilder);

    auto knapp = [this](const char* namn, const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromLatin1(namn));
        return k;
    };
    Command1 = knapp("Command1", "&Spara");
    Command2 = knapp("Command2", "&Avsluta");
    Command6 = knapp("Command6", "Server");
    Command3 = knapp("Command3", "Acrobat läsare");
    Command4 = knapp("Command4", "cd");
    Command5 = knapp("Command5", "Överskrift Fakura ");

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // Company and invoice details.
    auto* foretag = new QGridLayout;
    const std::pair<const char*, QWidget*> rader[] = {
        {"Företags Namn", text1}, {"Adress", Text2},
        {"Postnummer", Text3},    {"Ort", Text4},
        {"Telefon Nr", Text5},    {"Fax Nummer", Text6},
        {"Bankgiro", Text7},      {"Postgiro", Text8},
        {"MomsRegnr", Text9},     {"Våran Referens (Standard)", Text14},
    };
    // Each widget spans columns 1 and 2, which leaves column 2 free for the "%" beside Text13.
    int rad = 0;
    for (const auto& [etikett, w] : rader) {
        foretag->addWidget(new QLabel(QString::fromUtf8(etikett), this), rad, 0);
        foretag->addWidget(w, rad, 1, 1, 2);
        ++rad;
    }
    foretag->addWidget(new QLabel(QStringLiteral("Dröjsmålsränta År"), this), rad, 0);
    Text13->setMaximumWidth(40);
    foretag->addWidget(Text13, rad, 1);
    foretag->addWidget(new QLabel(QStringLiteral("%"), this), rad, 2);
    ++rad;

    auto* fskatt_l = new QHBoxLayout(fskatt);
    fskatt_l->addWidget(Option1);
    fskatt_l->addWidget(Option2);
    auto* funamn_l = new QVBoxLayout(funamn);
    auto* funamn_text =
        new QLabel(QStringLiteral("Företagsnamn i vänster övre hörn på standard faktura"), funamn);
    funamn_text->setWordWrap(true);
    funamn_l->addWidget(funamn_text);
    auto* funamn_val = new QHBoxLayout;
    funamn_val->addWidget(Option3);
    funamn_val->addWidget(Option4);
    funamn_val->addWidget(Option7);
    funamn_l->addLayout(funamn_val);
    auto* tbdatum_l = new QHBoxLayout(tbdatum);
    tbdatum_l->addWidget(Option5);
    tbdatum_l->addWidget(Option6);
    foretag->addWidget(fskatt, rad++, 0, 1, 3);
    foretag->addWidget(funamn, rad++, 0, 1, 3);
    foretag->addWidget(tbdatum, rad++, 0, 1, 3);
    // The stretch row after the last one keeps the rows packed at the top.
    foretag->setRowStretch(rad, 1);

    // Counters, fitters and the other windows.
    auto* ovrigt = new QGridLayout;
    const std::pair<const char*, QWidget*> raknarrader[] = {
        {"Startnr för Fakturanummer", Text10},
        {"Startnr för ny order", Text11},
        {"Startnr för ny Kund", Text12},
        {"Montörer", Combo1},
    };
    rad = 0;
    for (const auto& [etikett, w] : raknarrader) {
        ovrigt->addWidget(new QLabel(QString::fromUtf8(etikett), this), rad, 0);
        ovrigt->addWidget(w, rad, 1);
        ++rad;
    }
    for (QPushButton* k : {Command6, Command3, Command4, Command5})
        ovrigt->addWidget(k, rad++, 0, 1, 2);
    ovrigt->setRowStretch(rad, 1);

    // The logo and its chooser.
    auto* logo = new QGridLayout;
    logo->addWidget(new QLabel(QStringLiteral("Företagslogo-Bildfil och Sökväg"), this), 0, 0, 1, 2);
    logo->addWidget(Text16, 1, 0, 1, 2);
    logo->addWidget(new QLabel(QStringLiteral("(Bild) Höjd mm"), this), 2, 0);
    logo->addWidget(Text15, 2, 1);
    logo->addWidget(new QLabel(QStringLiteral("(Bild) Bredd mm"), this), 3, 0);
    logo->addWidget(Text17, 3, 1);
    logo->addWidget(Drive1, 4, 0, 1, 2);
    logo->addWidget(Dir1, 5, 0);
    logo->addWidget(File1, 5, 1);
    logo->setRowStretch(5, 1);

    auto* knappar = new QHBoxLayout;
    knappar->addStretch(1);
    knappar->addWidget(Command1);
    knappar->addWidget(Command2);

    auto* kolumner = new QHBoxLayout;
    // Stretch factors 3:2:3 between the company column, the counters and the logo column.
    kolumner->addLayout(foretag, 3);
    kolumner->addLayout(ovrigt, 2);
    kolumner->addLayout(logo, 3);
    auto* rot = new QVBoxLayout(this);
    rot->addLayout(kolumner, 1);
    rot->addLayout(knappar);

    // Over the window, outside every layout: the drawing layer gives it the page's proportions.
    Picture1 = new output::Forhandsruta(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    // Both filters go through eventFilter, which turns clicks, Enter and focus loss into the
    // handlers below.
    Picture1->installEventFilter(this);
    File1->installEventFilter(this);

    resize(1000, 640);
}

void Form10::koppla_handelser()
{
    const std::pair<QPushButton*, void (Form10::*)()> knappar[] = {
        {Command1, &Form10::Command1_Click}, {Command2, &Form10::Command2_Click},
        {Command3, &Form10::Command3_Click}, {Command4, &Form10::Command4_Click},
        {Command5, &Form10::Command5_Click}, {Command6, &Form10::Command6_Click},
    };
    for (const auto& [k, handler] : knappar)
        connect(k, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    Combo1->klick = [this] { Combo1_Click(); };
    // The key code is passed by reference so that Combo1_KeyDown can consume the Delete key by
    // zeroing it.
    Combo1->handelser.ned = [this](int& kod, int skift) { Combo1_KeyDown(kod, skift); };
    Drive1->andrad = [this] { Drive1_Change(); };
    Dir1->andrad = [this] { Dir1_Change(); };
    File1->klick = [this] { File1_Click(); };
    // Double-click comes through the Qt signal; a single click comes through File1's klick
    // callback.
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form10::Form_Load()
{
    // Every 900 ms Timer1_Timer checks whether the preview is gone.
    Timer1->start(900);

    {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kInstallningar, QStringLiteral("tidobil"))) {
            const auto tbdatum = rs->varde(QStringLiteral("tbdatum"));
            // A null or missing tbdatum leaves both Option5 and Option6 unchecked.
            if (tbdatum && !tbdatum->isNull())
                (tbdatum->toBool() ? Option5 : Option6)->setChecked(true);
        }
    }

    {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kOrder, QStringLiteral("montor"), false)) {
            // Fitters are appended in table order, and events are handled between rows.
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                Combo1->lagg_till(rs->text(QStringLiteral("montor")));
                platform::doevents();
            }
        }
    }

    {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kInstallningar, QStringLiteral("firma"))) {
            for (const auto& [box, falt] : firmafalten(*this)) {
                const QString varde = rs->text(falt);
                // An empty field keeps the box's start text, a blank or "0".
                if (!varde.isEmpty())
                    box->setText(varde);
            }
            const auto fskatt = valt_alternativ(rs->text(QStringLiteral("fskatt")));
            // A value equal to neither 0 nor 1 leaves both F-tax buttons unchecked; funamn below
            // does the same for values other than 0, 1 and 2.
            if (fskatt == 0.0)
                Option2->setChecked(true);
            else if (fskatt == 1.0)
                Option1->setChecked(true);
            const auto funamn = valt_alternativ(rs->text(QStringLiteral("funamn")));
            if (funamn == 0.0)
                Option4->setChecked(true);
            else if (funamn == 1.0)
                Option3->setChecked(true);
            else if (funamn == 2.0)
                Option7->setChecked(true);
        }
    }

    // Each counter opens its own database, reads the field named after its table and closes it at
    // the end of the pass.
    for (const auto& [box, tabellnamn] : raknarna(*this)) {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kOrder, tabellnamn)) {
            const QString varde = rs->text(tabellnamn);
            if (!varde.isEmpty())
                box->setText(varde);
        }
    }
}

void Form10::Form_Unload()
{
    Timer1->stop();
}

void Form10::closeEvent(QCloseEvent* e)
{
    // Stops the timer before the window is handed to ladda_ur.
    Form_Unload();
    e->accept();
    forms().ladda_ur(this);
}

// Saving never asks and never tells: a missing table or row, or a value its field refuses, keeps what was
// stored and goes on with the rest.
void Form10::Command1_Click()
{
    // The box starts with a blank: the name is stored without the blanks around it, as the login finds it.
    const QString montor = Combo1->text().trimmed();
    // A blank or empty box adds no fitter; the firm and counters are still saved.
    if (!montor.isEmpty()) {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kOrder, QStringLiteral("montor"), false)) {
            bool finns = false;
            // Exact, case-sensitive comparison, stopping at the first match.
            for (rs->move_first(); !rs->eof() && !finns; rs->move_next())
                finns = rs->text(QStringLiteral("montor")) == montor;
            // A name the field refuses adds no row: a fitter without a name could never log in or be deleted.
            if (!finns && !(rs->add_new() && rs->satt(QStringLiteral("montor"), montor) && rs->update()))
                qCWarning(lcApp) << "montören" << montor << "kunde inte läggas till";
        }
    }

    auto skriv = [](datastore::Recordset& rs, const QString& falt, const QString& varde) {
        // An empty box keeps the stored value: text fields take no empty text.
        if (!varde.isEmpty() && !rs.satt(falt, varde))
            qCWarning(lcApp) << falt << "tog inte emot" << varde;
    };

    {
        std::unique_ptr<datastore::Databas> db;
        // If edit fails, nothing in firma is saved and the rest goes on.
        if (auto rs = tabell(db, kInstallningar, QStringLiteral("firma")); rs && rs->edit()) {
            for (const auto& [box, falt] : firmafalten(*this))
                skriv(*rs, falt, box->text());
            // fskatt is written as "0" whenever Option1 is not checked, even when neither button
            // is.
            skriv(*rs, QStringLiteral("fskatt"),
                  Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            // With none of the three checked, funamn keeps its stored value.
            if (Option3->isChecked())
                skriv(*rs, QStringLiteral("funamn"), QStringLiteral("1"));
            else if (Option4->isChecked())
                skriv(*rs, QStringLiteral("funamn"), QStringLiteral("0"));
            else if (Option7->isChecked())
                skriv(*rs, QStringLiteral("funamn"), QStringLiteral("2"));
            if (!rs->update())
                qCWarning(lcApp) << "firma kunde inte sparas";
        }
    }

    {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kInstallningar, QStringLiteral("tidobil")); rs && rs->edit()) {
            // Neither Option5 nor Option6 checked stores false, like Nej.
            if (!rs->satt(QStringLiteral("tbdatum"), Option5->isChecked()) || !rs->update())
                qCWarning(lcApp) << "tidobil kunde inte sparas";
        }
    }

    // An empty counter box keeps the stored number, through skriv.
    for (const auto& [box, tabellnamn] : raknarna(*this)) {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kOrder, tabellnamn); rs && rs->edit()) {
            skriv(*rs, tabellnamn, box->text());
            if (!rs->update())
                qCWarning(lcApp) << tabellnamn << "kunde inte sparas";
        }
    }
}

void Form10::Command2_Click()
{
    // Avsluta closes without saving.
    Form_Unload();
    forms().ladda_ur(this);
}

void Form10::Command3_Click()
{
    visa_fonster(forms().form19());
}

void Form10::Command4_Click()
{
    visa_fonster(forms().form20());
}

void Form10::Command5_Click()
{
    visa_fonster(forms().form22());
}

void Form10::Command6_Click()
{
    // The server window is the only one of these shown maximised.
    visa_maximerat(forms().form17());
}

void Form10::Combo1_Click()
{
    // Text18 keeps this name so that a later Delete knows which fitter to remove.
    Text18->setText(Combo1->text());
}

// Delete in the fitter box deletes the fitter last clicked there, without a question.
void Form10::Combo1_KeyDown(int& keyCode, int /*shift*/)
{
    // Every other key passes through unchanged.
    if (keyCode != 46)
        return;
    const QString namn = Text18->text();
    // No fitter clicked yet: there is nothing to delete.
    if (namn.isEmpty())
        return;
    bool raderad = false;
    {
        std::unique_ptr<datastore::Databas> db;
        if (auto rs = tabell(db, kOrder, QStringLiteral("montor"), false)) {
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                if (rs->text(QStringLiteral("montor")) == namn) {
                    // Only the first row with this name is deleted, and a failed delete leaves the
                    // box as it was.
                    raderad = rs->radera();
                    break;
                }
            }
        }
    }
    if (!raderad)
        return;

    // The current entry is used when it shows the name; otherwise an exact, case-sensitive search
    // finds one. Duplicate names lose only one entry.
    int i = Combo1->listindex();
    if (i < 0 || Combo1->lista(i) != namn)
        i = Combo1->findText(namn, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        Combo1->ta_bort(i);
    // The box goes back to its start: showing the next fitter would look chosen, and the deleted name left
    // in it would be added again by the next save.
    Combo1->satt_listindex(-1);
    Combo1->satt_text(QStringLiteral(" "));
    // Consumes the key, so the box itself does not act on Delete.
    keyCode = 0;

    // The order window's fitter box must no longer offer the deleted name.
    fyll_orderns_montorer();
}

void Form10::Drive1_Change()
{
    // The drive's first two characters plus a backslash: a drive starting "d:" gives "d:\".
    Dir1->satt_path(Drive1->drive().left(2) + QLatin1Char('\\'));
}

void Form10::Dir1_Change()
{
    File1_PathChange();
}

void Form10::File1_PathChange()
{
    // The pattern is set again after each path change, as at build time.
    File1->satt_path(Dir1->path());
    File1->satt_pattern(kBilder);
}

QString Form10::vald_fil() const
{
    QString mapp = Dir1->path();
    // "c:\bilder" and "logo.bmp" give "c:\bilder\logo.bmp"; a root "c:\" gives "c:\logo.bmp"
    // without a doubled backslash.
    if (!mapp.endsWith(QLatin1Char('\\')))
        mapp += QLatin1Char('\\');
    return mapp + File1->filename();
}

void Form10::File1_Click()
{
    // A click on no file shows no preview and keeps the buttons.
    if (File1->filename().isEmpty())
        return;
    visa_knappar(false);
    Text16->setText(vald_fil());

    // Twips per pixel on each axis, 15 at 96 dpi; dividing the twip constants by it gives pixels.
    const double twips_x = 1440.0 / logicalDpiX();
    const double twips_y = 1440.0 / logicalDpiY();
    Picture1->setGeometry(qRound(kForhandsVanster / twips_x), qRound(kForhandsTopp / twips_y),
                          qRound(kForhandsBredd / twips_x), qRound(kForhandsHojd / twips_y));
    Picture1->show();
    Picture1->raise();

    // The picture is kept in logobild, read from the path just put in Text16.
    logobild = output::las_bild(platform::los_sokvag(Text16->text()));
    // An 8.5 by 11 page; the picture is drawn half a unit from its corner, sized from Text17 and
    // then Text15 through logomatt_tum.
    output::borja_utskrift(Picture1, false, 8.5, 11);
    output::rita_bild(logobild, 0.5, 0.5, logomatt_tum(Text17->text()), logomatt_tum(Text15->text()));
    output::avsluta_utskrift();
}

void Form10::File1_DblClick()
{
    // A double-click sets the path without showing the preview.
    if (!File1->filename().isEmpty())
        Text16->setText(vald_fil());
}

void Form10::File1_KeyPress(int& keyAscii)
{
    // Only Enter with a file chosen sets the path; there is no preview here.
    if (keyAscii == platform::kEnter && !File1->filename().isEmpty())
        Text16->setText(vald_fil());
}

void Form10::File1_LostFocus()
{
    // Only the preview goes; Timer1 brings the buttons back.
    Picture1->hide();
}

void Form10::Picture1_Click()
{
    Picture1->hide();
    visa_knappar(true);
}

// The buttons under the preview come back once it is gone, however it was closed.
void Form10::Timer1_Timer()
{
    // Checking visibility catches every way the preview closes: a click, focus leaving the list or
    // anything else.
    if (Picture1->isHidden())
        visa_knappar(true);
}

void Form10::visa_knappar(bool synliga)
{
    for (QPushButton* k : {Command3, Command4, Command5})
        k->setVisible(synliga);
}

bool Form10::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == Picture1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A left-button release on the preview counts as its click and is consumed.
        Picture1_Click();
        return true;
    }
    if (objekt == File1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // 13 is handed over as the key code. The event is consumed only if the handler zeros
            // it; otherwise the list sees Enter too.
            int tecken = 13;
            File1_KeyPress(tecken);
            if (tecken == 0)
                return true;
        }
    }
    if (objekt == File1 && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // Only the focus moving on within the window counts, as for every box that reacts to leaving.
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
            r == Qt::ShortcutFocusReason)
            QTimer::singleShot(0, this, [this] { File1_LostFocus(); });
    }
    // Every other event gets the default handling.
    return QWidget::eventFilter(objekt, e);
}

} // namespace app
