/*
 * Tests how passwords are stored and checked, the login window, its ways out, and the password
 * window. The free functions hash a trimmed password with its own salt into a 36-character form
 * that starts with "$v1$". ar_hashat tells that form from the plain passwords of older databases,
 * and losenord_stammer compares typed text with either kind, trimmed and regardless of case. The
 * login tests rebuild the database per case, seed fitter rows, answer the verification prompt in
 * advance, and check the messages, the login state and the rows afterwards. The password window
 * tests log in as a fitter that has rows in two cases before each change.
 */
#include "apptest.h"

#include "app/form4.h"
#include "app/losenord.h"

#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using apptest::kolumn;

namespace
{

// Message texts the login shows, compared as whole strings.
const QString kFel = QStringLiteral("ditt lösenord var felaktigt");
const QString kVerifieringFel = QStringLiteral("Verifieringen av ditt lösenord var felaktigt");

// --- The stored form of a password ---

TEST(Losenord, TheStoredFormIsASaltedHashWithinTheField)
{
    const QString a = app::hasha_losenord(QStringLiteral("Hemligt"));
    const QString b = app::hasha_losenord(QStringLiteral("Hemligt"));
    // 4 characters of prefix plus 32 of salt and hash give the 36 that must fit the password
    // field.
    EXPECT_EQ(a.size(), 36);
    EXPECT_TRUE(a.startsWith(QStringLiteral("$v1$")));
    EXPECT_NE(a, b) << "each password gets its own salt";
    // The stored form must not contain the password, even in the uppercase form that the
    // comparison uses.
    EXPECT_FALSE(a.contains(QStringLiteral("HEMLIGT")));
    EXPECT_TRUE(app::ar_hashat(a));

    EXPECT_TRUE(app::losenord_stammer(a, QStringLiteral(" hemligt ")));
    EXPECT_TRUE(app::losenord_stammer(b, QStringLiteral("HEMLIGT")));
    EXPECT_FALSE(app::losenord_stammer(a, QStringLiteral("hemligt!")));
    // An empty box never matches a stored password that is not blank.
    EXPECT_FALSE(app::losenord_stammer(a, QString()));
    // A changed character anywhere in the stored form no longer matches (or is no stored form).
    QString andrad = a;
    // Swapping between 'A' and 'B' guarantees that character 30 really changes.
    andrad[30] = andrad[30] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(app::losenord_stammer(andrad, QStringLiteral("hemligt")));
}

TEST(Losenord, PlainPasswordsOfOlderDatabasesAreKnownAsPlain)
{
    // Not hashed: the bare prefix, 37 characters, the prefix in capitals, and a space inside the
    // 36.
    for (const char* plain :
         {"hemligt", "$v1$", "$v1$abcdefghijklmnopqrstuvwxyzABCDEFG", "$V1$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
          "$v1$AAAA AAAAAAAAAAAAAAAAAAAAAAAAAAAA"}) {
        EXPECT_FALSE(app::ar_hashat(QString::fromLatin1(plain))) << plain;
    }
    // A plain stored password is still compared trimmed and regardless of case.
    EXPECT_TRUE(app::losenord_stammer(QStringLiteral(" Gammalt "), QStringLiteral("GAMMALT")));
    // An empty stored value matches nothing, not even an empty box.
    EXPECT_FALSE(app::losenord_stammer(QString(), QString()));
}

TEST(Losenord, ABlankPasswordIsTheHashOfTheEmptyText)
{
    // Blanks are trimmed before hashing, so a blank password stores the hash of the empty text.
    const QString tomt = app::hasha_losenord(QStringLiteral("   "));
    EXPECT_TRUE(app::losenord_stammer(tomt, QString()));
    EXPECT_TRUE(app::losenord_stammer(tomt, QStringLiteral(" ")));
}

// --- The login window ---

class Login : public apptest::Starttest
{
protected:
    void SetUp() override { starta_installerad(); }

    QString mdb() const { return programfil("faktura.mdb"); }

    void logga_in(const QString& namn, const QString& losenord)
    {
        splash().Combo1->satt_text(namn);
        splash().Text1->setText(losenord);
        splash().Command1_Click();
    }

    // Logged in means the main window is shown and the login window hidden.
    bool inloggad() { return f7().isVisible() && !splash().isVisible(); }

    // The password column of the fitter's rows.
    QStringList losenord_for(const QString& namn)
    {
        // Pairs the two columns by row index and matches the name exactly, so "KALLE" and "Kalle"
        // are kept apart.
        QStringList ut;
        const QStringList namnen = kolumn(mdb(), "montor", "montor");
        const QStringList losen = kolumn(mdb(), "montor", "password");
        for (int i = 0; i < namnen.size(); ++i)
            if (namnen[i] == namn)
                ut << losen[i];
        return ut;
    }
};

struct Inloggningsfall {
    const char* beskrivning;
    // Passwords are hashed as the rows are added. An empty password leaves the column out of the
    // row.
    std::vector<std::pair<QString, QString>> montorer; // name, password as typed ("" none) before hashing
    QString namn;
    QString losenord;
    // When set, the answer given in advance to the verification prompt. A new fitter is asked
    // exactly once.
    std::optional<QString> verifiering;
    QStringList meddelanden;
    bool inloggad;
    QStringList montorer_efter;
};

TEST_F(Login, Cases)
{
    const QStringList bara_seed{QStringLiteral("Ditt Namn")};
    const std::vector<Inloggningsfall> fall = {
        {"a fitter without password, name in another case, empty box",
         {},
         "ditt namn",
         "",
         {},
         {},
         true,
         bara_seed},
        {"a fitter without password, one blank typed", {}, "Ditt Namn", " ", {}, {kFel}, false, bara_seed},
        {"a fitter with password, other case and blanks",
         {{"PER", "abc"}},
         "Per",
         " ABC",
         {},
         {},
         true,
         {"Ditt Namn", "PER"}},
        {"a fitter with password, wrong password",
         {{"PER", "abc"}},
         "PER",
         "abd",
         {},
         {kFel},
         false,
         {"Ditt Namn", "PER"}},
        {"a fitter with password, empty box",
         {{"PER", "abc"}},
         "PER",
         "",
         {},
         {kFel},
         false,
         {"Ditt Namn", "PER"}},
        {"two rows of one name: the first counts",
         {{"LISA", "ett"}, {"lisa", "två"}},
         "Lisa",
         "två",
         {},
         {kFel},
         false,
         {"Ditt Namn", "LISA", "lisa"}},
        {"a new fitter, verified", {}, "kalle", " Hemligt ", "hemligt ", {}, true, {"Ditt Namn", "KALLE"}},
        {"a new fitter, verification one letter off",
         {},
         "kalle",
         "hemligt",
         "hemligx",
         {kVerifieringFel},
         false,
         bara_seed},
        {"a new fitter, verification cancelled",
         {},
         "kalle",
         "hemligt",
         "",
         {kVerifieringFel},
         false,
         bara_seed},
        {"a new fitter without password", {}, "kalle", "", "", {}, true, {"Ditt Namn", "KALLE"}},
        {"a blank name", {}, "   ", "", {}, {kFel}, false, bara_seed},
        {"an empty name", {}, "", "x", {}, {kFel}, false, bara_seed},
    };

    // Deleting the database and its configuration before each start leaves only the seeded "Ditt
    // Namn" row.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.beskrivning);
        forms().stang_alla();
        ASSERT_TRUE(QFile::remove(mdb()));
        ASSERT_TRUE(QFile::remove(programfil("faktura.cfg")));
        starta_installerad();
        std::vector<apptest::Rad> rader;
        // The cases show three rules: an unknown name becomes a new fitter stored in capitals once
        // the verification matches; of two rows whose names differ only in case, the first
        // decides; a blank or empty name is refused and adds no row.
        for (const auto& [namn, losen] : f.montorer) {
            apptest::Rad r{{"montor", namn}};
            if (!losen.isEmpty())
                r.push_back({"password", app::hasha_losenord(losen)});
            rader.push_back(r);
        }
        if (!rader.empty())
            apptest::lagg_till_rader(mdb(), "montor", rader);
        if (f.verifiering)
            dialoger().svara_inmatning(*f.verifiering);

        logga_in(f.namn, f.losenord);

        EXPECT_EQ(dialoger().texter(), f.meddelanden);
        EXPECT_EQ(dialoger().inmatningar().size(), f.verifiering ? 1u : 0u);
        if (f.verifiering && !dialoger().inmatningar().empty()) {
            EXPECT_EQ(dialoger().inmatningar()[0].prompt,
                      QStringLiteral("Skriv ditt lösenord en gång till för att verifiera"));
            EXPECT_EQ(dialoger().inmatningar()[0].titel, QStringLiteral("verifiera"));
            EXPECT_EQ(dialoger().inmatningar()[0].standard, QString());
            // The verification box hides the password as it is typed.
            EXPECT_EQ(dialoger().inmatningar()[0].form, platform::Inmatningsform::Losenord);
        }
        EXPECT_EQ(inloggad(), f.inloggad);
        EXPECT_EQ(kolumn(mdb(), "montor", "montor"), f.montorer_efter);
        if (f.inloggad) {
            EXPECT_EQ(f7().Label42->text(), f.namn);
            EXPECT_EQ(splash().pi, f.namn);
            // After a login the name is shown as typed, kept in pi, and the focus is in the main
            // window's Text2.
            EXPECT_EQ(f7().focusWidget(), f7().Text2);
        } else {
            EXPECT_EQ(f7().Label42->text(), QString());
            // The window keeps what was typed, for another try.
            EXPECT_EQ(splash().Combo1->text(), f.namn);
            EXPECT_EQ(splash().Text1->text(), f.losenord);
        }
    }
}

TEST_F(Login, ANewFitterLogsInAgainWithTheNameAndPasswordInAnyCase)
{
    dialoger().svara_inmatning(QStringLiteral("HEMLIGT"));
    logga_in(QStringLiteral("kalle"), QStringLiteral(" hemligt"));
    ASSERT_TRUE(inloggad());
    // The new fitter is stored as "KALLE", with a hash rather than the typed text.
    const QStringList lagrat = losenord_for(QStringLiteral("KALLE"));
    ASSERT_EQ(lagrat.size(), 1);
    EXPECT_TRUE(app::ar_hashat(lagrat[0]));

    logga_in(QStringLiteral("KaLLe"), QStringLiteral("HeMLiGT"));
    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_EQ(f7().Label42->text(), QStringLiteral("KaLLe"));
}

TEST_F(Login, APlainPasswordOfAnOlderDatabaseIsReplacedByItsHash)
{
    // A row from an older database with the password stored as plain text.
    apptest::lagg_till_rader(mdb(), "montor", {{{"montor", "OLLE"}, {"password", "Gammalt"}}});

    logga_in(QStringLiteral("olle"), QStringLiteral(" GAMMALT "));

    ASSERT_TRUE(inloggad());
    const QStringList lagrat = losenord_for(QStringLiteral("OLLE"));
    ASSERT_EQ(lagrat.size(), 1);
    // A successful login replaces the plain text with a hash of the same password.
    EXPECT_TRUE(app::ar_hashat(lagrat[0]));
    EXPECT_TRUE(app::losenord_stammer(lagrat[0], QStringLiteral("gammalt")));

    // The next login goes through the hash, and a wrong password is still wrong.
    logga_in(QStringLiteral("OLLE"), QStringLiteral("fel"));
    EXPECT_EQ(dialoger().texter(), QStringList({kFel}));
    logga_in(QStringLiteral("OLLE"), QStringLiteral("gammalt"));
    // The list still holds only the one message from the wrong try, so this login raised none, and
    // the stored hash is not rewritten.
    EXPECT_EQ(dialoger().texter(), QStringList({kFel}));
    EXPECT_EQ(losenord_for(QStringLiteral("OLLE")), lagrat);
}

TEST_F(Login, APlainPasswordThatDoesNotMatchStaysAsItWas)
{
    apptest::lagg_till_rader(mdb(), "montor", {{{"montor", "OLLE"}, {"password", "Gammalt"}}});
    logga_in(QStringLiteral("OLLE"), QStringLiteral("nytt"));
    EXPECT_FALSE(inloggad());
    // A failed login leaves the plain password as it was.
    EXPECT_EQ(losenord_for(QStringLiteral("OLLE")), QStringList({QStringLiteral("Gammalt")}));
}

TEST_F(Login, EnterInThePasswordBoxLogsIn)
{
    splash().Combo1->satt_text(QStringLiteral("Ditt Namn"));
    QTest::keyClick(splash().Text1, Qt::Key_Return);
    // The seeded fitter has no password, so Return with an empty box logs in.
    EXPECT_TRUE(inloggad());
}

TEST_F(Login, EnterInTheNameBoxLogsIn)
{
    splash().Combo1->satt_text(QStringLiteral("Ditt Namn"));
    QTest::keyClick(splash().Combo1, Qt::Key_Return);
    EXPECT_TRUE(inloggad());
}

TEST_F(Login, TheNameBoxKeepsTheNameAsTyped)
{
    apptest::lagg_till_rader(mdb(), "montor", {{{"montor", "ANNA BERG"}}});
    // The list holds the name in capitals, yet the typed spelling must win over the list's item.
    splash().Combo1->lagg_till(QStringLiteral("ANNA BERG"));
    splash().Combo1->satt_text(QString());
    // Typed as the keyboard types: into the box's line, where Enter also lands first.
    QTest::keyClicks(splash().Combo1->lineEdit(), QStringLiteral("Anna Berg"));
    QTest::keyClick(splash().Combo1->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(inloggad());
    EXPECT_EQ(splash().pi, "Anna Berg");
    EXPECT_EQ(f7().Label42->text(), "Anna Berg");
}

// The ways out of the login window, each while the program's event loop runs: the loop ends with the code
// the program ends with, or the test ends it with -1 when the program would go on running.
TEST_F(Login, AWindowManagerCloseEndsTheProgramAsAvslutaDoes)
{
    struct Fall {
        const char* namn;
        std::function<void()> gor;
        int slut;
    };
    // Each case sets the code that exec() should return: 0 when the program ends, -1 from the
    // test's timer.
    const std::vector<Fall> fall = {
        {"Avsluta", [&] { QTest::mouseClick(splash().Command2, Qt::LeftButton); }, 0},
        {"a close of the window", [&] { splash().windowHandle()->close(); }, 0},
        {"the window manager's close event (title-bar button, Alt+F4)",
         [&] {
             QCloseEvent stang;
             QCoreApplication::sendEvent(splash().windowHandle(), &stang);
         },
         0},
        {"a login hides the window and the program goes on", [&] { logga_in("Ditt Namn", ""); }, -1},
    };
    // The native window exists only once the window is shown, so show() must come before
    // windowHandle().
    for (const Fall& f : fall) {
        splash().show();
        ASSERT_TRUE(splash().windowHandle()) << f.namn;
        // Both timers use this object as their context. Qt drops their calls when it is destroyed
        // at the end of the pass, so a pending exit cannot end the next case's loop.
        QObject tid;
        QTimer::singleShot(0, &tid, f.gor);
        QTimer::singleShot(1000, &tid, [] { QCoreApplication::exit(-1); });
        EXPECT_EQ(QCoreApplication::exec(), f.slut) << f.namn;
        EXPECT_TRUE(dialoger().texter().isEmpty()) << f.namn;
    }
}

// --- The password window ---

class Losenordsbyte : public Login
{
protected:
    // Adds a hashed KALLE, a "Kalle" without a password and a "Ditt Namn 2". Logging in as "kalle"
    // matches the first of these rows, and then the password window opens.
    void SetUp() override
    {
        Login::SetUp();
        apptest::lagg_till_rader(mdb(), "montor",
                                 {{{"montor", "KALLE"}, {"password", app::hasha_losenord("gammalt")}},
                                  {{"montor", "Kalle"}},
                                  {{"montor", "Ditt Namn 2"}}});
        logga_in(QStringLiteral("kalle"), QStringLiteral("gammalt"));
        ASSERT_TRUE(inloggad());
        f7().Losen_Click();
    }

    app::Form4& f4() { return forms().form4(); }

    void byt(const QString& nytt, const QString& verifiering)
    {
        f4().Text1->setText(nytt);
        f4().Text2->setText(verifiering);
        f4().Command7_Click();
    }
};

TEST_F(Losenordsbyte, SetsTheNewPasswordInEveryRowOfTheFitter)
{
    byt(QStringLiteral(" Nytt"), QStringLiteral("NYTT "));

    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_FALSE(forms().form4_finns());
    // Both rows whose name matches regardless of case get the new hash. Other fitters, even "Ditt
    // Namn 2", keep no password, which reads back as "<null>".
    const QStringList lagrat = losenord_for(QStringLiteral("KALLE")) + losenord_for(QStringLiteral("Kalle"));
    ASSERT_EQ(lagrat.size(), 2);
    for (const QString& l : lagrat)
        EXPECT_TRUE(app::losenord_stammer(l, QStringLiteral("nytt"))) << l.toStdString();
    EXPECT_EQ(losenord_for(QStringLiteral("Ditt Namn")), QStringList({QStringLiteral("<null>")}));
    EXPECT_EQ(losenord_for(QStringLiteral("Ditt Namn 2")), QStringList({QStringLiteral("<null>")}));

    forms().frmsplash().show();
    logga_in(QStringLiteral("KALLE"), QStringLiteral("nytt"));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Losenordsbyte, AVerificationThatDiffersKeepsTheWindowAndChangesNothing)
{
    const QStringList fore = losenord_for(QStringLiteral("KALLE"));
    // A verification that differs gives a message, keeps the window open, and stores nothing.
    byt(QStringLiteral("nytt"), QStringLiteral("nyt"));

    EXPECT_EQ(dialoger().texter(),
              QStringList({QStringLiteral("Verifieringen av ditt nya lösenord stämmer ej!")}));
    EXPECT_TRUE(forms().form4_finns());
    EXPECT_EQ(losenord_for(QStringLiteral("KALLE")), fore);
}

TEST_F(Losenordsbyte, NothingTypedChangesNothing)
{
    const QStringList fore = losenord_for(QStringLiteral("KALLE"));
    // With both boxes empty, the window closes and the stored password stays.
    byt(QString(), QString());
    EXPECT_FALSE(forms().form4_finns());
    EXPECT_EQ(losenord_for(QStringLiteral("KALLE")), fore);
}

TEST_F(Losenordsbyte, ABlankPasswordLetsAnEmptyBoxLogIn)
{
    // Trimmed, the blank new password equals the empty verification, so it is accepted and stored
    // as a blank.
    byt(QStringLiteral("  "), QString());
    forms().frmsplash().show();
    logga_in(QStringLiteral("KALLE"), QString());
    EXPECT_TRUE(dialoger().texter().isEmpty());
    logga_in(QStringLiteral("KALLE"), QStringLiteral(" "));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Losenordsbyte, ReturnClosesWithoutChange)
{
    const QStringList fore = losenord_for(QStringLiteral("KALLE"));
    f4().Text1->setText(QStringLiteral("nytt"));
    f4().Text2->setText(QStringLiteral("nytt"));
    // Command1 closes the window without saving what was typed.
    f4().Command1_Click();
    EXPECT_FALSE(forms().form4_finns());
    EXPECT_EQ(losenord_for(QStringLiteral("KALLE")), fore);
}

} // namespace
