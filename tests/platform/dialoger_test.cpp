/*
 * Tests the dialog service in two forms. The scripted one, installed by testsupport::Installation,
 * answers each kind of question from a queue and records every question with the values it was
 * asked with. It turns an unanswered question, an answer that fits no button, or an answer left
 * unused into a test failure. The Qt one runs against real dialogs: a timer polls for the modal
 * dialog opened by the blocking call, then reads and answers it from inside that dialog's event
 * loop. An inner installation checks that nesting puts back the environment variables and the
 * dialog service, and removes its temporary folders.
 */
#include "platform/dialoger.h"

#include "platform/dialoger_qt.h"

#include "support/installation.h"
#include "support/vanta.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{

using platform::Ikon;
using platform::Knappar;
using platform::Svar;
using testsupport::Installation;

using SkriptadeDialoger = Installation;

TEST_F(SkriptadeDialoger, RecordsEveryMessageAndAnswersFromTheQueue)
{
    // The service the program reaches through platform::dialoger() is the fixture's scripted one.
    auto& d = platform::dialoger();
    ASSERT_EQ(&d, &dialoger());

    // Two answers are queued in order. The OK box below takes none, so Nej goes to the Ja/Nej box
    // and Avbryt to the retry box.
    dialoger().svara(Svar::Nej);
    dialoger().svara(Svar::Avbryt);
    EXPECT_EQ(d.msgbox(QStringLiteral("Sparat!")), Svar::Ok) << "an OK box takes no answer";
    EXPECT_EQ(
        d.msgbox(QStringLiteral("Spara ändringar?"), QStringLiteral("Order"), Knappar::JaNej, Ikon::Fraga, 1),
        Svar::Nej);
    EXPECT_EQ(d.msgbox(QStringLiteral("Försöka igen?"), QString(), Knappar::ForsokAvbryt, Ikon::Utrop),
              Svar::Avbryt);

    // All three boxes are recorded, including the one that used no answer.
    ASSERT_EQ(dialoger().meddelanden().size(), 3u);
    const platform::Meddelande& fraga = dialoger().meddelanden()[1];
    EXPECT_EQ(fraga.text, QStringLiteral("Spara ändringar?"));
    EXPECT_EQ(fraga.titel, QStringLiteral("Order"));
    EXPECT_EQ(fraga.knappar, Knappar::JaNej);
    EXPECT_EQ(fraga.ikon, Ikon::Fraga);
    EXPECT_EQ(fraga.standardknapp, 1);
    EXPECT_EQ(dialoger().texter(), (QStringList{"Sparat!", "Spara ändringar?", "Försöka igen?"}));
    // Every queued answer was used, so the installation has none left to report.
    EXPECT_TRUE(dialoger().oanvanda_svar().isEmpty());
}

TEST_F(SkriptadeDialoger, AnUnansweredQuestionFailsAndGetsItsDefaultButton)
{
    Svar svar = Svar::Ok;
    // No answer is queued, so the failure message names the box text. Button index 1 of
    // Ja/Nej/Avbryt, which is Nej, is returned.
    EXPECT_NONFATAL_FAILURE(svar = platform::dialoger().msgbox(QStringLiteral("Ta bort ordern?"), QString(),
                                                               Knappar::JaNejAvbryt, Ikon::Fraga, 1),
                            "Ta bort ordern?");
    EXPECT_EQ(svar, Svar::Nej);
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
}

TEST_F(SkriptadeDialoger, AnAnswerThatIsNoButtonFails)
{
    dialoger().svara(Svar::Ja);
    Svar svar = Svar::Ja;
    // Ja is not among OK and Avbryt, so the failure mentions 'no button' and Ok comes back
    // instead.
    EXPECT_NONFATAL_FAILURE(
        svar = platform::dialoger().msgbox(QStringLiteral("Skriva ut?"), QString(), Knappar::OkAvbryt),
        "no button");
    EXPECT_EQ(svar, Svar::Ok);
}

TEST_F(SkriptadeDialoger, InputFileFolderFontAndPrinter)
{
    auto& d = platform::dialoger();
    // Text and password input share this queue and take from it in order. Further down, a nullopt
    // font answer scripts a cancel.
    dialoger().svara_inmatning(QStringLiteral("1234"));
    dialoger().svara_inmatning(QString());
    dialoger().svara_fil(datafil(QStringLiteral("logo.bmp")));
    dialoger().svara_mapp(datamapp());
    dialoger().svara_typsnitt(platform::Typsnitt{QStringLiteral("Arial"), 12, true, false});
    dialoger().svara_typsnitt(std::nullopt);
    dialoger().svara_skrivare(platform::Skrivarval{QString(), datamapp()});

    EXPECT_EQ(d.inmatning(QStringLiteral("Ordernummer"), QStringLiteral("Sök"), QStringLiteral("1")),
              QStringLiteral("1234"));
    // The empty queued answer comes back as the password.
    EXPECT_EQ(d.losenordsinmatning(QStringLiteral("Lösenord"), QString()), QString());
    EXPECT_EQ(d.oppnaFil(datamapp(), QStringLiteral("Bilder (*.bmp)"), QStringLiteral("Logotyp")),
              datafil(QStringLiteral("logo.bmp")));
    EXPECT_EQ(d.valjMapp(QStringLiteral("c:\\"), QStringLiteral("Mapp")), datamapp());

    platform::Typsnitt t{QStringLiteral("Times New Roman"), 10, false, true};
    // The confirmed font replaces all four fields of t. The second, cancelled call returns false
    // and leaves t alone.
    EXPECT_TRUE(d.typsnitt(t));
    EXPECT_EQ(t.namn, QStringLiteral("Arial"));
    EXPECT_EQ(t.storlek, 12);
    EXPECT_TRUE(t.fet);
    EXPECT_FALSE(t.kursiv);
    EXPECT_FALSE(d.typsnitt(t)) << "cancelled";
    EXPECT_EQ(t.namn, QStringLiteral("Arial")) << "a cancelled dialog changes nothing";

    // The scripted printer answer chooses PDF output into the data folder, which clears the
    // printer name.
    platform::Skrivarval s{QStringLiteral("Laser"), QString()};
    EXPECT_TRUE(d.skrivarinstallning(s));
    EXPECT_EQ(s.skrivare, QString());
    EXPECT_EQ(s.pdfMapp, datamapp());

    // Each recorded question keeps what it was asked with: prompt, default, input form and filter,
    // and the font and printer as they stood before the answer.
    ASSERT_EQ(dialoger().inmatningar().size(), 2u);
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, QStringLiteral("Ordernummer"));
    EXPECT_EQ(dialoger().inmatningar()[0].standard, QStringLiteral("1"));
    EXPECT_EQ(dialoger().inmatningar()[0].form, platform::Inmatningsform::Text);
    EXPECT_EQ(dialoger().inmatningar()[1].form, platform::Inmatningsform::Losenord);
    ASSERT_EQ(dialoger().filfragor().size(), 2u);
    EXPECT_EQ(dialoger().filfragor()[0].filter, QStringLiteral("Bilder (*.bmp)"));
    ASSERT_EQ(dialoger().typsnittsfragor().size(), 2u);
    EXPECT_EQ(dialoger().typsnittsfragor()[0].namn, QStringLiteral("Times New Roman"));
    ASSERT_EQ(dialoger().skrivarfragor().size(), 1u);
    EXPECT_EQ(dialoger().skrivarfragor()[0].skrivare, QStringLiteral("Laser"));

    // With the queues used up, each call fails with its prompt or title in the message.
    EXPECT_NONFATAL_FAILURE(d.inmatning(QStringLiteral("Kund"), QString(), QString()), "Kund");
    EXPECT_NONFATAL_FAILURE(d.oppnaFil(QString(), QString(), QStringLiteral("Prislista")), "Prislista");
}

// Opens an inner installation inside the test's own, the way a second test would, and checks what it
// leaves behind.
struct InreInstallation : Installation {
    // The base is a gtest test, so an empty body lets it be built as a plain object. The using
    // lines make its protected helpers callable here.
    void TestBody() override {}
    using Installation::dialoger;
    using Installation::windowsmapp;
};

TEST_F(SkriptadeDialoger, AnAnswerNoDialogTookFailsTheTest)
{
    // The inner installation ends with two answers unused, and it reports both in one nonfatal
    // failure.
    EXPECT_NONFATAL_FAILURE(
        {
            InreInstallation inre;
            inre.dialoger().svara(Svar::Ja);
            inre.dialoger().svara_inmatning(QStringLiteral("42"));
        },
        "svar Ja, inmatning \"42\"");
}

TEST_F(SkriptadeDialoger, AnInstallationPutsBackWhatItReplaced)
{
    QString inre_windows;
    {
        // While it lives, the inner installation points VEXMORA_WINDOWS at its own folder and
        // installs its own dialog service.
        InreInstallation inre;
        inre_windows = inre.windowsmapp();
        EXPECT_EQ(qEnvironmentVariable("VEXMORA_WINDOWS"), inre_windows);
        EXPECT_EQ(&platform::dialoger(), &inre.dialoger());
    }
    // After it ends, the outer installation's folders, environment variables and dialog service
    // are in force again, and the inner folder is gone.
    EXPECT_NE(inre_windows, windowsmapp());
    EXPECT_EQ(qEnvironmentVariable("VEXMORA_WINDOWS"), windowsmapp());
    EXPECT_EQ(qEnvironmentVariable("VEXMORA_PROGRAM"), programmapp());
    EXPECT_EQ(&platform::dialoger(), &dialoger());
    EXPECT_FALSE(QFileInfo::exists(inre_windows)) << "the temporary folders are removed";
}

// The Qt dialogs, answered by a timer that acts on the dialog once it is open.
class QtDialoger : public Installation
{
protected:
    // Runs `svara` on the first modal dialog that opens, from inside its event loop.
    void nar_dialogen_oppnas(std::function<void(QWidget*)> svara)
    {
        // The timer is parented to the window, so a timer that never finds a dialog is deleted
        // with the fixture. It polls every 10 ms because the dialog call blocks until the box
        // closes.
        auto* timer = new QTimer(&fonster);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, svara] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                // It is stopped before svara runs, because svara may spin the event loop and must
                // not be entered twice. It is freed with deleteLater because this code runs inside
                // the timer's own slot.
                timer->stop();
                svara(dialog);
                timer->deleteLater();
            }
        });
        timer->start();
    }

    void visa_fonster()
    {
        // The window must be active before a dialog opens, so tests can check that activation
        // returns to it afterwards. A failed assertion only leaves this helper, not the test.
        fonster.show();
        fonster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fonster));
    }

    platform::QtDialoger qt;
    // This window parents every polling timer and is the window whose activation is checked.
    QWidget fonster;
};

TEST_F(QtDialoger, MessageBoxShowsTheButtonsAndGivesTheWindowBackItsActivation)
{
    visa_fonster();
    QString titel;
    QStringList knappar;
    QString standard;
    QMessageBox::Icon ikon = QMessageBox::NoIcon;
    QString text;
    // The lambda runs inside the box's event loop, so everything is read before the default button
    // is clicked to close the box.
    nar_dialogen_oppnas([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        titel = box->windowTitle();
        text = box->text();
        ikon = box->icon();
        for (QAbstractButton* b : box->buttons()) {
            knappar << b->text();
        }
        standard = box->defaultButton()->text();
        box->defaultButton()->click();
    });
    const Svar svar =
        qt.msgbox(QStringLiteral("<b>Ta bort</b> raden?"), QString(), Knappar::JaNejAvbryt, Ikon::Utrop, 1);
    EXPECT_EQ(svar, Svar::Nej);
    EXPECT_EQ(titel, QStringLiteral("Vexmora"));
    EXPECT_EQ(text, QStringLiteral("<b>Ta bort</b> raden?"));
    EXPECT_EQ(ikon, QMessageBox::Warning);
    // The list is sorted so the check does not depend on the order in which the box lays out its
    // buttons.
    knappar.sort();
    EXPECT_EQ(knappar, (QStringList{"Avbryt", "Ja", "Nej"}));
    EXPECT_EQ(standard, QStringLiteral("Nej"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fonster)) << "the window is active again";
}

TEST_F(QtDialoger, InputBoxGivesTheTextOrEmptyOnCancel)
{
    visa_fonster();
    nar_dialogen_oppnas([](QWidget* w) {
        // The title argument becomes the window title, and the default text is preset in normal
        // echo mode.
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sök"));
        EXPECT_EQ(dialog->textValue(), QStringLiteral("1"));
        EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Normal);
        dialog->setTextValue(QStringLiteral("1234"));
        dialog->accept();
    });
    EXPECT_EQ(qt.inmatning(QStringLiteral("Ordernummer"), QStringLiteral("Sök"), QStringLiteral("1")),
              QStringLiteral("1234"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fonster));

    nar_dialogen_oppnas([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->setTextValue(QStringLiteral("skrivet"));
        // The dialog is rejected after typing, so the call returns an empty string, not the typed
        // text.
        dialog->reject();
    });
    EXPECT_EQ(qt.inmatning(QStringLiteral("Ordernummer"), QString(), QStringLiteral("1")), QString());

    // A password is hidden as it is typed, and given back as typed.
    nar_dialogen_oppnas([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog->textValue(), QString());
        dialog->setTextValue(QStringLiteral("hemligt"));
        dialog->accept();
    });
    EXPECT_EQ(qt.losenordsinmatning(QStringLiteral("Lösenord"), QStringLiteral("verifiera")),
              QStringLiteral("hemligt"));
}

TEST_F(QtDialoger, PrinterSetUpIsPresetFromTheChoice)
{
    const QStringList skrivare{"Kontoret", "Verkstaden"};
    {
        // The dialog is built without exec, so its widgets can be inspected directly: the two
        // printers plus a PDF-fil entry at row 2.
        platform::Skrivardialog d(platform::Skrivarval{QStringLiteral("Verkstaden"), QStringLiteral("/pdf")},
                                  skrivare);
        EXPECT_EQ(d.lista->count(), 3);
        EXPECT_EQ(d.lista->currentItem()->text(), QStringLiteral("Verkstaden"));
        // The folder field is only enabled while the PDF entry is selected.
        EXPECT_FALSE(d.mappfalt->isEnabled());
        EXPECT_EQ(d.val().skrivare, QStringLiteral("Verkstaden"));

        d.lista->setCurrentRow(2);
        EXPECT_EQ(d.lista->currentItem()->text(), QStringLiteral("PDF-fil"));
        EXPECT_TRUE(d.mappfalt->isEnabled());
        EXPECT_TRUE(d.bladdra->isEnabled());
        EXPECT_EQ(d.bladdra->text(), QStringLiteral("Bläddra..."));
        d.mappfalt->setText(datamapp());
        // With the PDF entry chosen, val() has an empty printer name and takes the folder from the
        // field's text.
        EXPECT_EQ(d.val().skrivare, QString());
        EXPECT_EQ(d.val().pdfMapp, datamapp());
    }
    {
        // no printer chosen, or one that is gone: PDF files
        platform::Skrivardialog d(platform::Skrivarval{QStringLiteral("Borta"), QStringLiteral("/pdf")},
                                  skrivare);
        EXPECT_EQ(d.lista->currentItem()->text(), QStringLiteral("PDF-fil"));
        EXPECT_EQ(d.mappfalt->text(), QStringLiteral("/pdf"));
    }
}

TEST_F(QtDialoger, PrinterSetUpReturnsTheConfirmedChoice)
{
    visa_fonster();
    nar_dialogen_oppnas([this](QWidget* w) {
        auto* d = dynamic_cast<platform::Skrivardialog*>(w);
        ASSERT_TRUE(d);
        // The folder field is filled and the dialog accepted, as a user would do.
        d->mappfalt->setText(datamapp());
        d->accept();
    });
    platform::Skrivarval val{QString(), QStringLiteral("/gammal")};
    // The choice was confirmed, so val's folder is replaced by the new one instead of /gammal.
    EXPECT_TRUE(qt.skrivarinstallning(val));
    EXPECT_EQ(val.pdfMapp, datamapp());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fonster));
}

// Every kind of box the service shows is painted once it is on screen: a picture of it taken from the
// screen holds more than one colour (a box that is never painted comes out as one black rectangle).
TEST_F(QtDialoger, EveryKindOfBoxIsPaintedOnceShown)
{
    // Each entry opens one kind of box through the Qt service, and the loop below answers it.
    const std::pair<const char*, std::function<void()>> slag[] = {
        {"meddelande", [this] { qt.msgbox(QStringLiteral("Är du säker?"), QString(), Knappar::JaNej); }},
        {"inmatning", [this] { qt.inmatning(QStringLiteral("Ordernummer"), QStringLiteral("Sök"), "1"); }},
        {"lösenord",
         [this] {
             qt.losenordsinmatning(QStringLiteral("Skriv ditt lösenord en gång till för att verifiera"),
                                   QStringLiteral("verifiera"));
         }},
        {"skrivare",
         [this] {
             platform::Skrivarval val;
             qt.skrivarinstallning(val);
         }},
        {"typsnitt",
         [this] {
             platform::Typsnitt val{QStringLiteral("Arial"), 10, false, false};
             qt.typsnitt(val);
         }},
        {"fil",
         [this] { qt.oppnaFil(datamapp(), QStringLiteral("Bilder (*.bmp)"), QStringLiteral("Logo")); }},
        {"mapp", [this] { qt.valjMapp(datamapp(), QStringLiteral("Mapp")); }},
    };
    // What the screen shows of the box, not a fresh rendering of the widget, so that a box Qt never
    // painted on screen is caught too.
    const auto farger = [](QWidget* box) {
        // Grabs the window from the screen by its native id. Sampling every second pixel stops as
        // soon as two colours are seen, so the result is at most 2.
        const QImage bild = box->screen()->grabWindow(box->winId()).toImage();
        QSet<QRgb> sett;
        for (int y = 0; y < bild.height() && sett.size() < 2; y += 2)
            for (int x = 0; x < bild.width() && sett.size() < 2; x += 2)
                sett.insert(bild.pixel(x, y));
        return int(sett.size());
    };
    visa_fonster();
    for (const auto& [namn, visa] : slag) {
        // Names the kind of box in any failure from this pass of the loop.
        SCOPED_TRACE(namn);
        bool visad = false;
        nar_dialogen_oppnas([&](QWidget* box) {
            // visad stays false if the timer never finds a modal box, and the check after visa()
            // catches that.
            visad = QTest::qWaitForWindowExposed(box) && box->isVisible();
            EXPECT_EVENTUALLY_TRUE(farger(box) > 1);
            // A box that is not a QDialog is closed instead of rejected.
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
            else
                box->close();
        });
        // Blocks until the callback has closed the box.
        visa();
        EXPECT_TRUE(visad);
    }
}

} // namespace
