/*
 * Tests the invoice journal window and the reports it drives: the journal from RAPP.MDB shown on
 * screen, printed or written to a file, the month report built from FAKTURA rows into MRAPP.MDB,
 * deleting journal rows, and the customer register. The fixture sets the clock to 2002-05-20 and
 * writes the report files into the data folder. Through Installeradskrivare, it also puts a
 * recording printer in place for each test. Printer and file runs use the settings last accepted
 * in Form26 or Form27, the windows that choosing "Skrivare" or "Fil" opens. MattandeSkrivare
 * measures text with real font metrics for the heading test.
 */
#include "invoicing/form25.h"

#include "common/klocka.h"
#include "invoicing/form26.h"
#include "invoicing/form27.h"
#include "invoicing/journal.h"
#include "invoicing/rapporter.h"
#include "orders/orderbild.h"
#include "orders/orderfonster.h"
#include "orders/summor.h"
#include "output/inspelandeskrivare.h"
#include "output/rapportvisare.h"
#include "output/skrivare.h"
#include "platform/kodning.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace
{

// Swaps in a recording printer for its own lifetime. The previous printer, returned by
// installera_skrivare, is kept in forra and put back by the destructor.
class Installeradskrivare
{
public:
    Installeradskrivare()
    {
        auto ny = std::make_unique<output::InspelandeSkrivare>();
        // The raw pointer is taken before the unique_ptr is moved away. Ownership passes to
        // installera_skrivare, so skrivare does not own the printer.
        skrivare = ny.get();
        forra = output::installera_skrivare(std::move(ny));
    }
    ~Installeradskrivare() { output::installera_skrivare(std::move(forra)); }
    output::InspelandeSkrivare* skrivare;

private:
    std::unique_ptr<output::Skrivare> forra;
};

class Form25test : public ordertest::OrderFonster
{
protected:
    Form25test()
    {
        // 2002-05-20 makes the year list start at 2002 and run five years back.
        common::stall_klocka(QDateTime(QDate(2002, 5, 20), QTime(12, 0)));
        // Writes kund.rpt, faktura1.rpt and mfakt.rpt, but only where they are missing.
        invoicing::skriv_rapportfiler_om_de_saknas(datamapp());
    }

    invoicing::Form25& f25() { return forms().form25(); }

    // Writes one journal row for invoice fnr, with address and payer made from fnr. total goes in
    // the fourth and sixth of the six amounts, and the journal's column 7 and its sum show that
    // amount.
    void journalrad(const QString& fnr, const QString& total)
    {
        orders::Orderbild o;
        o.fnr = fnr;
        o.arbetsadress = "Väg " + fnr;
        o.debiteras = "Kund " + fnr;
        invoicing::spara_journalrad(o, {"1,00", "2,00", "3,00", total, "0,00", total}, datamapp(), "+");
    }

    // Chooses the output entry whose text is mal and runs its click handler. A text not in the
    // list gives index -1.
    void valj(const QString& mal)
    {
        f25().OutputList->satt_listindex(ordertest::OrderFonster::poster(f25().OutputList).indexOf(mal));
        f25().OutputList_Click();
    }

    // Held as a member, so the recording printer is in place from the start to the end of each
    // test.
    Installeradskrivare skrivare;
};

TEST_F(Form25test, ListsAtLoad)
{
    EXPECT_EQ(f25().windowTitle(), "Fakturajournal");
    // Three targets, with the screen chosen by default.
    EXPECT_EQ(poster(f25().OutputList), (QStringList{"Skärmen", "Skrivare", "Fil"}));
    EXPECT_EQ(f25().OutputList->listindex(), 0);
    QStringList ar, manader;
    for (int i = 0; i < f25().Combo2->antal(); ++i)
        ar << f25().Combo2->lista(i);
    for (int i = 0; i < f25().Combo1->antal(); ++i)
        manader << f25().Combo1->lista(i);
    // Years count five back from the clock's 2002. No year or month is chosen, and the month
    // report needs both before it runs.
    EXPECT_EQ(ar, (QStringList{"2002", "2001", "2000", "1999", "1998"}));
    EXPECT_EQ(manader, (QStringList{"Januari", "Februari", "Mars", "April", "Maj", "Juni", "Juli", "Augusti",
                                    "September", "Oktober", "November", "December"}));
    EXPECT_EQ(f25().Combo2->listindex(), -1);
    EXPECT_EQ(f25().Combo1->listindex(), -1);
    // The invoice range defaults to 1 to 999999999, and its start box is hidden.
    EXPECT_EQ(f25().RangeStart->text(), "1");
    EXPECT_EQ(f25().RangeEnd->text(), "999999999");
    EXPECT_EQ(f25().Text1->text(), "Text1");
    EXPECT_TRUE(f25().RangeStart->isHidden());
}

TEST_F(Form25test, TheOrderWindowsJournalItemOpensTheWindow)
{
    f7().journal->trigger();
    ASSERT_TRUE(forms().form25_finns());
    EXPECT_TRUE(f25().isVisible());
}

TEST_F(Form25test, JournalToTheScreenListsTheInvoiceNumbersOfTheRange)
{
    journalrad("10", "100,00");
    journalrad("9", "50,00");
    // Invoice 0 lies outside the range 1 to 999999999, so the viewer leaves it out.
    journalrad("0", "7,00");
    f25().Print_Report_Click();
    EXPECT_TRUE(dialoger().meddelanden().empty()) << dialoger().texter().join("|").toStdString();
    EXPECT_EQ(f25().Report1.urvalsformel, "{fakt.FAKTNR} in '1' to '999999999'");
    output::Rapportvisare* v = f25().Report1.visare();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Fakturajournal");
    // Worked: rows 9 and 10 come in numeric order, not text order, and are followed by a sum row
    // of 100,00 + 50,00 = 150,00 in column 7. Column 8 holds the invoice number.
    ASSERT_EQ(v->antal_rader(), 3);
    EXPECT_EQ(v->text(0, 8), "9");
    EXPECT_EQ(v->text(1, 8), "10");
    EXPECT_EQ(v->text(2, 7), "150,00");
}

// The journal on screen is the journal as it was run: deleting it once printed, and the rows of a new
// journal, leave the rows not yet shown and the sums as they were.
TEST_F(Form25test, TheJournalOnScreenOutlivesTheDeletedJournal)
{
    // 300 rows of 1,00 give 301 viewer rows, the last being the sum 300,00.
    for (int i = 1; i <= 300; ++i)
        journalrad(QString::number(i), "1,00");
    f25().Print_Report_Click();
    output::Rapportvisare* v = f25().Report1.visare();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->antal_rader(), 301);
    EXPECT_EQ(v->text(0, 8), "1");

    // The journal file is deleted through the leave-focus question answered Ja. Then two more rows
    // are written, one repeating invoice 1.
    dialoger().svara(platform::Svar::Ja);
    f25().Print_Report_LostFocus();
    ASSERT_FALSE(QFile::exists(datafil("RAPP.MDB")));
    journalrad("1", "99,00");
    journalrad("301", "5,00");

    // Row 299 is invoice 300, the last original row. Neither the repeated 1 nor the new 301 shows
    // up, and the sum is unchanged.
    EXPECT_EQ(v->text(299, 8), "300");
    EXPECT_EQ(v->text(299, 7), "1,00");
    EXPECT_EQ(v->text(300, 0), "Summa");
    EXPECT_EQ(v->text(300, 7), "300,00");
    EXPECT_EQ(v->antal_rader(), 301);
}

TEST_F(Form25test, JournalDoesNothingWithoutTheJournalFile)
{
    // With no journal row written there is no RAPP.MDB, so the run ends with no viewer and no
    // message.
    f25().Print_Report_Click();
    EXPECT_EQ(f25().Report1.visare(), nullptr);
    EXPECT_TRUE(dialoger().meddelanden().empty());
}

// The copies are shown alone in an OK box first; 0 copies (nothing accepted) still prints one.
TEST_F(Form25test, PrinterRunShowsTheCopiesFirst)
{
    journalrad("10", "100,00");
    // Choosing "Skrivare" opens Form26 for the copy count.
    valj("Skrivare");
    EXPECT_TRUE(forms().form26().isVisible());
    // Text1 still holds its starting text, which counts as 0 copies. One job is printed all the
    // same.
    f25().Print_Report_Click();
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    EXPECT_EQ(dialoger().meddelanden()[0].text, "0");
    EXPECT_EQ(dialoger().meddelanden()[0].titel, "");
    EXPECT_EQ(dialoger().meddelanden()[0].knappar, platform::Knappar::Ok);
    EXPECT_EQ(f25().Report1.kopior, 0);
    EXPECT_EQ(skrivare.skrivare->jobb().size(), 1);

    // "2 st" is accepted as 2: the leading number is kept and written to Text1.
    forms().form26().Num_Copies->setText("2 st");
    forms().form26().Command1_Click();
    EXPECT_FALSE(forms().form26().isVisible());
    EXPECT_EQ(f25().Text1->text(), "2");
    skrivare.skrivare->rensa();
    dialoger().rensa();
    f25().Print_Report_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"2"});
    // Two copies give two recorded jobs, the first starting with the report title.
    EXPECT_EQ(skrivare.skrivare->jobb().size(), 2);
    EXPECT_EQ(skrivare.skrivare->rader(0, 0).value(0).text(), "Fakturajournal");

    // Cancel resets the copy box to 1.
    forms().form26().Command2_Click();
    EXPECT_EQ(forms().form26().Num_Copies->text(), "1");
}

TEST_F(Form25test, FileRunUsesTheSettingsLastAccepted)
{
    journalrad("10", "100,00");
    valj("Fil");
    auto& f27 = forms().form27();
    EXPECT_TRUE(f27.isVisible());
    // The boxes show starting values, but nothing is accepted until Command1.
    EXPECT_EQ(f27.windowTitle(), "Print To File Settings");
    EXPECT_EQ(f27.OutputFileType->text(), "Comma Seperated");
    EXPECT_EQ(f27.OutputFileName->text(), "c:\\crw\\OutFile.txt");

    // Nothing accepted yet: no file name and no type.
    f25().Print_Report_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Ingen fil att skriva rapporten till är angiven."});

    dialoger().rensa();
    f27.OutputFileName->setText(datamapp() + "\\Journal.txt");
    // Index 3 is "Text Format" in the list order that FileTypesOfTheList checks.
    f27.OutputFileType->satt_listindex(3);
    f27.Command1_Click();
    EXPECT_FALSE(f27.isVisible());
    // Edits made after accepting are ignored: the run writes to the accepted Journal.txt.
    f27.OutputFileName->setText("changed but not accepted");
    f25().Print_Report_Click();
    EXPECT_TRUE(dialoger().meddelanden().empty()) << dialoger().texter().join("|").toStdString();
    const auto rader = platform::las_textfil(datafil("Journal.txt"));
    ASSERT_TRUE(rader);
    EXPECT_EQ(rader->value(0), "Fakturajournal");
    EXPECT_TRUE(rader->last().startsWith("Summa")) << rader->last().toStdString();
}

TEST_F(Form25test, FileTypesOfTheList)
{
    // filtyp_av maps the exact list texts, spelling "Seperated" included, to type numbers that do
    // not follow list order. A corrected spelling or an empty text gives no type.
    const std::pair<const char*, std::optional<int>> fall[] = {{"Comma Seperated", 4},
                                                               {"Tab Seperated", 1},
                                                               {"Record Format", 0},
                                                               {"Text Format", 2},
                                                               {"DIF Format", 3},
                                                               {"Tab Seperated Text", 6},
                                                               {"Comma Separated", std::nullopt},
                                                               {"", std::nullopt}};
    for (const auto& [text, typ] : fall)
        EXPECT_EQ(invoicing::Form27::filtyp_av(text), typ) << text;
    auto& f27 = forms().form27();
    QStringList texter;
    for (int i = 0; i < f27.OutputFileType->antal(); ++i)
        texter << f27.OutputFileType->lista(i);
    EXPECT_EQ(texter, (QStringList{"Comma Seperated", "Tab Seperated", "Record Format", "Text Format",
                                   "DIF Format", "Tab Seperated Text"}));
    // A text typed outside the list is accepted as no file type.
    f27.OutputFileType->satt_text("Something else");
    f27.Command1_Click();
    EXPECT_EQ(f27.accepterad_filtyp(), std::nullopt);
}

TEST_F(Form25test, MonthReportBuildsTheExtractAndRuns)
{
    lagg_in(
        "FAKTURA",
        {{"ordernummer", "100"}, {"fnr", "12"}, {"pris_total", "80,00"}, {"fakt_dag", QDate(2002, 4, 3)}});
    lagg_in(
        "FAKTURA",
        {{"ordernummer", "101"}, {"fnr", "13"}, {"pris_total", "20,00"}, {"fakt_dag", QDate(2002, 5, 3)}});
    // Without a year and a month nothing happens.
    f25().Combo1->satt_listindex(3);
    // Without a year, no extract file is built and no viewer opens.
    f25().Command2_Click();
    EXPECT_FALSE(QFile::exists(datafil("MRAPP.MDB")));
    EXPECT_EQ(f25().Report1.visare(), nullptr);

    // Index 0 is 2002, the first year in the list.
    f25().Combo2->satt_listindex(0);
    f25().Command2_Click();
    EXPECT_TRUE(dialoger().meddelanden().empty()) << dialoger().texter().join("|").toStdString();
    output::Rapportvisare* v = f25().Report1.visare();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Månadsrapport");
    // Only the April invoice counts: the first row is order 100, and the second carries 80,00
    // rather than 100,00 with May added.
    ASSERT_EQ(v->antal_rader(), 2);
    EXPECT_EQ(v->text(0, 0), "100");
    EXPECT_EQ(v->text(1, 5), "80,00");
}

// A file export carries each field whole, however long, and its columns stay in line.
TEST_F(Form25test, MonthReportToAFileCarriesTheWorkAddressWhole)
{
    const QString adress = "Storgatan 123, uppgång B, lgh 1102"; // longer than the column's 20
    lagg_in("FAKTURA", {{"ordernummer", "100"},
                        {"fnr", "12"},
                        {"arbetsadress", adress},
                        {"pris_total", "80,00"},
                        {"fakt_dag", QDate(2002, 4, 3)}});
    lagg_in("FAKTURA", {{"ordernummer", "101"},
                        {"fnr", "13"},
                        {"arbetsadress", "Kort väg 1"},
                        {"pris_total", "20,00"},
                        {"fakt_dag", QDate(2002, 4, 9)}});
    f25().Combo2->satt_listindex(0);
    f25().Combo1->satt_listindex(3);
    valj("Fil");
    // Both formats run in turn over the same file name, each accepted in Form27 before Command2
    // writes the month report.
    for (const char* typ : {"Record Format", "Text Format"}) {
        SCOPED_TRACE(typ);
        auto& f27 = forms().form27();
        f27.OutputFileName->setText(datamapp() + "\\Manad.txt");
        f27.OutputFileType->satt_text(typ);
        f27.Command1_Click();
        f25().Command2_Click();
        EXPECT_TRUE(dialoger().meddelanden().empty()) << dialoger().texter().join("|").toStdString();
        const auto rader = platform::las_textfil(datafil("Manad.txt"));
        ASSERT_TRUE(rader);
        // Rows are found by their content: "100" for the long-address row, and the short address
        // for the other.
        const auto lang =
            std::find_if(rader->begin(), rader->end(), [](const QString& r) { return r.contains("100"); });
        const auto kort = std::find_if(rader->begin(), rader->end(),
                                       [](const QString& r) { return r.contains("Kort väg 1"); });
        ASSERT_NE(lang, rader->end());
        ASSERT_NE(kort, rader->end());
        EXPECT_TRUE(lang->contains(adress)) << lang->toStdString();
        // The next field starts in the same place on both rows.
        EXPECT_EQ(lang->indexOf("80,00") - lang->indexOf(adress),
                  kort->indexOf("20,00") - kort->indexOf("Kort väg 1"));
    }
}

// A recording printer that measures texts with the fonts' real widths, bold wider than plain, as the
// program's printer does.
class MattandeSkrivare : public output::InspelandeSkrivare
{
public:
    // 1440 dots per inch becomes dots per meter (1440 / 0.0254 ≈ 56692.9, rounded to 56693). One
    // pixel of the 1×1 image is then one twip, so font widths come out in twips.
    MattandeSkrivare() : m_matt(1, 1, QImage::Format_RGB32)
    {
        m_matt.setDotsPerMeterX(qRound(1440 / 0.0254));
        m_matt.setDotsPerMeterY(qRound(1440 / 0.0254));
    }

protected:
    // Replaces the recording printer's measure with QFontMetricsF on that image, so bold and plain
    // text differ in width.
    double textbredd_twips(const QFont& font, const QString& text) const override
    {
        return QFontMetricsF(font, &m_matt).horizontalAdvance(text);
    }

private:
    QImage m_matt;
};

// Each heading of the printed reports stands whole above its column.
TEST_F(Form25test, PrintedReportsShowEveryHeadingWhole)
{
    // Each of the three report definitions is printed with nullptr as its data, into a fresh
    // measuring printer.
    for (const auto& def : {invoicing::kundregistrets_rapport(), invoicing::journalens_rapport(),
                            invoicing::manadsrapporten()}) {
        SCOPED_TRACE(def.titel.toStdString());
        MattandeSkrivare p;
        const output::Rapportresultat r{def, nullptr};
        output::skriv_rapport(p, r);
        p.avsluta_dokument();
        QStringList rubriker;
        for (const auto& k : def.kolumner)
            rubriker << k.rubrik;
        // Entry 3 of rader(0, 0) must hold every heading joined by tabs. A heading cut to its
        // column width would break the equality.
        EXPECT_EQ(p.rader(0, 0).value(3).text(), rubriker.join('\t'));
    }
}

TEST_F(Form25test, MonthReportTellsWhenTheOrdersCannotBeRead)
{
    lagg_in("FAKTURA", {{"ordernummer", "100"}, {"fnr", "12"}, {"fakt_dag", QDate(2002, 4, 3)}});
    f25().Combo2->satt_listindex(0);
    f25().Combo1->satt_listindex(3);
    f25().Command2_Click();
    ASSERT_NE(f25().Report1.visare(), nullptr);
    // Closing the viewer and flushing DeferredDelete clears visare(), so the later null check
    // shows that the failed run opened no new viewer.
    f25().Report1.visare()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f25().Report1.visare(), nullptr);

    // faktura.mdb now holds text that is not a database. The May run must say so and leave the
    // FAKT table of MRAPP.MDB empty.
    skriv_fil(datafil("faktura.mdb"), "not a database");
    f25().Combo1->satt_listindex(4);
    f25().Command2_Click();
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Ordrarna i faktura.mdb kunde inte läsas. Månadsrapporten kan inte skrivas ut."});
    EXPECT_TRUE(rader("FAKT", datafil("MRAPP.MDB")).empty());
    EXPECT_EQ(f25().Report1.visare(), nullptr) << "no report of a month that could not be read";
}

TEST_F(Form25test, MonthReportWithoutAnExtractShowsTheEnginesError)
{
    // Index 1 is 2001 and index 0 is January. With no FAKTURA rows written, the engine's message
    // about the missing mrapp.mdb is shown, with the path in lower case.
    f25().Combo2->satt_listindex(1);
    f25().Combo1->satt_listindex(0);
    f25().Command2_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Datafilen " + datamapp().toLower() + "\\mrapp.mdb saknas."});
}

TEST_F(Form25test, MissingReportFileShowsTheEnginesError)
{
    journalrad("10", "100,00");
    // With the journal's report file removed, the engine's missing-report message appears, with
    // the path in lower case.
    QFile::remove(datafil("faktura1.rpt"));
    f25().Print_Report_Click();
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Rapportfilen " + datamapp().toLower() + "\\faktura1.rpt saknas."});
}

TEST_F(Form25test, DeletesOneRowByTheNumberAsked)
{
    journalrad("10", "100,00");
    journalrad("11", "100,00");
    // The answer " 11", with a leading space, still deletes invoice 11 and leaves only 10.
    dialoger().svara_inmatning(" 11");
    f25().Command3_Click();
    ASSERT_EQ(dialoger().inmatningar().size(), 1u);
    // The prompt is checked word for word, its double space included.
    EXPECT_EQ(dialoger().inmatningar()[0].prompt,
              "Skriv in Fakturanummret på den faktura du vill ta bort ur  Fakturajournalen");
    EXPECT_EQ(dialoger().inmatningar()[0].titel, "Radera");
    EXPECT_EQ(dialoger().inmatningar()[0].standard, "");
    const auto j = rader("FAKT", datafil("RAPP.MDB"));
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["ORDERNR"], "10");

    // An empty answer deletes nothing and shows no message.
    dialoger().svara_inmatning("");
    f25().Command3_Click();
    EXPECT_EQ(rader("FAKT", datafil("RAPP.MDB")).size(), 1u);
    EXPECT_TRUE(dialoger().meddelanden().empty());
}

TEST_F(Form25test, LeavingTheJournalButtonOffersToDeleteTheJournal)
{
    // With no journal file, the leave-focus handler asks nothing.
    f25().Print_Report_LostFocus();
    EXPECT_TRUE(dialoger().meddelanden().empty());

    journalrad("10", "100,00");
    dialoger().svara(platform::Svar::Nej);
    f25().Print_Report_LostFocus();
    dialoger().svara(platform::Svar::Nej);
    f25().Print_Report_LostFocus();
    // Each leave asks again while the answer is Nej, and the file stays.
    ASSERT_EQ(dialoger().meddelanden().size(), 2u);
    const auto& m = dialoger().meddelanden()[0];
    EXPECT_EQ(m.text, " Är Bokföringsjournalen färdigutskriven så att den kan tas bort ur minnet?");
    EXPECT_EQ(m.titel, "Bokförings-Journal");
    EXPECT_EQ(m.knappar, platform::Knappar::JaNej);
    EXPECT_EQ(m.ikon, platform::Ikon::Fraga);
    EXPECT_EQ(m.standardknapp, 1);
    EXPECT_TRUE(QFile::exists(datafil("RAPP.MDB")));

    dialoger().svara(platform::Svar::Ja);
    f25().Print_Report_LostFocus();
    EXPECT_FALSE(QFile::exists(datafil("RAPP.MDB")));
    // After deletion, a journal run opens no viewer.
    f25().Print_Report_Click();
    EXPECT_EQ(f25().Report1.visare(), nullptr);

    // The next row starts a new, empty journal.
    journalrad("12", "1,00");
    EXPECT_EQ(rader("FAKT", datafil("RAPP.MDB")).size(), 1u);
}

TEST_F(Form25test, FocusLeavingByTabAsksTheQuestion)
{
    journalrad("10", "100,00");
    f25().show();
    f25().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f25()));
    // Unlike the direct LostFocus calls, this drives a real focus change: focus is put on the
    // print button, and then Tab moves it away.
    f25().Print_Report->setFocus(Qt::TabFocusReason);
    dialoger().svara(platform::Svar::Nej);
    QTest::keyClick(f25().windowHandle(), Qt::Key_Tab);
    // qWaitFor runs the event loop for up to 5000 ms until the question shows up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialoger().meddelanden().empty(); }, 5000));
}

TEST_F(Form25test, ReturnUnloadsTheWindow)
{
    valj("Skrivare");
    f25().Text1->setText("3");
    // Command1 closes the window, and flushing DeferredDelete destroys it.
    f25().Command1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms().form25_finns());
    // f25() then gives a window with its starting values again, not the "3" and "Skrivare" set
    // before.
    EXPECT_EQ(f25().Text1->text(), "Text1");
    EXPECT_EQ(f25().OutputList->listindex(), 0);
}

TEST_F(Form25test, ReportFilesAreWrittenOnlyWhenMissing)
{
    for (const char* fil : {"kund.rpt", "faktura1.rpt", "mfakt.rpt"})
        EXPECT_TRUE(QFile::exists(datafil(fil))) << fil;
    // kund.rpt is overwritten and the writer runs again. The existing file is kept byte for byte.
    skriv_fil(datafil("kund.rpt"), "own");
    invoicing::skriv_rapportfiler_om_de_saknas(datamapp());
    EXPECT_EQ(las_fil(datafil("kund.rpt")), QByteArray("own"));
}

TEST_F(Form25test, CustomerRegisterListsTheCustomers)
{
    lagg_in("kund", {{"kundnummer", "12"}, {"debiteras", "Tolv AB"}});
    lagg_in("kund", {{"kundnummer", "3"}, {"debiteras", "Tre HB"}});
    // A local report control is used here instead of the window's Report1.
    output::Rapportkontroll Report1;
    invoicing::skriv_kundregister(Report1, datamapp());
    EXPECT_TRUE(dialoger().meddelanden().empty()) << dialoger().texter().join("|").toStdString();
    ASSERT_NE(Report1.visare(), nullptr);
    // Customers come in numeric order of kundnummer: 3 before 12, though "12" sorts first as text.
    EXPECT_EQ(Report1.visare()->text(0, 1), "Tre HB");
    EXPECT_EQ(Report1.visare()->text(1, 1), "Tolv AB");

    // kund.rpt is replaced by bytes the report reader cannot take, and skriv_kundregister reports
    // the unreadable format with the path in lower case.
    skriv_fil(datafil("kund.rpt"), QByteArray(300, '\x01') + QByteArray(1, '\0'));
    invoicing::skriv_kundregister(Report1, datamapp());
    EXPECT_EQ(dialoger().texter(), QStringList{"Rapportfilen " + datamapp().toLower() +
                                               "\\kund.rpt har ett format som programmet inte kan läsa."});
}

} // namespace
