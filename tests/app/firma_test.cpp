/*
 * Tests the company-details window and the invoice free-text window. The company window is opened
 * from the order window's menu. It fills its boxes from the firma and tidobil tables of
 * faktura.cfg and from the fitter and number tables of faktura.mdb, and its save writes them back.
 * It also handles the fitter list, a drive, folder and file chooser for the logo, and a preview
 * that draws the logo on a page-shaped box. Each fixture starts an installed program and installs
 * a recording printer with an 8.5 by 11 inch page, which the preview's geometry depends on. The
 * free-text window reads and writes os.prn.
 */
#include "apptest.h"

#include "datastore/firmafalt.h"
#include "app/form10.h"
#include "app/form10_regler.h"
#include "app/form17.h"
#include "app/form19.h"
#include "app/form20.h"
#include "app/form22.h"
#include "datastore/datamapp.h"
#include "output/forhandsruta.h"
#include "output/skrivarhjalp.h"
#include "platform/kodning.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace
{

using apptest::kolumn;
using apptest::poster;

// The Windows form of a folder (drive c is the root folder).
QString win(const QString& mapp)
{
    // The argument is copied because replace changes its string in place; for example "/tmp/x"
    // becomes "c:\tmp\x", since an absolute folder starts with the slash that becomes the root
    // backslash.
    return QStringLiteral("c:") + QString(mapp).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The area of the picture that is not white; an empty rectangle when all of it is.
QRect ritat(const QImage& bild)
{
    // Each non-white pixel is joined in as a 1 by 1 rectangle; joining with the starting null
    // rectangle gives the other one, so an all-white picture returns the null rectangle.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != QColor(Qt::white))
                r |= QRect(x, y, 1, 1);
    return r;
}

class Foretagsfonster : public apptest::Starttest
{
protected:
    void SetUp() override
    {
        // Unloading the first start's window and clearing its messages leaves each test with only
        // the dialogs it causes.
        starta_installerad();
        // cfg() and mdb() build their paths from the program folder, so the data folder must be
        // that folder.
        ASSERT_EQ(datastore::datamapp(), programmapp());
    }

    QString cfg() const { return programfil(QStringLiteral("faktura.cfg")); }
    QString mdb() const { return programfil(QStringLiteral("faktura.mdb")); }
    QString firma(const char* falt) const
    {
        // Gives the first row's field; value(0) gives an empty string when the table has no row or
        // cannot be opened, and "<null>" stands for Null.
        return kolumn(cfg(), "firma", QString::fromLatin1(falt)).value(0);
    }
    app::Form10& f10() { return forms().form10(); }

    // Installed for the fixture's lifetime, so every preview in these tests is drawn for this page
    // size.
    Installerad<output::InspelandeSkrivare> skrivaren{
        std::make_unique<output::InspelandeSkrivare>(tumformat(8.5, 11, 0.25))};
};

TEST_F(Foretagsfonster, TheMenuOpensTheWindowFilledFromTheStoredRows)
{
    f7().din_egen->trigger();
    ASSERT_TRUE(forms().form10_finns());
    app::Form10& f = f10();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ditt eget företags uppgifter"));
    EXPECT_EQ(f.text1->text(), QStringLiteral("Ditt Företagsnamn"));
    EXPECT_EQ(f.Text9->text(), QStringLiteral("Momsregnr"));
    EXPECT_EQ(f.Text14->text(), QStringLiteral("Namn"));
    EXPECT_EQ(f.Text16->text(), QStringLiteral("test.bmp"));
    // These stored sizes are later divided by 25 for the preview, as the rule tests below check.
    EXPECT_EQ(f.Text15->text(), QStringLiteral("2"));
    EXPECT_EQ(f.Text17->text(), QStringLiteral("2"));
    // Fields the first start leaves empty keep the boxes' start values.
    EXPECT_EQ(f.Text13->text(), QStringLiteral("0"));
    // Each trailing note names the stored value that selects that button.
    EXPECT_TRUE(f.Option2->isChecked()); // fskatt 0
    EXPECT_TRUE(f.Option3->isChecked()); // funamn 1
    EXPECT_TRUE(f.Option5->isChecked()); // tbdatum True
    EXPECT_EQ(f.Text10->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Text11->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Text12->text(), QStringLiteral("1"));
    // The list holds the fitters from the montor table; the box's text is a start blank that is
    // not in the list.
    EXPECT_EQ(poster(*f.Combo1), QStringList{QStringLiteral("Ditt Namn")});
    EXPECT_EQ(f.Combo1->text(), QStringLiteral(" "));
    EXPECT_EQ(f.Text18->text(), QStringLiteral("  "));
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 900);

    // Opening it again brings back the same window.
    f.text1->setText(QStringLiteral("Ändrat"));
    // Because the edited text survives, the action shows the existing window rather than building
    // a new one.
    f7().din_egen->trigger();
    EXPECT_EQ(f10().text1->text(), QStringLiteral("Ändrat"));
    EXPECT_EQ(f7().din_egen->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
}

TEST_F(Foretagsfonster, WithoutTheDatabasesTheBoxesKeepTheirStartValues)
{
    // f10() is first called only after both files are gone, so the window loads with nothing to
    // read.
    ASSERT_TRUE(QFile::remove(cfg()));
    ASSERT_TRUE(QFile::remove(mdb()));
    app::Form10& f = f10();
    EXPECT_EQ(f.text1->text(), QStringLiteral(" "));
    EXPECT_EQ(f.Text3->text(), QStringLiteral("  "));
    EXPECT_EQ(f.Text4->text(), QStringLiteral("  "));
    for (auto* t : {f.Text10, f.Text11, f.Text12, f.Text13})
        EXPECT_EQ(t->text(), QStringLiteral("0"));
    for (auto* o : {f.Option1, f.Option2, f.Option3, f.Option4, f.Option5, f.Option6, f.Option7})
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
    EXPECT_EQ(f.Combo1->antal(), 0);
    // Saving writes nothing and creates no database.
    f.Command1_Click();
    EXPECT_FALSE(QFile::exists(cfg()));
    EXPECT_FALSE(QFile::exists(mdb()));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// lagrat is the stored text, and val is the expected choice; nullopt means the text does not begin
// with a number.
struct Valfall {
    const char* lagrat;
    std::optional<double> val;
};

TEST(Foretagsregler, TheStoredChoiceIsTheNumberTheTextBeginsWith)
{
    // Leading blanks and a sign are accepted, trailing text is ignored and ".5" reads as 0.5; a
    // blank, a lone sign or a digit outside 0 to 9 gives no number.
    const Valfall fall[] = {
        {"0", 0.0},          {"1", 1.0},          {"2", 2.0},         {"1 ", 1.0},
        {"  1", 1.0},        {"1x", 1.0},         {"+1", 1.0},        {"-0", 0.0},
        {".5", 0.5},         {"x", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt},
        {"-", std::nullopt}, {"٣", std::nullopt},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.lagrat);
        EXPECT_EQ(app::valt_alternativ(QString::fromUtf8(f.lagrat)), f.val);
    }
}

TEST(Foretagsregler, TheLogoSizesAreDividedBy25)
{
    EXPECT_DOUBLE_EQ(app::logomatt_tum(QStringLiteral("50")), 2.0);
    EXPECT_DOUBLE_EQ(app::logomatt_tum(QStringLiteral("25 mm")), 1.0);
    // The comma ends the number, so "12,5" reads as 12 and gives 12/25, which is 0.48 inch.
    EXPECT_DOUBLE_EQ(app::logomatt_tum(QStringLiteral("12,5")), 12.0 / 25);
    // Text with no number gives 0 inches rather than no value.
    EXPECT_DOUBLE_EQ(app::logomatt_tum(QStringLiteral("abc")), 0.0);
}

struct Alternativfall {
    const char* fskatt;
    const char* funamn;
    // A pointer to the Form10 member that should be checked; comparing member pointers lets
    // nullptr match no button.
    QRadioButton* app::Form10::*fskatt_val; // nullptr: none selected
    QRadioButton* app::Form10::*funamn_val;
    const char* sparat_fskatt;
    const char* sparat_funamn;
};

// gtest uses this overload to name the parameter when a case fails.
void PrintTo(const Alternativfall& f, std::ostream* os)
{
    *os << "fskatt " << f.fskatt << ", funamn " << f.funamn;
}

class Alternativ : public Foretagsfonster, public ::testing::WithParamInterface<Alternativfall>
{
};

TEST_P(Alternativ, TheStoredOptionsSelectTheirButtonsAndSaveBack)
{
    const Alternativfall& p = GetParam();
    // The values are written before f10() builds the window, so the window loads them.
    ASSERT_TRUE(datastore::skriv_firmafalt("fskatt", QString::fromUtf8(p.fskatt)));
    ASSERT_TRUE(datastore::skriv_firmafalt("funamn", QString::fromUtf8(p.funamn)));
    app::Form10& f = f10();
    // fskatt has two buttons and funamn has three; each button must be checked exactly when it is
    // the expected one.
    for (auto val : {&app::Form10::Option1, &app::Form10::Option2})
        EXPECT_EQ((f.*val)->isChecked(), val == p.fskatt_val) << (f.*val)->objectName().toStdString();
    for (auto val : {&app::Form10::Option3, &app::Form10::Option4, &app::Form10::Option7})
        EXPECT_EQ((f.*val)->isChecked(), val == p.funamn_val) << (f.*val)->objectName().toStdString();

    f.Command1_Click();
    EXPECT_EQ(firma("fskatt"), QString::fromUtf8(p.sparat_fskatt));
    EXPECT_EQ(firma("funamn"), QString::fromUtf8(p.sparat_funamn));
}

// "5" and "9" are numbers without a button: a save then stores "0" for fskatt but keeps the stored
// funamn text.
INSTANTIATE_TEST_SUITE_P(
    Foretagsfonster, Alternativ,
    ::testing::Values(Alternativfall{"1", "0", &app::Form10::Option1, &app::Form10::Option4, "1", "0"},
                      Alternativfall{"0", "2", &app::Form10::Option2, &app::Form10::Option7, "0", "2"},
                      Alternativfall{"0", "1", &app::Form10::Option2, &app::Form10::Option3, "0", "1"},
                      // Not a number: no button, and the save then stores "0" for fskatt and keeps funamn.
                      Alternativfall{"x", "x", nullptr, nullptr, "0", "x"},
                      Alternativfall{"5", "9", nullptr, nullptr, "0", "9"}),
    [](const auto& info) { return "Fall" + std::to_string(info.index); });

TEST_F(Foretagsfonster, SavingWritesEveryBoxAndTheWindowStaysOpen)
{
    app::Form10& f = f10();
    f.text1->setText(QStringLiteral("Rör & Värme AB"));
    f.Text2->setText(QStringLiteral("Storgatan 1"));
    f.Text3->setText(QStringLiteral("123 45"));
    f.Text4->setText(QStringLiteral("Åby"));
    f.Text5->setText(QStringLiteral("011-12 34 56"));
    f.Text6->setText(QStringLiteral("011-65 43 21"));
    f.Text7->setText(QStringLiteral("123-4567"));
    f.Text8->setText(QStringLiteral("12 34 56-7"));
    f.Text9->setText(QStringLiteral("SE556677889901"));
    f.Text13->setText(QStringLiteral("12"));
    f.Text14->setText(QStringLiteral("Olle"));
    f.Text16->setText(QStringLiteral("c:\\bilder\\logo.bmp"));
    f.Text15->setText(QStringLiteral("20"));
    f.Text17->setText(QStringLiteral("60"));
    // Option1 saves fskatt "1", Option7 saves funamn "2", and Option6 saves tbdatum "False", as
    // the expectations below show.
    f.Option1->setChecked(true);
    f.Option7->setChecked(true);
    f.Option6->setChecked(true);
    f.Text10->setText(QStringLiteral("1000"));
    f.Text11->setText(QStringLiteral("2000"));
    f.Text12->setText(QStringLiteral("300"));
    f.Command1_Click();

    const std::pair<const char*, const char*> vantat[] = {
        {"fnamn", "Rör & Värme AB"},
        {"fadress", "Storgatan 1"},
        {"fpostnr", "123 45"},
        {"fort", "Åby"},
        {"ftel", "011-12 34 56"},
        {"ffax", "011-65 43 21"},
        {"fbankgiro", "123-4567"},
        {"fpostgiro", "12 34 56-7"},
        {"fregnr", "SE556677889901"},
        {"dranta", "12"},
        {"referens", "Olle"},
        {"logo", "c:\\bilder\\logo.bmp"},
        {"logoy", "20"},
        {"logox", "60"},
        {"fskatt", "1"},
        {"funamn", "2"},
    };
    for (const auto& [falt, varde] : vantat)
        EXPECT_EQ(firma(falt), QString::fromUtf8(varde)) << falt;
    // tbdatum is kept in the tidobil table of the cfg file, not in firma.
    EXPECT_EQ(kolumn(cfg(), "tidobil", "tbdatum"), QStringList{"False"});
    // Each number table holds one row with the number typed in its box.
    EXPECT_EQ(kolumn(mdb(), "fnr", "fnr"), QStringList{"1000"});
    EXPECT_EQ(kolumn(mdb(), "onr", "onr"), QStringList{"2000"});
    EXPECT_EQ(kolumn(mdb(), "knr", "knr"), QStringList{"300"});
    EXPECT_TRUE(forms().form10_finns());
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // A second window reads back what was saved.
    forms().ladda_ur(&f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f10().text1->text(), QStringLiteral("Rör & Värme AB"));
    EXPECT_TRUE(f10().Option6->isChecked());
    EXPECT_TRUE(f10().Option7->isChecked());
}

TEST_F(Foretagsfonster, AnEmptyBoxKeepsTheStoredValue)
{
    app::Form10& f = f10();
    // A cleared box stores nothing, so fnamn keeps the first start's text and fnr stays at 1.
    f.text1->clear();
    f.Text10->clear();
    f.Text2->setText(QStringLiteral(" "));
    f.Command1_Click();
    EXPECT_EQ(firma("fnamn"), QStringLiteral("Ditt Företagsnamn"));
    EXPECT_EQ(kolumn(mdb(), "fnr", "fnr"), QStringList{"1"});
    // A blank is a value: it is stored.
    EXPECT_EQ(firma("fadress"), QStringLiteral(" "));
}

TEST_F(Foretagsfonster, AvslutaClosesWithoutSaving)
{
    app::Form10& f = f10();
    f.text1->setText(QStringLiteral("Aldrig sparat"));
    // Closes and unloads the window; nothing typed is written.
    f.Command2_Click();
    EXPECT_FALSE(forms().form10_finns());
    EXPECT_EQ(firma("fnamn"), QStringLiteral("Ditt Företagsnamn"));
}

// One case of the save's rule for adding the typed fitter to montor.
struct Montorfall {
    const char* beskrivning;
    QStringList montorer; // montor before, first row first
    QString text;         // typed in the fitter box
    QStringList efter;
};

TEST_F(Foretagsfonster, SavingAddsAFitterWhoseNameIsNotStoredExactly)
{
    // Blank-only text adds nothing and the match is case-sensitive; a new name is trimmed and
    // added last, and typed text is cut to 36 characters.
    const Montorfall fall[] = {
        {"the start blank adds none", {"Ditt Namn"}, " ", {"Ditt Namn"}},
        {"blanks only add none", {"Ditt Namn"}, "   ", {"Ditt Namn"}},
        {"an existing name adds none", {"Ditt Namn", "Åsa"}, "Åsa", {"Ditt Namn", "Åsa"}},
        {"the check is case-sensitive", {"DITT NAMN"}, "Ditt Namn", {"DITT NAMN", "Ditt Namn"}},
        {"a new name is added last", {"Ditt Namn"}, "Örjan", {"Ditt Namn", "Örjan"}},
        {"the blanks around a new name are dropped", {"Ditt Namn"}, " Olle Öst ", {"Ditt Namn", "Olle Öst"}},
        {"a name that differs by its blanks only adds none", {"Olle Öst"}, " Olle Öst", {"Olle Öst"}},
        // The box takes no more than the field holds.
        {"a name beyond 36 characters is cut to them",
         {"Ditt Namn"},
         QString(40, QLatin1Char('x')),
         {"Ditt Namn", QString(36, QLatin1Char('x'))}},
    };
    for (const auto& c : fall) {
        SCOPED_TRACE(c.beskrivning);
        {
            const auto db = datastore::Databas::oppna(mdb());
            auto rs = db->oppna_tabell("montor");
            // Deletes the first row until the table is empty, so each case starts from its own
            // montor rows only.
            while (!rs->tom()) {
                rs->move_first();
                rs->radera();
            }
        }
        std::vector<apptest::Rad> rader;
        for (const QString& m : c.montorer)
            rader.push_back({{"montor", m}});
        apptest::lagg_till_rader(mdb(), "montor", rader);

        app::Form10& f = f10();
        f.Combo1->satt_text(c.text);
        f.Command1_Click();
        EXPECT_EQ(kolumn(mdb(), "montor", "montor"), c.efter);
        // filter keeps only the Null entries, so equal lists mean every row's password is Null,
        // including an added one.
        EXPECT_EQ(kolumn(mdb(), "montor", "password").filter("<null>"),
                  QStringList(c.efter.size(), "<null>"));
        // The window is unloaded after each case, so the next f10() reads the montor list as
        // reset.
        forms().ladda_ur(&f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Foretagsfonster, DeleteRemovesTheClickedFitterEverywhere)
{
    // Bertil is stored twice, so the test can show that only one row of that name is deleted.
    apptest::lagg_till_rader(mdb(), "montor",
                             {{{"montor", "Bertil"}}, {{"montor", "Åsa"}}, {{"montor", "Bertil"}}});
    // The order window's fitter box gets an outdated list and a chosen reference, to show that the
    // deletion rebuilds the list but not the text.
    forms().form7().Combo4->rensa();
    forms().form7().Combo4->lagg_till("gammal lista");
    forms().form7().Combo4->satt_text("Vald ref");
    forms().form7().Text25->setText("Vald ref");

    app::Form10& f = f10();
    // The list comes sorted and keeps duplicates; the first start's "Ditt Namn" row is also in it.
    ASSERT_EQ(poster(*f.Combo1), QStringList({"Bertil", "Bertil", "Ditt Namn", "Åsa"}));
    f.Combo1->satt_listindex(0);
    // The click copies the chosen name into Text18, which is the name the delete key acts on.
    f.Combo1_Click();
    EXPECT_EQ(f.Text18->text(), QStringLiteral("Bertil"));

    // 46 is the code the handler takes as Delete, as the real key test below confirms; it is
    // passed by reference.
    int kod = 46;
    f.Combo1_KeyDown(kod, 0);
    // The first row of that name goes; the second stays.
    EXPECT_EQ(kolumn(mdb(), "montor", "montor"), QStringList({"Ditt Namn", "Åsa", "Bertil"}));
    EXPECT_EQ(poster(*f.Combo1), QStringList({"Bertil", "Ditt Namn", "Åsa"}));
    EXPECT_EQ(f.Combo1->text(), QStringLiteral(" "));
    // The order window's list is rebuilt from the table, so its outdated entry is dropped.
    EXPECT_EQ(poster(*forms().form7().Combo4), QStringList({"Bertil", "Ditt Namn", "Åsa"}));
    // The reference of the order on screen stays as it was.
    EXPECT_EQ(forms().form7().Combo4->text(), QStringLiteral("Vald ref"));
    EXPECT_EQ(forms().form7().Text25->text(), QStringLiteral("Vald ref"));
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // A save after the deletion does not bring the fitter back.
    f.Command1_Click();
    EXPECT_EQ(kolumn(mdb(), "montor", "montor"), QStringList({"Ditt Namn", "Åsa", "Bertil"}));
}

TEST_F(Foretagsfonster, DeleteWithoutAClickedFitterOrAMatchDeletesNothing)
{
    app::Form10& f = f10();
    int kod = 46;
    // Two blanks match no fitter; the key code is left unchanged by the handler.
    f.Combo1_KeyDown(kod, 0); // Text18 still holds its two start blanks
    EXPECT_EQ(kolumn(mdb(), "montor", "montor"), QStringList{"Ditt Namn"});
    EXPECT_EQ(kod, 46);

    // A name in another case, an empty name and another key code each delete nothing.
    f.Text18->setText(QStringLiteral("ditt namn")); // the match is case-sensitive
    f.Combo1_KeyDown(kod, 0);
    f.Text18->clear();
    f.Combo1_KeyDown(kod, 0);
    kod = 45; // another key
    f.Text18->setText(QStringLiteral("Ditt Namn"));
    f.Combo1_KeyDown(kod, 0);
    EXPECT_EQ(kolumn(mdb(), "montor", "montor"), QStringList{"Ditt Namn"});
    EXPECT_EQ(poster(*f.Combo1), QStringList{"Ditt Namn"});
}

TEST_F(Foretagsfonster, TheDeleteKeyInTheFitterBoxRunsTheHandler)
{
    app::Form10& f = f10();
    f.show();
    f.activateWindow();
    // Key events reach the focused fitter box only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Combo1->setFocus();
    f.Combo1->satt_listindex(0);
    f.Combo1_Click();
    QTest::keyClick(f.Combo1, Qt::Key_Delete);
    // Only the first start's row existed, so deleting it empties both the table and the list.
    EXPECT_TRUE(kolumn(mdb(), "montor", "montor").isEmpty());
    EXPECT_EQ(f.Combo1->antal(), 0);
}

TEST_F(Foretagsfonster, TheButtonsOpenThePathAndFreeTextWindows)
{
    app::Form10& f = f10();
    // Command6 opens Form17, Command3 opens Form19, Command4 opens Form20 and Command5 opens
    // Form22.
    f.Command6_Click();
    ASSERT_TRUE(forms().form17_finns());
    EXPECT_TRUE(forms().form17().isVisible());
    f.Command3_Click();
    ASSERT_TRUE(forms().form19_finns());
    EXPECT_TRUE(forms().form19().isVisible());
    f.Command4_Click();
    ASSERT_TRUE(forms().form20_finns());
    EXPECT_TRUE(forms().form20().isVisible());
    f.Command5_Click();
    ASSERT_TRUE(forms().form22_finns());
    EXPECT_TRUE(forms().form22().isVisible());
    EXPECT_EQ(forms().form22().windowTitle(), QStringLiteral("Faktura överskrift"));
}

// --- The logo chooser and preview ---

class Logga : public Foretagsfonster
{
protected:
    void SetUp() override
    {
        // Adds a picture folder: one real 60 by 30 red BMP, a BMP holding text and empty files
        // with other extensions. Dir1 is pointed at it, and Dir1_Change moves the file list there.
        Foretagsfonster::SetUp();
        bilder = programmapp() + QStringLiteral("/bilder");
        ASSERT_TRUE(QDir().mkpath(bilder));
        QImage rod(60, 30, QImage::Format_RGB32);
        rod.fill(Qt::red);
        ASSERT_TRUE(rod.save(bilder + QStringLiteral("/logo.bmp"), "BMP"));
        // The upper-case extension checks that the pattern ignores case, and the content checks a
        // picture that cannot be read.
        skriv_fil(bilder + QStringLiteral("/trasig.BMP"), "inte en bild");
        skriv_fil(bilder + QStringLiteral("/ikon.ico"), "");
        skriv_fil(bilder + QStringLiteral("/rit.wmf"), "");
        skriv_fil(bilder + QStringLiteral("/bild.dib"), "");
        skriv_fil(bilder + QStringLiteral("/foto.png"), "");
        skriv_fil(bilder + QStringLiteral("/text.txt"), "");

        app::Form10& f = f10();
        ASSERT_TRUE(f.Dir1->satt_path(bilder));
        f.Dir1_Change();
    }

    // Selects the file in the list and then runs the click handler as a user click would.
    void klicka(const QString& fil)
    {
        ASSERT_TRUE(f10().File1->valj_fil(fil));
        f10().File1_Click();
    }

    QString bilder;
};

TEST_F(Logga, TheFileListShowsOnlyPictureFiles)
{
    // The png and txt files are left out, and the list is sorted by name.
    EXPECT_EQ(poster(*f10().File1),
              QStringList({"bild.dib", "ikon.ico", "logo.bmp", "rit.wmf", "trasig.BMP"}));
    EXPECT_EQ(f10().File1->pattern(), QStringLiteral("*.bmp;*.ico;*.wmf;*.dib"));
}

TEST_F(Logga, AClickPreviewsTheLogoAtTheBoxesSizeDividedBy25)
{
    app::Form10& f = f10();
    f.Text17->setText(QStringLiteral("50"));
    f.Text15->setText(QStringLiteral("25"));
    klicka(QStringLiteral("logo.bmp"));

    // The chosen path is stored in the Windows form of the folder.
    EXPECT_EQ(f.Text16->text(), win(bilder) + QStringLiteral("\\logo.bmp"));
    EXPECT_FALSE(f.Picture1->isHidden());
    for (auto* k : {f.Command3, f.Command4, f.Command5})
        EXPECT_TRUE(k->isHidden()) << k->objectName().toStdString();
    // logobild keeps the loaded picture's own size; only the drawing is scaled.
    EXPECT_EQ(f.logobild.size(), QSize(60, 30));

    // The box takes the page's proportions; the logo lies 0.5 inch from the paper's corner, 2 by 1 inch.
    const double px_per_tum = f.Picture1->width() / 8.5;
    EXPECT_NEAR(f.Picture1->height(), 11 * px_per_tum, 1.0);
    // The box is placed at 200 and 150 twips, converted at 1440 twips per inch with the window's
    // logical DPI.
    EXPECT_NEAR(f.Picture1->x(), 200.0 * f.logicalDpiX() / 1440, 1.0);
    EXPECT_NEAR(f.Picture1->y(), 150.0 * f.logicalDpiY() / 1440, 1.0);
    // The tolerance of 1.5 pixels allows for rounding at both edges of the drawn area.
    const QRect r = ritat(f.Picture1->bild());
    EXPECT_NEAR(r.left(), 0.5 * px_per_tum, 1.5);
    EXPECT_NEAR(r.top(), 0.5 * px_per_tum, 1.5);
    EXPECT_NEAR(r.width(), 2 * px_per_tum, 1.5);
    EXPECT_NEAR(r.height(), 1 * px_per_tum, 1.5);
    // A red centre shows that the picture itself was drawn, not only a frame.
    EXPECT_EQ(f.Picture1->bild().pixelColor(r.center()), QColor(Qt::red));

    // Clicking the preview closes it and brings the buttons back.
    f.Picture1_Click();
    EXPECT_TRUE(f.Picture1->isHidden());
    for (auto* k : {f.Command3, f.Command4, f.Command5})
        EXPECT_FALSE(k->isHidden()) << k->objectName().toStdString();
    // The chosen path is what a save stores.
    f.Command1_Click();
    EXPECT_EQ(firma("logo"), win(bilder) + QStringLiteral("\\logo.bmp"));
}

TEST_F(Logga, AFileThatCannotBeReadLeavesThePreviewEmpty)
{
    app::Form10& f = f10();
    f.Text17->setText(QStringLiteral("50"));
    f.Text15->setText(QStringLiteral("25"));
    // Loading a readable logo first shows that an unreadable one clears the old drawing instead of
    // keeping it.
    klicka(QStringLiteral("logo.bmp"));
    ASSERT_FALSE(ritat(f.Picture1->bild()).isEmpty());
    klicka(QStringLiteral("trasig.BMP"));
    EXPECT_FALSE(f.Picture1->isHidden());
    EXPECT_TRUE(ritat(f.Picture1->bild()).isEmpty());
    EXPECT_EQ(f.Text16->text(), win(bilder) + QStringLiteral("\\trasig.BMP"));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Logga, ASizeBeyondThePrintableAreaDrawsNothing)
{
    app::Form10& f = f10();
    f.Text17->setText(QStringLiteral("200")); // 8 inches from 0.5: past the right margin
    f.Text15->setText(QStringLiteral("25"));
    klicka(QStringLiteral("logo.bmp"));
    // Nothing of the logo is drawn at all, not even a clipped part.
    EXPECT_TRUE(ritat(f.Picture1->bild()).isEmpty());
}

TEST_F(Logga, LeavingTheFileListHidesThePreviewAndTheTimerBringsBackTheButtons)
{
    app::Form10& f = f10();
    klicka(QStringLiteral("logo.bmp"));
    // A timer tick while the preview shows leaves the buttons hidden.
    f.Timer1_Timer();
    EXPECT_TRUE(f.Command3->isHidden()) << "the buttons stay hidden while the preview shows";

    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Moving focus from the file list to another box hides the preview; processEvents delivers the
    // focus change.
    f.File1->setFocus();
    f.Text14->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(f.Command3->isHidden());
    // The buttons come back only at the next timer tick.
    f.Timer1_Timer();
    for (auto* k : {f.Command3, f.Command4, f.Command5})
        EXPECT_FALSE(k->isHidden()) << k->objectName().toStdString();
}

TEST_F(Logga, DoubleClickAndEnterTakeTheFileWithoutPreview)
{
    app::Form10& f = f10();
    ASSERT_TRUE(f.File1->valj_fil(QStringLiteral("ikon.ico")));
    // A double click takes the path without showing a preview.
    f.File1_DblClick();
    EXPECT_EQ(f.Text16->text(), win(bilder) + QStringLiteral("\\ikon.ico"));
    EXPECT_TRUE(f.Picture1->isHidden());

    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.File1->setFocus();
    ASSERT_TRUE(f.File1->valj_fil(QStringLiteral("rit.wmf")));
    // Return in the file list does the same as a double click.
    QTest::keyClick(f.File1, Qt::Key_Return);
    EXPECT_EQ(f.Text16->text(), win(bilder) + QStringLiteral("\\rit.wmf"));
    EXPECT_TRUE(f.Picture1->isHidden());
}

TEST_F(Logga, ChoosingADriveMovesTheFolderAndFileLists)
{
    app::Form10& f = f10();
    // Choosing a drive moves the folder list to its root; Dir1_Change then moves the file list and
    // keeps the picture pattern.
    ASSERT_TRUE(f.Drive1->satt_drive(QStringLiteral("c:")));
    f.Drive1_Change();
    EXPECT_EQ(f.Dir1->path(), QStringLiteral("c:\\"));
    f.Dir1_Change();
    EXPECT_EQ(f.File1->path(), QStringLiteral("c:\\"));
    EXPECT_EQ(f.File1->pattern(), QStringLiteral("*.bmp;*.ico;*.wmf;*.dib"));
}

// --- The invoice free text ---

class Fritext : public Foretagsfonster
{
protected:
    QString os_prn() const { return programfil(QStringLiteral("os.prn")); }
};

TEST_F(Fritext, OpeningAndSavingKeepsTheFileAsItWas)
{
    // Read back as "för", the file holds one byte for each character; CRLF line ends become line
    // feeds, and the final line end is dropped.
    const QByteArray innehall("Tack f\xF6r uppdraget!\r\n\r\nBetalning inom 30 dagar\r\n");
    skriv_fil(os_prn(), innehall);
    app::Form22& f = forms().form22();
    EXPECT_EQ(f.Text1->text(), QStringLiteral("Tack för uppdraget!\n\nBetalning inom 30 dagar"));
    f.Command1_Click();
    // Saving unchanged text writes exactly the bytes that were read.
    EXPECT_EQ(las_fil(os_prn()), innehall);
    // The middle empty line counts, so the file reads as three lines.
    EXPECT_EQ(platform::las_textfil(os_prn())->size(), 3);
    EXPECT_TRUE(forms().form22_finns()) << "the window stays open";
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Fritext, TheBoxIsWrittenWithOneLineEndAfterIt)
{
    struct Fall {
        QString text;
        QByteArray fil;
    };
    // Each line feed is written as CRLF, and one more CRLF follows the text; an empty box gives a
    // lone CRLF.
    const Fall fall[] = {
        {"", "\r\n"},
        {"En rad", "En rad\r\n"},
        {"Å\nÄ", "\xC5\r\n\xC4\r\n"},
        {"slut\n", "slut\r\n\r\n"},
    };
    for (const auto& c : fall) {
        SCOPED_TRACE(c.text.toStdString());
        app::Form22& f = forms().form22();
        f.Text1->setText(c.text);
        f.Command1_Click();
        EXPECT_EQ(las_fil(os_prn()), c.fil);
        // Read back, the box shows the same text.
        forms().ladda_ur(&f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(forms().form22().Text1->text(), c.text);
        forms().ladda_ur(&forms().form22());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Fritext, WithoutTheFileTheBoxIsEmptyAndAvslutaWritesNothing)
{
    app::Form22& f = forms().form22();
    // With no os.prn the box starts empty, and closing without saving creates no file.
    EXPECT_EQ(f.Text1->text(), QString());
    f.Text1->setText(QStringLiteral("osparat"));
    f.Command2_Click();
    EXPECT_FALSE(forms().form22_finns());
    EXPECT_FALSE(QFile::exists(os_prn()));
}

} // namespace
