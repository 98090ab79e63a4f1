// Leaving the program from the order window and from the material window: the questions for material not
// yet stored, the quit question and what each answer does.

#include "orders/orderfonster.h"

#include "app/avslut.h"
#include "support/vanta.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QToolButton>
#include <QWindow>

#include <utility>

using namespace ordertest;
using platform::Svar;

namespace
{

const QString kSpara =
    "Vill du spara material som ej är sparat och knyta det till befintlig order som du har på skärmen?";
const QString kAvsluta = " Är du säker på att du vill avsluta Vexmora?";
const QString kEjAvslutat = "Du valde att ej avsluta program";
const QString kRensa = " Vill du rensa samtliga fält o listor ?";

class Avslut : public OrderFonster
{
protected:
    Avslut() { skriv_fil(datafil("pris.cfg"), "140\r\n"); }

    // An order on screen with three lines never stored and one stored.
    void order_med_osparat(const QString& ordernummer, const QString& kundnummer)
    {
        f7().Text2->setText(ordernummer);
        f7().Text3->setText(kundnummer);
        f7().Text6->setText("Kund");
        for (const char* beskrivning : {"Ett", "Två", "Tre"})
            f1().lagg_till_materialrad({"", QString::fromUtf8(beskrivning), "0", "RPris", "1", "STK", "5,00",
                                        "0", "0", "0,00", "?"});
        f1().lagg_till_materialrad({"", "Lagrad", "0", "Pris", "1", "ST", "5,00", " 99", "0", "0,00", "?"});
        f7().show();
        f1().show();
    }

    void fragan_ar(size_t i, const QString& text, const QString& titel)
    {
        ASSERT_LT(i, dialoger().meddelanden().size());
        const auto& m = dialoger().meddelanden()[i];
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.titel, titel);
        EXPECT_EQ(m.knappar, platform::Knappar::JaNej);
        EXPECT_EQ(m.ikon, platform::Ikon::Kritisk);
        EXPECT_EQ(m.standardknapp, 1);
    }

    bool programmet_gar() { return f7().isVisible() && f1().isVisible(); }
};

TEST_F(Avslut, OrderWindowAsksOncePerUnsavedLineThenTheQuitQuestion)
{
    order_med_osparat("100", "1");
    for (int i = 0; i < 4; ++i)
        dialoger().svara(Svar::Nej);
    f7().Avslut->trigger();
    EXPECT_EQ(dialoger().texter(), (QStringList{kSpara, kSpara, kSpara, kAvsluta, kEjAvslutat}));
    fragan_ar(0, kSpara, "Spara?");
    fragan_ar(3, kAvsluta, "Avsluta Vexmora");
    EXPECT_TRUE(programmet_gar());
    EXPECT_EQ(f1().antal_materialrader(), 4);
    EXPECT_EQ(f7().Text2->text(), "100");
    EXPECT_TRUE(rader("fakt").empty());

    // The toolbar picture is the same exit.
    dialoger().rensa();
    for (int i = 0; i < 4; ++i)
        dialoger().svara(Svar::Nej);
    f7().Picture7->click();
    EXPECT_EQ(dialoger().texter(), (QStringList{kSpara, kSpara, kSpara, kAvsluta, kEjAvslutat}));
}

TEST_F(Avslut, WithoutOrderOrCustomerNumberOnlyTheQuitQuestion)
{
    for (const auto& [ordernummer, kundnummer] : {std::pair{"100", ""}, std::pair{"", "1"}}) {
        SCOPED_TRACE(std::string(ordernummer) + "/" + kundnummer);
        forms().stang_alla();
        dialoger().rensa();
        order_med_osparat(ordernummer, kundnummer);
        dialoger().svara(Svar::Nej);
        f7().Avslut_Click();
        dialoger().svara(Svar::Nej);
        f1().avsluta_Click();
        EXPECT_EQ(dialoger().texter(), (QStringList{kAvsluta, kEjAvslutat, kAvsluta, kEjAvslutat}));
        EXPECT_TRUE(programmet_gar());
    }
}

TEST_F(Avslut, OrderWindowSavesOnYesAndThenEnds)
{
    order_med_osparat("100", "1");
    dialoger().svara(Svar::Ja); // save the material
    dialoger().svara(Svar::Ja); // and clear the screen afterwards
    dialoger().svara(Svar::Ja); // end the program
    f7().Avslut_Click();
    EXPECT_EQ(dialoger().texter(), (QStringList{kSpara, kRensa, kAvsluta}));
    EXPECT_EQ(rader("fakt").size(), 3u);
    EXPECT_EQ(rader("FAKTURA").size(), 1u);
    EXPECT_FALSE(f7().isVisible());
    EXPECT_FALSE(f1().isVisible());
}

TEST_F(Avslut, MaterialWindowHandsTheSaveToTheOrderWindowAndGoesOn)
{
    order_med_osparat("100", "1");
    f7().hide();
    dialoger().svara(Svar::Nej); // not the first line
    dialoger().svara(Svar::Ja);  // the second
    dialoger().svara(Svar::Nej); // keep the order on screen: it is loaded again
    f1().avsluta->trigger();
    EXPECT_EQ(dialoger().texter(), (QStringList{kSpara, kSpara, kRensa}));
    fragan_ar(0, kSpara, "Spara?");
    EXPECT_TRUE(f7().isVisible());
    EXPECT_TRUE(f1().isVisible());
    EXPECT_EQ(rader("fakt").size(), 3u);
    // Loaded again: the stored lines of the order, each with its id.
    ASSERT_EQ(f1().antal_materialrader(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(orders::ar_lagrad(f1().materialrad(i).idx)) << i;

    // Nothing is left unsaved now: the next exit asks only the quit question.
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    f1().Picture2->click();
    EXPECT_EQ(dialoger().texter(), QStringList{kAvsluta});
    fragan_ar(0, kAvsluta, "Avsluta Vexmora");
    EXPECT_FALSE(f7().isVisible());
    EXPECT_FALSE(f1().isVisible());
}

// Dialogs that note which window is active when the save's own question comes.
class AktivtVidRensa : public testsupport::SkriptadeDialoger
{
public:
    platform::Svar meddelande(const platform::Meddelande& m) override
    {
        if (m.text == kRensa)
            aktivt = QApplication::activeWindow();
        return SkriptadeDialoger::meddelande(m);
    }
    QPointer<QWidget> aktivt;
};

// The save that the material window's exit hands over runs in the order window: that window is in front
// and active when the save asks its question, so the question stands over it and the user is left there.
TEST_F(Avslut, MaterialWindowsSaveRunsWithTheOrderWindowActive)
{
    order_med_osparat("100", "1");
    f1().activateWindow();
    EXPECT_EVENTUALLY_TRUE(QApplication::activeWindow() == &f1());
    auto egna = std::make_unique<AktivtVidRensa>();
    AktivtVidRensa* d = egna.get();
    auto forra = platform::installera_dialoger(std::move(egna));
    d->svara(Svar::Ja);
    d->svara(Svar::Nej);
    f1().avsluta_Click();
    const QWidget* aktivt = d->aktivt;
    platform::installera_dialoger(std::move(forra));
    EXPECT_EQ(aktivt, &f7());
    EXPECT_EQ(rader("fakt").size(), 3u);
}

TEST_F(Avslut, MaterialWindowAsksOncePerUnsavedLine)
{
    order_med_osparat("100", "1");
    for (int i = 0; i < 4; ++i)
        dialoger().svara(Svar::Nej);
    f1().avsluta_Click();
    EXPECT_EQ(dialoger().texter(), (QStringList{kSpara, kSpara, kSpara, kAvsluta, kEjAvslutat}));
    EXPECT_TRUE(programmet_gar());
    EXPECT_TRUE(rader("fakt").empty());
}

// A close request of the window manager (Alt+F4, a close button), posted to the window on screen as the
// window system delivers it: on either window it is that window's exit, questions included. An answer that
// does not quit keeps every window and line as it was; only Yes to the quit question ends the program.
TEST_F(Avslut, ACloseByTheWindowManagerIsTheWindowsOwnExit)
{
    const struct {
        const char* namn;
        bool materialfonstret;
        bool material_visas;
        std::vector<Svar> svar;
        QStringList texter;
        bool avslutas;
    } fall[] = {
        {"the order window, No to all",
         false,
         true,
         {Svar::Nej, Svar::Nej, Svar::Nej, Svar::Nej},
         {kSpara, kSpara, kSpara, kAvsluta, kEjAvslutat},
         false},
        {"the order window shown alone, No to all",
         false,
         false,
         {Svar::Nej, Svar::Nej, Svar::Nej, Svar::Nej},
         {kSpara, kSpara, kSpara, kAvsluta, kEjAvslutat},
         false},
        {"the material window, No to all",
         true,
         true,
         {Svar::Nej, Svar::Nej, Svar::Nej, Svar::Nej},
         {kSpara, kSpara, kSpara, kAvsluta, kEjAvslutat},
         false},
        {"the order window, Yes to quit",
         false,
         true,
         {Svar::Nej, Svar::Nej, Svar::Nej, Svar::Ja},
         {kSpara, kSpara, kSpara, kAvsluta},
         true},
        {"the material window, Yes to quit",
         true,
         true,
         {Svar::Nej, Svar::Nej, Svar::Nej, Svar::Ja},
         {kSpara, kSpara, kSpara, kAvsluta},
         true},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        forms().stang_alla();
        dialoger().rensa();
        order_med_osparat("100", "1");
        if (!f.material_visas)
            f1().hide();
        for (const Svar svar : f.svar)
            dialoger().svara(svar);
        QWidget& fonster = f.materialfonstret ? static_cast<QWidget&>(f1()) : static_cast<QWidget&>(f7());
        ASSERT_TRUE(fonster.windowHandle());
        QCoreApplication::postEvent(fonster.windowHandle(), new QCloseEvent);
        EXPECT_EVENTUALLY_EQ(dialoger().texter(), f.texter);
        QCoreApplication::processEvents();
        EXPECT_EQ(app::avslutas(), f.avslutas);
        EXPECT_EQ(f7().isVisible(), !f.avslutas);
        EXPECT_EQ(f1().isVisible(), f.material_visas && !f.avslutas);
        EXPECT_EQ(f1().antal_materialrader(), 4) << "no line is lost";
        EXPECT_EQ(f7().Text2->text(), "100");
        EXPECT_TRUE(rader("fakt").empty());
    }
}

// Dialogs that deliver a close request to the order window as the first message opens.
class StangVidFragan : public testsupport::SkriptadeDialoger
{
public:
    platform::Svar meddelande(const platform::Meddelande& m) override
    {
        if (!std::exchange(m_skickad, true)) {
            QCloseEvent e;
            QCoreApplication::sendEvent(forms().form7().windowHandle(), &e);
        }
        return SkriptadeDialoger::meddelande(m);
    }

private:
    bool m_skickad = false;
};

// A close request that comes while the exit's questions wait asks nothing more: one exit at a time.
TEST_F(Avslut, ACloseRequestDuringTheExitsQuestionsAsksNothingMore)
{
    order_med_osparat("", "");
    auto egna = std::make_unique<StangVidFragan>();
    StangVidFragan* d = egna.get();
    d->svara(Svar::Nej);
    auto forra = platform::installera_dialoger(std::move(egna));
    QCloseEvent e;
    QCoreApplication::sendEvent(f1().windowHandle(), &e);
    const QStringList texter = d->texter();
    platform::installera_dialoger(std::move(forra));
    EXPECT_EQ(texter, (QStringList{kAvsluta, kEjAvslutat}));
    EXPECT_TRUE(programmet_gar());
}

} // namespace
