/*
 * Tests the output wrappers for the printer set-up, font and open-file dialogs against the
 * scripted dialog service. Each wrapper presets the dialog from the installed printer and records
 * the question. A confirmed answer is written back to the printer, while a cancel returns false
 * and leaves the printer as it was. The fixture installs a recording printer for every test, and
 * one test nests a Qt printer inside it to check where PDF output lands.
 */
#include "output/skrivardialoger.h"

#include "output/qtskrivare.h"
#include "skrivarhjalp.h"
#include "support/installation.h"

#include <QDir>

#include <gtest/gtest.h>

using output::InspelandeSkrivare;

namespace
{

class Skrivardialoger : public testsupport::Installation
{
protected:
    // Installed as the program's printer for the fixture's lifetime, so the output wrappers act on
    // it. Being a member, it is put back before the base installation is torn down.
    Installerad<InspelandeSkrivare> skrivaren{std::make_unique<InspelandeSkrivare>()};
};

TEST_F(Skrivardialoger, TheChosenPrinterIsKeptAndACancelChangesNothing)
{
    // A named printer is preset so the test can see the dialog start from it. The answer then
    // switches to PDF output into a data folder, which clears the printer name.
    skrivaren->satt_skrivarval(platform::Skrivarval{QStringLiteral("Kontoret"), QString()});
    dialoger().svara_skrivare(platform::Skrivarval{QString(), datafil("pdf")});
    EXPECT_TRUE(output::visa_skrivarinstallning());
    ASSERT_EQ(dialoger().skrivarfragor().size(), 1u);
    EXPECT_EQ(dialoger().skrivarfragor()[0].skrivare, "Kontoret");
    EXPECT_EQ(skrivaren->skrivarval().skrivare, "");
    EXPECT_EQ(skrivaren->skrivarval().pdfMapp, datafil("pdf"));

    // nullopt scripts a cancel: the wrapper returns false, and the PDF folder set by the first
    // answer stays.
    dialoger().svara_skrivare(std::nullopt);
    EXPECT_FALSE(output::visa_skrivarinstallning());
    EXPECT_EQ(skrivaren->skrivarval().pdfMapp, datafil("pdf"));
}

TEST_F(Skrivardialoger, LaterJobsGoWhereTheSetUpChose)
{
    // Nested inside the fixture's printer, this Qt printer is what output::skrivare() returns
    // until the test ends. The preset PDF folder checked below lies in its data folder.
    Installerad<output::QtSkrivare> qt(std::make_unique<output::QtSkrivare>());
    qt->satt_datamapp(datamapp());
    dialoger().svara_skrivare(platform::Skrivarval{QString(), datafil("valda")});
    ASSERT_TRUE(output::visa_skrivarinstallning());
    EXPECT_EQ(dialoger().skrivarfragor().at(0).pdfMapp, datafil("utskrifter"))
        << "preset with the folder in force";
    output::skrivare().skriv("Faktura");
    output::skrivare().avsluta_dokument();
    // One page of output ends as exactly one PDF in the chosen folder, and the preset folder is
    // never created.
    EXPECT_EQ(QDir(datafil("valda")).entryList({"*.pdf"}).size(), 1);
    EXPECT_FALSE(QDir(datafil("utskrifter")).exists());
}

TEST_F(Skrivardialoger, TheFontDialogStartsFromThePrinterAndSetsTheFourValues)
{
    skrivaren->satt_fontnamn("Courier New");
    skrivaren->satt_fontstorlek(12);
    skrivaren->satt_fet(true);
    // The scripted answer differs from the preset in all four fields, so each field must be copied
    // back for the checks below to pass.
    dialoger().svara_typsnitt(platform::Typsnitt{QStringLiteral("Times New Roman"), 14, false, true});
    EXPECT_TRUE(output::visa_typsnitt());

    ASSERT_EQ(dialoger().typsnittsfragor().size(), 1u);
    const platform::Typsnitt fore = dialoger().typsnittsfragor()[0];
    EXPECT_EQ(fore.namn, "Courier New");
    EXPECT_EQ(fore.storlek, 12);
    EXPECT_TRUE(fore.fet);
    EXPECT_FALSE(fore.kursiv);
    EXPECT_EQ(skrivaren->fontnamn(), "Times New Roman");
    EXPECT_EQ(skrivaren->fontstorlek(), 14);
    EXPECT_FALSE(skrivaren->fet());
    EXPECT_TRUE(skrivaren->kursiv());

    dialoger().svara_typsnitt(std::nullopt);
    EXPECT_FALSE(output::visa_typsnitt());
    EXPECT_EQ(skrivaren->fontnamn(), "Times New Roman");
}

TEST_F(Skrivardialoger, OpenAFileGivesTheChosenNameOrEmpty)
{
    // The recorded question keeps the start folder and filter as passed. An empty scripted answer
    // stands for a cancel and comes back as an empty name.
    dialoger().svara_fil(datafil("logo.bmp"));
    EXPECT_EQ(output::visa_oppna_fil(datamapp(), "Bilder (*.bmp *.ico)"), datafil("logo.bmp"));
    ASSERT_EQ(dialoger().filfragor().size(), 1u);
    EXPECT_EQ(dialoger().filfragor()[0].mapp, datamapp());
    EXPECT_EQ(dialoger().filfragor()[0].filter, "Bilder (*.bmp *.ico)");
    dialoger().svara_fil(QString());
    EXPECT_EQ(output::visa_oppna_fil(datamapp(), "*.*"), "");
}

} // namespace
