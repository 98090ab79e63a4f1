/*
 * Checks the report runner end to end against small database files that each fixture builds,
 * covering fetching, formatting and summing rows, sorting, the selection formula, errors for bad
 * settings, every output file type, the screen viewer and printing. Rapporttest builds a five-row
 * table and writes a definition for it. Most tests then change def or kontroll, rewrite the
 * definition and call kontroll.kor(), which gives std::nullopt on success or an error text.
 * Langrapport and its subclass with a number order index build a 300-row table in which place p of
 * the listing holds the cells celler(p). OrdnadRapport reads the first rows, changes the table
 * from another process, orders the rest with ordna_mer and compares the result against a
 * std::stable_sort of what was added. The printer tests install an InspelandeSkrivare and read
 * back its jobs, pages and text lines.
 */
#include "output/rapport.h"

#include "common/klocka.h"
#include "datastore/databas.h"
#include "output/inspelandeskrivare.h"
#include "output/rapportvisare.h"
#include "platform/enheter.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "skrivarhjalp.h"
#include "support/annan_process.h"
#include "support/installation.h"
#include "support/vanta.h"

#include <QFile>
#include <QFontMetricsF>

#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>

using output::Kolumnslag;
using output::Rapportdefinition;
using output::Rapportkontroll;
using output::Urval;

namespace
{

// A small table: five rows, one with Null in every field but the name.
class Rapporttest : public testsupport::Installation
{
protected:
    // Creates Test.mdb with a table T of two text fields, an amount and a date, and fills it with
    // the five rows. It then writes def to Test.rpt, because kor() reads the report file and not
    // def.
    Rapporttest()
    {
        const auto db = datastore::Databas::skapa(datafil("Test.mdb"));
        db->skapa_tabell("T", {datastore::text_falt("namn", 20), datastore::text_falt("nr", 10),
                               datastore::falt_av_typ("belopp", datastore::Falttyp::Currency),
                               datastore::falt_av_typ("dag", datastore::Falttyp::Date)});
        const auto rs = db->oppna_tabell("T");
        // A row whose nr is nullptr sets only its name; belopp and dag are written only alongside
        // nr, so the Dan row is Null in all three.
        const struct {
            const char *namn, *nr, *belopp, *dag;
        } rader[] = {
            {"Åsa \"Ö\"", "10", "1234,5", "2002-01-20"}, {"Bo", "9", "-20", "2002-02-01"},
            {"Ceder, AB", "0", "0,25", "2002-03-03"},    {"Dan", nullptr, nullptr, nullptr},
            {"Eva", "999999999", "100", "2002-04-04"},
        };
        for (const auto& r : rader) {
            rs->add_new();
            // The names are UTF-8 literals so that Å and Ö survive. Amounts are written with a
            // decimal comma ("1234,5") and read back formatted as "1 234,50".
            rs->satt("namn", QString::fromUtf8(r.namn));
            if (r.nr) {
                rs->satt("nr", QString::fromLatin1(r.nr));
                rs->satt("belopp", QString::fromLatin1(r.belopp));
                rs->satt("dag", QString::fromLatin1(r.dag));
            }
            rs->update();
        }
        def.titel = "Testrapport";
        // Lower case while the table was created as "T": the fetch matches the table name
        // regardless of case, and a selection formula must name "t" as well.
        def.tabell = "t";
        // Each column is field, heading, width in characters, kind, and whether it is summed. Only
        // belopp is summed, which is why summa(0) gives an empty text.
        def.kolumner = {{"namn", "Namn", 10, Kolumnslag::Text, false},
                        {"nr", "Nr", 9, Kolumnslag::Tal, false},
                        {"belopp", "Belopp", 10, Kolumnslag::Belopp, true},
                        {"dag", "Dag", 10, Kolumnslag::Datum, false}};
        // Any test that changes def must call this again before kor(), or the run uses the
        // definition written here.
        skriv_definition(def);
        // The paths use backslashes and upper case, yet the runs find the Test.mdb and Test.rpt
        // that datafil created in the data folder.
        kontroll.datafil = datamapp() + "\\TEST.MDB";
        kontroll.rapportfil = datamapp() + "\\test.rpt";
    }

    void skriv_definition(const Rapportdefinition& d)
    {
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on
        // after a failed write.
        ASSERT_TRUE(platform::skriv_textfil(datafil("Test.rpt"), output::rapportdefinition_text(d)));
    }

    output::Rapportresultat hamta(const std::optional<Urval>& urval = std::nullopt)
    {
        // Fetches straight from def and the data file, without the report file or kontroll, so
        // nothing but the fetch is checked.
        auto r = output::hamta_rapport(def, datafil("Test.mdb"), urval);
        EXPECT_TRUE(std::holds_alternative<output::Rapportresultat>(r));
        return std::get<output::Rapportresultat>(r);
    }

    QStringList namn_i(const output::Rapportresultat& r)
    {
        // Collects column 0 of every row, which is the name column unless a test moves the fields.
        QStringList ut;
        for (qsizetype i = 0; i < r.antal(); ++i)
            ut << r.rad(i).value(0);
        return ut;
    }

    Rapportdefinition def;
    Rapportkontroll kontroll;
};

TEST_F(Rapporttest, ReadsRowsFormatsAmountsAndSums)
{
    const auto r = hamta();
    ASSERT_EQ(r.antal(), 5);
    EXPECT_EQ(r.rad(0), (QStringList{"Åsa \"Ö\"", "10", "1 234,50", "2002-01-20"}));
    EXPECT_EQ(r.rad(3), (QStringList{"Dan", "", "", ""}));
    // 1 234,50 − 20,00 + 0,25 + 100,00 = 1 314,75, with a space as the thousands separator. Dan's
    // Null amount adds nothing.
    EXPECT_EQ(r.summa(2), "1 314,75");
    EXPECT_EQ(r.summa(0), "");
}

// A column's sum beyond the largest amount stops there, and one below the smallest there; one that only
// passes an end on its way is exact.
TEST_F(Rapporttest, ASumPastTheRangeOfAmountsStopsAtItsEnd)
{
    // In the first case 900 000 000 000 000 + 900 000 000 000 000 − 5 is still past the largest
    // amount, so the sum is that largest amount. In the third case the running total passes both
    // ends but ends at exactly 1, giving 1,00, so the sum is not clamped step by step.
    const struct {
        QStringList belopp;
        QString summa;
    } fall[] = {
        {{"900000000000000", "900000000000000", "-5"}, "922 337 203 685 477,58"},
        {{"-900000000000000", "-900000000000000", "5"}, "-922 337 203 685 477,58"},
        {{"900000000000000", "900000000000000", "-900000000000000", "-900000000000000", "1"}, "1,00"},
    };
    def.kolumner = {{"namn", "Namn", 10, Kolumnslag::Text, false},
                    {"belopp", "Belopp", 10, Kolumnslag::Belopp, true}};
    int nr = 0;
    for (const auto& f : fall) {
        // Each case gets a file of its own (Stor0.mdb, Stor1.mdb, …), so no case sees another
        // case's rows.
        const QString fil = datafil(QString("Stor%1.mdb").arg(nr++));
        {
            // The block scope destroys db and rs before hamta_rapport opens the same file.
            const auto db = datastore::Databas::skapa(fil);
            ASSERT_TRUE(db);
            db->skapa_tabell("T", {datastore::text_falt("namn", 20),
                                   datastore::falt_av_typ("belopp", datastore::Falttyp::Currency)});
            const auto rs = db->oppna_tabell("T");
            for (const QString& b : f.belopp) {
                rs->add_new();
                rs->satt("namn", "x");
                // Each 15-digit amount is accepted on its own; only the column's sum goes past the
                // range.
                ASSERT_TRUE(rs->satt("belopp", b));
                rs->update();
            }
        }
        const auto r = output::hamta_rapport(def, fil, std::nullopt);
        ASSERT_TRUE(std::holds_alternative<output::Rapportresultat>(r));
        EXPECT_EQ(std::get<output::Rapportresultat>(r).summa(1), f.summa) << f.belopp.join(" ").toStdString();
    }
}

TEST_F(Rapporttest, SortsNumbersByValueNullFirstAndKeepsTies)
{
    def.sortering = "nr";
    // Dan's Null comes first, then 0, 9, 10 and 999999999 by value. As text, "10" would come
    // before "9".
    EXPECT_EQ(namn_i(hamta()), (QStringList{"Dan", "Ceder, AB", "Bo", "Åsa \"Ö\"", "Eva"}));
    // An upper-case sort field name still matches, and the sort follows the field namn even after
    // it moves to column 1. In Swedish order Å comes after E, so Åsa is last.
    def.sortering = "NAMN";
    def.kolumner[0].falt = "nr";
    def.kolumner[1].falt = "namn";
    const auto r = hamta();
    EXPECT_EQ(r.rad(r.antal() - 1).value(1), "Åsa \"Ö\"");
}

struct Urvalsfall {
    const char* formel;
    QStringList namn;
};

class Urvalstest : public Rapporttest, public ::testing::WithParamInterface<Urvalsfall>
{
};

// Compared as text: "10" and "9" lie between '1' and '999999999', "0" and Null do not.
TEST_P(Urvalstest, KeepsTheRowsTheFormulaSelects)
{
    // The formula goes through kor() first, which must accept it and write ut.txt as a file of
    // type 0.
    kontroll.urvalsformel = QString::fromLatin1(GetParam().formel);
    kontroll.destination = 2;
    kontroll.filtyp = 0;
    kontroll.utskriftsfil = datamapp() + "\\ut.txt";
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    // The same formula is then parsed on its own and passed to hamta, so the rows it selects can
    // be compared directly.
    const auto parsed = output::tolka_urval(kontroll.urvalsformel);
    const auto urval = std::get<std::optional<Urval>>(parsed);
    EXPECT_EQ(namn_i(hamta(urval)), GetParam().namn);
}

// As text, "1" ≤ "10", "9" ≤ "999999999" holds, while "0" sorts below "1". In the second formula
// only "10" lies between '1' and '2', and spaces and case around the braces don't matter. ''
// matches nothing, not even Null. "Dan" lies past 'D', and an empty formula keeps every row.
INSTANTIATE_TEST_SUITE_P(Formler, Urvalstest,
                         ::testing::Values(Urvalsfall{"{t.nr} in '1' to '999999999'",
                                                      {"Åsa \"Ö\"", "Bo", "Eva"}},
                                           Urvalsfall{" { T.NR }  IN '1'  TO '2' ", {"Åsa \"Ö\""}},
                                           Urvalsfall{"{t.nr} = '9'", {"Bo"}}, Urvalsfall{"{t.nr} = ''", {}},
                                           Urvalsfall{"{t.namn} in 'B' to 'D'", {"Bo", "Ceder, AB"}},
                                           Urvalsfall{"", {"Åsa \"Ö\"", "Bo", "Ceder, AB", "Dan", "Eva"}}));

TEST_F(Rapporttest, AnyOtherFormulaIsAnErrorAndNeverRuns)
{
    // The rejected forms are: another comparison operator, an added or-clause, an unquoted number,
    // text after a range, plain SQL, and a quote inside a literal.
    for (const char* formel : {"{t.nr} > '1'", "{t.nr} = '1' or 1=1", "{t.nr} = 1",
                               "{t.nr} in '1' to '2'; drop", "select * from T", "{t.nr} = 'a'b'"}) {
        kontroll.urvalsformel = QString::fromLatin1(formel);
        // The error repeats the formula exactly as given.
        EXPECT_EQ(kontroll.kor(), "Urvalsformeln kan inte tolkas: " + kontroll.urvalsformel) << formel;
    }
    kontroll.urvalsformel = "{annan.nr} = '1'";
    // A formula may only name the report's own table.
    EXPECT_EQ(kontroll.kor(), "Urvalsformeln gäller tabellen annan, men rapporten listar t.");
    kontroll.urvalsformel = "{t.saknas} = '1'";
    // The field is checked against the table before any row is read.
    EXPECT_EQ(kontroll.kor(), "Fältet saknas saknas i tabellen t.");
    // A failed run leaves no viewer behind.
    EXPECT_EQ(kontroll.visare(), nullptr);
}

TEST_F(Rapporttest, MissingOrForeignReportFileIsAnError)
{
    kontroll.rapportfil = datamapp() + "\\saknas.rpt";
    // The error names the report file as kontroll gave it.
    EXPECT_EQ(kontroll.kor(), "Rapportfilen " + datamapp() + "\\saknas.rpt saknas.");

    // A binary report file of another report program.
    skriv_fil(datafil("Test.rpt"), QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\0'));
    kontroll.rapportfil = datamapp() + "\\test.rpt";
    EXPECT_EQ(kontroll.kor(),
              "Rapportfilen " + kontroll.rapportfil + " har ett format som programmet inte kan läsa.");
    // A text file that lacks the definition's first line counts as foreign too.
    skriv_fil(datafil("Test.rpt"), "Titel=Gammal\r\n");
    EXPECT_EQ(kontroll.kor(),
              "Rapportfilen " + kontroll.rapportfil + " har ett format som programmet inte kan läsa.");

    skriv_fil(datafil("Test.rpt"), "Vexmora rapport 1\r\nTabell=T\r\nKolumn=namn|Namn|x|text|\r\n");
    EXPECT_EQ(kontroll.kor(),
              "Rapportfilen " + kontroll.rapportfil +
                  ": Rapportdefinitionen är felaktig på rad 3: bredden ska vara 1 till 200 tecken.");
    // As with a bad formula, no viewer exists after these failures.
    EXPECT_EQ(kontroll.visare(), nullptr);
}

TEST_F(Rapporttest, MissingDataFileOrTableIsAnError)
{
    kontroll.datafil = datamapp() + "\\mrapp.mdb";
    // The data file is checked before the table.
    EXPECT_EQ(kontroll.kor(), "Datafilen " + kontroll.datafil + " saknas.");
    // Only the report file changes here, so the missing table is the one written in the
    // definition.
    def.tabell = "FAKT";
    skriv_definition(def);
    kontroll.datafil = datamapp() + "\\test.mdb";
    EXPECT_EQ(kontroll.kor(), "Tabellen FAKT saknas i " + kontroll.datafil + ".");
}

TEST_F(Rapporttest, DefinitionReadsBackAsWritten)
{
    def.sortering = "nr";
    // Writing the definition as text and parsing that text gives back an equal definition, sort
    // field included.
    const auto tillbaka = output::tolka_rapportdefinition(output::rapportdefinition_text(def));
    ASSERT_TRUE(std::holds_alternative<Rapportdefinition>(tillbaka));
    EXPECT_EQ(std::get<Rapportdefinition>(tillbaka), def);
}

struct Filfall {
    int typ;
    const char* innehall; // UTF-8 here; the file holds Windows-1252
};

class Filtest : public Rapporttest, public ::testing::WithParamInterface<Filfall>
{
};

TEST_P(Filtest, WritesTheFileTypeInWindows1252)
{
    // Drops the date column, so every file holds three columns.
    def.kolumner.removeLast();
    skriv_definition(def);
    // As text, "0", "9" and "10" lie between '0' and '9', while "999999999" and Null do not. That
    // leaves Åsa, Bo and Ceder, and a sum of 1 214,75.
    kontroll.urvalsformel = "{t.nr} in '0' to '9'";
    kontroll.destination = 2;
    kontroll.filtyp = GetParam().typ;
    kontroll.utskriftsfil = datamapp() + "\\UT.TXT";
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    // The expected text is UTF-8 in the source; koda_1252 turns it into the bytes the file should
    // hold.
    EXPECT_EQ(las_fil(datafil("UT.TXT")), platform::koda_1252(QString::fromUtf8(GetParam().innehall)));
}

// Type 0 is fixed width with no separators: the name is padded to 10, the number right-aligned in
// 9, the amount in 10 without a thousands space. Type 1 is tab-separated with quoted texts. Type 2
// has a title, headings, dashes and a sum; its 31 dashes are 10+1+9+1+10. Type 3 is the
// TABLE/VECTORS/TUPLES/DATA layout with amounts using a point. Type 4 quotes every cell and
// separates them with commas. Type 6 is tab-separated with the title and a sum line.
INSTANTIATE_TEST_SUITE_P(
    Filtyper, Filtest,
    ::testing::Values(Filfall{0, "Åsa \"Ö\"          10   1234,50\r\n"
                                 "Bo                9    -20,00\r\n"
                                 "Ceder, AB         0      0,25\r\n"},
                      Filfall{1, "\"Namn\"\t\"Nr\"\t\"Belopp\"\r\n"
                                 "\"Åsa \"\"Ö\"\"\"\t10\t1234,50\r\n"
                                 "\"Bo\"\t9\t-20,00\r\n"
                                 "\"Ceder, AB\"\t0\t0,25\r\n"},
                      Filfall{2, "Testrapport\r\n\r\n"
                                 "Namn       Nr        Belopp\r\n"
                                 "-------------------------------\r\n"
                                 "Åsa \"Ö\"           10   1 234,50\r\n"
                                 "Bo                 9     -20,00\r\n"
                                 "Ceder, AB          0       0,25\r\n"
                                 "-------------------------------\r\n"
                                 "Summa                  1 214,75\r\n"},
                      Filfall{3, "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,3\r\n\"\"\r\nTUPLES\r\n0,"
                                 "4\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
                                 "-1,0\r\nBOT\r\n1,0\r\n\"Namn\"\r\n1,0\r\n\"Nr\"\r\n1,0\r\n\"Belopp\"\r\n"
                                 "-1,0\r\nBOT\r\n1,0\r\n\"Åsa \"\"Ö\"\"\"\r\n0,10\r\nV\r\n0,1234.50\r\nV\r\n"
                                 "-1,0\r\nBOT\r\n1,0\r\n\"Bo\"\r\n0,9\r\nV\r\n0,-20.00\r\nV\r\n"
                                 "-1,0\r\nBOT\r\n1,0\r\n\"Ceder, AB\"\r\n0,0\r\nV\r\n0,0.25\r\nV\r\n"
                                 "-1,0\r\nEOD\r\n"},
                      Filfall{4, "\"Namn\",\"Nr\",\"Belopp\"\r\n"
                                 "\"Åsa \"\"Ö\"\"\",\"10\",\"1234,50\"\r\n"
                                 "\"Bo\",\"9\",\"-20,00\"\r\n"
                                 "\"Ceder, AB\",\"0\",\"0,25\"\r\n"},
                      Filfall{6, "Testrapport\r\n"
                                 "Namn\tNr\tBelopp\r\n"
                                 "Åsa \"Ö\"\t10\t1 234,50\r\n"
                                 "Bo\t9\t-20,00\r\n"
                                 "Ceder, AB\t0\t0,25\r\n"
                                 "Summa\t\t1 214,75\r\n"}));

// A file's columns widen to their longest cell, whichever row holds it: a long name of letters that take
// two bytes each counts its letters, and an amount column takes the width of its most negative amount as
// well as of its largest.
TEST_F(Rapporttest, FileColumnsWidenToTheLongestCellOfAnyRow)
{
    {
        // Adds a sixth row whose ten-letter name takes two bytes per letter in UTF-8, and whose
        // amount is more negative than the others.
        const auto db = datastore::Databas::oppna(datafil("Test.mdb"));
        const auto rs = db->oppna_tabell("T");
        rs->add_new();
        rs->satt("namn", QString::fromUtf8("Öööööööööö"));
        rs->satt("nr", "7");
        rs->satt("belopp", "-98765,4");
        rs->satt("dag", "2002-05-05");
        ASSERT_TRUE(rs->update());
    }
    // With every width at 1, only the cells decide the widths. In type 2 the columns become 10, 9,
    // 10 ("-98 765,40") and 10, so the dashes are 10+1+9+1+10+1+10 = 42.
    for (auto& k : def.kolumner)
        k.bredd = 1;
    skriv_definition(def);
    const struct {
        int typ;
        const char* innehall;
    } fall[] = {
        {2, "Testrapport\r\n\r\n"
            "Namn       Nr        Belopp     Dag\r\n"
            "------------------------------------------\r\n"
            "Åsa \"Ö\"           10   1 234,50 2002-01-20\r\n"
            "Bo                 9     -20,00 2002-02-01\r\n"
            "Ceder, AB          0       0,25 2002-03-03\r\n"
            "Dan\r\n"
            "Eva        999999999     100,00 2002-04-04\r\n"
            "Öööööööööö         7 -98 765,40 2002-05-05\r\n"
            "------------------------------------------\r\n"
            "Summa                -97 450,65\r\n"},
        {0, "Åsa \"Ö\"          10  1234,502002-01-20\r\n"
            "Bo                9   -20,002002-02-01\r\n"
            "Ceder, AB         0     0,252002-03-03\r\n"
            "Dan                                   \r\n"
            "Eva       999999999   100,002002-04-04\r\n"
            "Öööööööööö        7-98765,402002-05-05\r\n"},
    };
    // Both cases write to the same UT.TXT, each run replacing the last.
    kontroll.destination = 2;
    kontroll.utskriftsfil = datamapp() + "\\UT.TXT";
    for (const auto& f : fall) {
        kontroll.filtyp = f.typ;
        ASSERT_EQ(kontroll.kor(), std::nullopt) << f.typ;
        // In type 0 the amount column is 9 wide ("-98765,40"), and Dan's row is 38 spaces. In type
        // 2 that row is cut after "Dan". The sum is 1 314,75 − 98 765,40 = −97 450,65.
        EXPECT_EQ(las_fil(datafil("UT.TXT")), platform::koda_1252(QString::fromUtf8(f.innehall))) << f.typ;
    }
}

TEST_F(Rapporttest, FileWithoutNameOrTypeIsAnErrorAndWritesNothing)
{
    kontroll.destination = 2;
    kontroll.filtyp = 2;
    // A name of blanks only counts as no name.
    kontroll.utskriftsfil = "  ";
    EXPECT_EQ(kontroll.kor(), "Ingen fil att skriva rapporten till är angiven.");
    kontroll.utskriftsfil = datamapp() + "\\ut.txt";
    // Neither an unset type nor 5 or −1 is valid; the valid types used in this file are 0 to 4 and
    // 6.
    for (std::optional<int> typ : {std::optional<int>(), std::optional<int>(5), std::optional<int>(-1)}) {
        kontroll.filtyp = typ;
        EXPECT_EQ(kontroll.kor(), "Ingen giltig filtyp är vald för rapporten.");
    }
    // None of the rejected runs created the file.
    EXPECT_FALSE(QFile::exists(datafil("ut.txt")));

    // A name on an unmapped drive or in a missing folder cannot be written.
    kontroll.filtyp = 2;
    // A folder that does not exist cannot be written into, and the error names the file as given.
    kontroll.utskriftsfil = datamapp() + "\\saknas\\ut.txt";
    EXPECT_EQ(kontroll.kor(), "Filen " + kontroll.utskriftsfil + " kan inte skrivas.");
}

TEST_F(Rapporttest, FileNameGoesThroughTheDriveMap)
{
    // Maps drive letter d to the data folder, so "D:\OutFile.txt" is written there.
    platform::satt_enhet('d', datamapp());
    kontroll.destination = 2;
    kontroll.filtyp = 6;
    kontroll.utskriftsfil = "D:\\OutFile.txt";
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    EXPECT_TRUE(QFile::exists(datafil("OutFile.txt")));
}

TEST_F(Rapporttest, WindowShowsTheRowsAndSumsAndPrints)
{
    // Installerad puts this recording printer in place for the test, so printouts become jobs that
    // can be read back.
    Installerad<output::InspelandeSkrivare> skrivare(std::make_unique<output::InspelandeSkrivare>());
    kontroll.destination = 0;
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    output::Rapportvisare* v = kontroll.visare();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), "Testrapport");
    // Five rows plus the sum row; the sum shows in row 5 under the amount column.
    ASSERT_EQ(v->antal_rader(), 6);
    EXPECT_EQ(v->rubrik(2), "Belopp");
    EXPECT_EQ(v->text(1, 2), "-20,00");
    EXPECT_EQ(v->text(5, 0), "Summa");
    EXPECT_EQ(v->text(5, 2), "1 314,75");
    // Showing the report prints nothing until the print button is clicked.
    EXPECT_TRUE(skrivare->jobb().isEmpty());

    // One click makes one finished job.
    v->Skriv_ut_Click();
    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(skrivare->jobb()[0].avslutat);

    // A second run shows in the same window.
    kontroll.urvalsformel = "{t.nr} = '9'";
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    EXPECT_EQ(kontroll.visare(), v);
    // The viewer is reused, now holding Bo and the sum row.
    EXPECT_EQ(v->antal_rader(), 2);
}

class Skrivartest : public Rapporttest
{
protected:
    // Each printer test gets its own recording printer.
    Installerad<output::InspelandeSkrivare> skrivare{std::make_unique<output::InspelandeSkrivare>()};

    // Gives a page's lines as text, with the cells of a line joined by tabs.
    QStringList rader(int jobb, int sida)
    {
        QStringList ut;
        for (const auto& rad : skrivare->rader(jobb, sida))
            ut << rad.text();
        return ut;
    }
};

TEST_F(Skrivartest, PrintsHeadingsRowsAndSumsOnA4)
{
    // Fixes the clock, so the "Utskriven" line shows that date.
    common::stall_klocka(QDateTime(QDate(2002, 1, 20), QTime(10, 0)));
    kontroll.destination = 1;
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    ASSERT_EQ(skrivare->jobb().size(), 1);
    ASSERT_EQ(skrivare->jobb()[0].sidor.size(), 1);
    // The page starts with three lines (title, page number and print date), then the headings.
    // Dan's row shows only his name, since empty cells print nothing.
    EXPECT_EQ(rader(0, 0), (QStringList{"Testrapport", "Sida 1", "Utskriven 2002-01-20",
                                        "Namn\tNr\tBelopp\tDag", "Åsa \"Ö\"\t10\t1 234,50\t2002-01-20",
                                        "Bo\t9\t-20,00\t2002-02-01", "Ceder, AB\t0\t0,25\t2002-03-03", "Dan",
                                        "Eva\t999999999\t100,00\t2002-04-04", "Summa\t1 314,75"}));
    // Amounts are right-aligned at the column's edge.
    const auto r = skrivare->rader(0, 0);
    EXPECT_NEAR(r[4].delar[2].slut_mm.x(), r[5].delar[2].slut_mm.x(), 0.01);
    EXPECT_NEAR(r[4].delar[2].slut_mm.x(), r[9].delar[1].slut_mm.x(), 0.01);
}

TEST_F(Skrivartest, CopiesBelowOnePrintOneAndEachCopyIsAJob)
{
    kontroll.destination = 1;
    // A count of 0 or −3 still gives one job, and 3 copies give three separate jobs.
    for (const auto& [kopior, jobb] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {3, 3}}) {
        skrivare->rensa();
        kontroll.kopior = kopior;
        ASSERT_EQ(kontroll.kor(), std::nullopt);
        EXPECT_EQ(skrivare->jobb().size(), jobb) << kopior;
    }
}

TEST_F(Skrivartest, LongReportsGoOnNewPagesWithHeadingsAndPageNumbers)
{
    {
        const auto db = datastore::Databas::oppna(datafil("Test.mdb"));
        // Adds 200 rows of 1,00 each, so the sum becomes 1 314,75 + 200 = 1 514,75.
        db->i_transaktion([&] {
            const auto rs = db->oppna_tabell("T");
            for (int i = 0; i < 200; ++i) {
                rs->add_new();
                rs->satt("namn", QString("Rad %1").arg(i));
                rs->satt("belopp", "1");
                rs->update();
            }
            return true;
        });
    }
    kontroll.destination = 1;
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    const auto& sidor = skrivare->jobb()[0].sidor;
    ASSERT_GE(sidor.size(), 2);
    for (int s = 0; s < sidor.size(); ++s) {
        const QStringList r = rader(0, s);
        // Each page repeats the page number (second line) and the headings (fourth line).
        EXPECT_EQ(r.value(1), QString("Sida %1").arg(s + 1));
        EXPECT_EQ(r.value(3), "Namn\tNr\tBelopp\tDag");
    }
    EXPECT_EQ(rader(0, int(sidor.size()) - 1).last(), "Summa\t1 514,75");
    // The printer's font and unit are as before the report.
    EXPECT_EQ(skrivare->skala(), output::Skala::Twips);
}

TEST_F(Skrivartest, WideReportsGetASmallerFontAndLongTextsAreCut)
{
    // A name column 150 characters wide makes the whole report too wide for the normal font.
    def.kolumner[0].bredd = 150;
    skriv_definition(def);
    kontroll.destination = 1;
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    const auto r = skrivare->rader(0, 0);
    EXPECT_LT(r[4].delar[0].fontstorlek, 10);
    // Switches to millimetres so the width can be compared with the parts' end points, which are
    // in mm.
    skrivare->satt_skala(output::Skala::Millimeter);
    const double bredd = skrivare->skalbredd();
    for (const auto& rad : r)
        for (const auto& del : rad.delar)
            EXPECT_LE(del.slut_mm.x(), bredd + 0.01) << del.text.toStdString();
}

// A printer that measures with the real widths of its font and counts what it is asked to measure.
class MatandeSkrivare : public output::InspelandeSkrivare
{
public:
    // Both counters are mutable because the measuring method is const; the tests reset and read
    // them.
    mutable qint64 matningar = 0;
    mutable qint64 tecken = 0;

protected:
    double textbredd_twips(const QFont& font, const QString& text) const override
    {
        ++matningar;
        tecken += text.size();
        // Multiplies pixel widths by 15 to get twips (1440 twips per inch at 96 pixels per inch).
        return QFontMetricsF(font).horizontalAdvance(text) * 15;
    }
};

// How a text was fitted to its column before: one character cut per measurement.
QString anpassad_tecken_for_tecken(const output::Rityta& s, QString text, double bredd)
{
    // Measures the whole remaining text once for each character it removes, so a long text costs
    // quadratic work.
    while (!text.isEmpty() && s.textbredd(text) > bredd)
        text.chop(1);
    return text;
}

TEST(AnpassadText, TheLongestBeginningThatFitsAsWhenCutOneCharacterAtATime)
{
    MatandeSkrivare s;
    s.satt_skala(output::Skala::Millimeter);
    s.satt_fontnamn("Arial");
    s.satt_fontstorlek(10);
    // The texts cover an empty text, tabs, a combining accent, characters stored as surrogate
    // pairs, very long runs and many short words.
    const QString texter[] = {
        "",
        "Bo",
        "Rörmokare Åsa Öberg AB, Västra Ängsgatan 12",
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "Kopparrör 15 mm\tlängd 5 m\tpris 123,50",
        QString::fromUtf8("Caf\u00e9 e\u0301 \U0001F527 Verktyg \U0001F527\U0001F527 nyckel"),
        QString(300, 'x') + " slut",
        QString("ab ").repeated(200),
    };
    // The widths range from 0, where nothing fits, to 1000 mm, where every text fits whole.
    const double bredder[] = {0, 0.5, 1.9, 5, 12.25, 30, 60.5, 1000};
    for (const QString& text : texter) {
        for (const double bredd : bredder) {
            // The two results must match for every text and width, including where a cut would
            // split a surrogate pair.
            EXPECT_EQ(output::anpassad_text(s, text, bredd), anpassad_tecken_for_tecken(s, text, bredd))
                << text.left(40).toStdString() << " in " << bredd << " mm";
        }
    }
}

// A 64 KB field: the whole text is measured once, and beyond that a few times what fits the column.
TEST(AnpassadText, ALongTextIsMeasuredInTimeLinearInItsLength)
{
    MatandeSkrivare s;
    s.satt_skala(output::Skala::Millimeter);
    s.satt_fontstorlek(10);
    // 2850 repeats give more than 65 535 characters, so left() cuts the field to exactly that
    // length.
    const QString falt = QString("Beskrivning av arbetet ").repeated(2850).left(65535);
    const double bredd = 40;
    const QString kort = output::anpassad_text(s, falt, bredd);
    ASSERT_FALSE(kort.isEmpty());
    EXPECT_LE(s.textbredd(kort), bredd);
    // kort is the longest beginning that fits: one character more no longer fits in 40 mm.
    EXPECT_GT(s.textbredd(falt.left(kort.size() + 1)), bredd);
    s.matningar = s.tecken = 0;
    output::anpassad_text(s, falt, bredd);
    // The characters measured may be at most the whole text once plus 20 times what fits.
    EXPECT_LE(s.tecken, falt.size() + 20 * kort.size())
        << s.matningar << " measurements of " << s.tecken << " characters, " << kort.size() << " fit";
    // Cutting one character at a time would measure about 65 000 times.
    EXPECT_LE(s.matningar, 40) << "cutting one character at a time measures the text 65 000 times";
}

// A report of three hundred rows over blocks and pages. Each row's name gives where the report lists it:
// Null keys first in the order they were added, then numbers by value (equal numbers in the order they
// were added, whatever way they are written), then texts in Swedish order. Rows that the selection leaves
// out are mixed in.
class Langrapport : public testsupport::Installation
{
protected:
    // Places 0–19 have a Null key, 20–259 have numbers and 260–299 have texts.
    static constexpr int kRader = 300;
    Installerad<output::InspelandeSkrivare> skrivare{std::make_unique<output::InspelandeSkrivare>()};
    Rapportkontroll kontroll;
    // The 40 text keys, in Swedish order: "Nr 00" to "Nr 33", then zeta, Åsa, ärla, Öga, öl,
    // Övrigt.
    QStringList texter;

    // The lines a printout of the report holds: each row's non-empty cells, then the sum.
    QStringList tryckta_vantade() const
    {
        QStringList vantat;
        for (int p = 0; p < kRader; ++p) {
            QStringList delar = celler(p);
            delar.removeAll(QString());
            vantat << delar.join('\t');
        }
        // The amounts are 1,25 kr × (0+…+299 = 44 850) = 56 062,50. The X rows' 1000 are left out
        // by the selection.
        return vantat << "Summa\t56 062,50";
    }

    // The report run to the screen, and its viewer: nullptr when the run failed.
    output::Rapportvisare* pa_skarmen()
    {
        kontroll.destination = 0;
        // kor() with destination 0 shows the viewer.
        const auto fel = kontroll.kor();
        EXPECT_EQ(fel, std::nullopt);
        // On failure the EXPECT above records the error and nullptr is returned, so callers can
        // stop at their ASSERT_NE.
        return fel ? nullptr : kontroll.visare();
    }

    static QString nyckel(int p, const QStringList& texter)
    {
        if (p < 20)
            return QString();
        if (p >= 260)
            return texter[p - 260];
        // Each number value v from 10 to 129 appears twice: at the even place 2v as plain digits,
        // and at the odd place 2v+1 written another way.
        const int v = p / 2;
        if (p % 2 == 0)
            return QString::number(v);
        // For example, p = 21 gives v = 10 and "0010", while p = 201 gives v = 100 and "1 00".
        // Both must sort as their value.
        return v >= 100 ? "1 " + QString::number(v).mid(1) : "00" + QString::number(v);
    }

    Langrapport()
    {
        for (int j = 0; j < 34; ++j)
            texter << QString("Nr %1").arg(j, 2, 10, QLatin1Char('0'));
        texter << "zeta"
               << "Åsa"
               << "ärla"
               << "Öga"
               << "öl"
               << "Övrigt";

        const auto db = datastore::Databas::skapa(datafil("Lang.mdb"));
        db->skapa_tabell("R", {datastore::text_falt("namn", 10), datastore::text_falt("nyckel", 10),
                               datastore::falt_av_typ("belopp", datastore::Falttyp::Currency),
                               datastore::text_falt("tbelopp", 12)});
        // Rows are added in the reverse of their listing, except the Null rows. Even places come
        // before odd ones, so the even place of each value is added first and stays first on the
        // tie.
        QList<int> ordning;
        for (int p = 299; p >= 260; --p)
            ordning << p;
        for (int p = 258; p >= 20; p -= 2)
            ordning << p;
        for (int p = 259; p >= 21; p -= 2)
            ordning << p;
        for (int p = 0; p < 20; ++p)
            ordning << p;
        db->i_transaktion([&] {
            const auto rs = db->oppna_tabell("R");
            for (int i = 0; i < ordning.size(); ++i) {
                const int p = ordning[i];
                // i = 7, 67, 127, 187 and 247 add five X rows with key "1" and 1000,00, which the
                // selection 'R' to 'S' leaves out.
                if (i % 60 == 7) { // a row the selection leaves out
                    rs->add_new();
                    rs->satt("namn", QString("X%1").arg(i));
                    rs->satt("nyckel", "1");
                    rs->satt("belopp", "1000");
                    rs->update();
                }
                rs->add_new();
                rs->satt("namn", QString("R%1").arg(p));
                if (!nyckel(p, texter).isEmpty())
                    rs->satt("nyckel", nyckel(p, texter));
                // p × 125 öre, so p = 4 gives 5,00.
                rs->satt("belopp", common::format_belopp(common::Belopp::fran_ore(p * 125)));
                // The text "p,5" in a column shown as an amount comes out as p × 100 + 50 öre, for
                // example "12,50". That column isn't summed, so its sum cell is empty.
                rs->satt("tbelopp", QString("%1,5").arg(p));
                rs->update();
            }
            return true;
        });
        Rapportdefinition def{"Lång",
                              "r",
                              "NYCKEL",
                              {{"namn", "Namn", 6, Kolumnslag::Text, false},
                               {"nyckel", "Nyckel", 8, Kolumnslag::Text, false},
                               {"belopp", "Belopp", 10, Kolumnslag::Belopp, true},
                               {"tbelopp", "Text", 10, Kolumnslag::Belopp, false}}};
        EXPECT_TRUE(platform::skriv_textfil(datafil("Lang.rpt"), output::rapportdefinition_text(def)));
        kontroll.datafil = datamapp() + "\\lang.mdb";
        kontroll.rapportfil = datamapp() + "\\lang.rpt";
        // Keeps every R name (even "R299" ≤ "S") and drops the X names.
        kontroll.urvalsformel = "{r.namn} in 'R' to 'S'";
    }

    QStringList celler(int p) const
    {
        // These are the expected cells at place p of any listing of this report: name, key, amount
        // and text amount.
        return {QString("R%1").arg(p), nyckel(p, texter),
                common::format_belopp(common::Belopp::fran_ore(p * 125)),
                common::format_belopp(common::Belopp::fran_ore(p * 100 + 50))};
    }

    // The printed lines of every page of a job, without each page's four heading lines.
    QStringList tryckta_rader(int jobb, QStringList* sidnummer)
    {
        QStringList ut;
        const auto& sidor = skrivare->jobb()[jobb].sidor;
        for (int s = 0; s < sidor.size(); ++s) {
            const auto rader = skrivare->rader(jobb, s);
            for (int i = 0; i < rader.size(); ++i) {
                // The second line of each page is its page number. The first four lines (title,
                // page number, date, headings) are left out of the rows.
                if (i == 1)
                    *sidnummer << rader[i].text();
                else if (i >= 4)
                    ut << rader[i].text();
            }
        }
        return ut;
    }

    // Runs the report to the text file lang.txt and checks that it lists every row and the sum row.
    void skriver_hela_filen()
    {
        kontroll.destination = 2;
        kontroll.filtyp = 6;
        kontroll.utskriftsfil = datamapp() + "\\lang.txt";
        ASSERT_EQ(kontroll.kor(), std::nullopt);
        // Type 6 writes the title, tab-separated headings, each row, and a sum line with empty
        // cells for the columns that aren't summed.
        QStringList vantat{"Lång", "Namn\tNyckel\tBelopp\tText"};
        for (int p = 0; p < kRader; ++p)
            vantat << celler(p).join('\t');
        vantat << "Summa\t\t56 062,50\t";
        EXPECT_EQ(las_fil(datafil("lang.txt")), platform::koda_1252(vantat.join("\r\n") + "\r\n"));
    }
};

TEST_F(Langrapport, TheViewerListsEveryRowInOrderWithTheSumsLast)
{
    output::Rapportvisare* v = pa_skarmen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->antal_rader(), kRader + 1);
    // From the bottom up, so that the sums are asked for before most rows were shown.
    EXPECT_EQ((QStringList{v->text(kRader, 0), v->text(kRader, 1), v->text(kRader, 2), v->text(kRader, 3)}),
              (QStringList{"Summa", "", "56 062,50", ""}));
    for (int p = kRader - 1; p >= 0; --p)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(v->text(p, k), celler(p)[k]) << p << " " << k;
    // Scrolling and grabbing makes the table paint its last rows through its model.
    v->Tabell->scrollToBottom();
    v->grab();
    EXPECT_EQ(v->Tabell->model()->index(kRader, 2).data().toString(), "56 062,50");
    // The sum row is set in bold.
    EXPECT_TRUE(v->Tabell->model()->index(kRader, 2).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(Langrapport, PrintedFromTheViewerOrToThePrinterThePagesAreNumberedAndEndWithTheSums)
{
    kontroll.destination = 0;
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    // Printed from the viewer, this makes job 0.
    kontroll.visare()->Skriv_ut_Click();
    kontroll.destination = 1;
    // Run straight to the printer, this makes job 1; both jobs must hold the same lines.
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    ASSERT_EQ(skrivare->jobb().size(), 2);

    const QStringList vantat = tryckta_vantade();
    for (int jobb = 0; jobb < 2; ++jobb) {
        QStringList sidnummer;
        EXPECT_EQ(tryckta_rader(jobb, &sidnummer), vantat) << jobb;
        // 300 rows need at least five pages, numbered from 1.
        ASSERT_GE(sidnummer.size(), 5);
        for (int s = 0; s < sidnummer.size(); ++s)
            EXPECT_EQ(sidnummer[s], QString("Sida %1").arg(s + 1));
    }
}

TEST_F(Langrapport, TheFileListsTheSameRows)
{
    skriver_hela_filen();
}

// The text file of the long report: every row in order, the columns as wide as the definition's, the
// sum last.
TEST_F(Langrapport, TheTextFileListsEveryRowInOrderWithTheSumLast)
{
    kontroll.destination = 2;
    kontroll.filtyp = 2;
    kontroll.utskriftsfil = datamapp() + "\\lang.txt";
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    // Widths are 6, 8, 10 and 10 from the definition, with texts padded on the right and amounts
    // on the left. Trailing blanks are trimmed, for example after a Null key.
    const auto rad = [](const QStringList& c) {
        return (c[0].leftJustified(6) + ' ' + c[1].leftJustified(8) + ' ' + c[2].rightJustified(10) + ' ' +
                c[3].rightJustified(10))
            .trimmed();
    };
    // 6+1+8+1+10+1+10 = 37 dashes.
    const QString streck(37, '-');
    QStringList vantat{"Lång", "", "Namn   Nyckel   Belopp     Text", streck};
    for (int p = 0; p < kRader; ++p)
        vantat << rad(celler(p));
    // "Summa" is padded over the first two columns (6+1+8+1 = 16), then "56 062,50" is
    // right-aligned in 10.
    vantat << streck << "Summa            56 062,50";
    EXPECT_EQ(las_fil(datafil("lang.txt")), platform::koda_1252(vantat.join("\r\n") + "\r\n"));
}

// Read through the sort field's number order index a piece at a time, every file type holds the same
// bytes as when the rows are ordered whole.
TEST_F(Langrapport, EveryFileTypeIsTheSameThroughTheNumberOrderIndex)
{
    kontroll.destination = 2;
    kontroll.utskriftsfil = datamapp() + "\\lang.txt";
    const QList<int> typer{0, 1, 2, 3, 4, 6};
    // The bytes of each file type, written without the index, are kept for comparison.
    QList<QByteArray> utan;
    for (const int typ : typer) {
        kontroll.filtyp = typ;
        ASSERT_EQ(kontroll.kor(), std::nullopt) << typ;
        utan << las_fil(datafil("lang.txt"));
    }
    // Creates the index on nyckel, the sort field, after the first pass so the same runs can be
    // repeated through it.
    ASSERT_TRUE(datastore::Databas::oppna(datafil("Lang.mdb"))->skapa_talindex("R", "nyckel"));
    for (int i = 0; i < typer.size(); ++i) {
        kontroll.filtyp = typer[i];
        ASSERT_EQ(kontroll.kor(), std::nullopt) << typer[i];
        EXPECT_EQ(las_fil(datafil("lang.txt")), utan[i]) << typer[i];
    }
}

// With a number order index on the sort field the viewer shows its first rows before the rest are
// ordered, in the order of the sort of every row: Null first, digits (with leading zeros too) and other
// numbers such as "1 23" by value, equal values in the order added, texts last. The rest come in behind
// them once events run, and the sums, the printout and the file are those of the run without the index.
class LangrapportMedTalindex : public Langrapport
{
protected:
    // Every test of this subclass runs with the index already in place.
    LangrapportMedTalindex()
    {
        const auto db = datastore::Databas::oppna(datafil("Lang.mdb"));
        EXPECT_TRUE(db->skapa_talindex("R", "nyckel"));
    }
};

TEST_F(LangrapportMedTalindex, TheFirstRowsComeThroughTheIndexAndTheRestInTheSameOrder)
{
    output::Rapportvisare* v = pa_skarmen();
    ASSERT_NE(v, nullptr);
    const QAbstractItemModel* modell = v->Tabell->model();
    // Rows the model has right after kor() returns, before events have run.
    const int forsta = modell->rowCount();
    EXPECT_GT(forsta, 40) << "a screen of rows at once";
    EXPECT_LT(forsta, kRader) << "the rest not yet ordered";
    // Paints the window before the rows are checked, as a screen would.
    v->grab();
    for (int p = 0; p < forsta; ++p)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(modell->index(p, k).data().toString(), celler(p)[k]) << p << " " << k;

    // The remaining rows and the sum row arrive as events run, to 300 + 1 rows.
    EXPECT_EVENTUALLY_EQ(modell->rowCount(), kRader + 1);
    for (int p = 0; p < kRader; ++p)
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(modell->index(p, k).data().toString(), celler(p)[k]) << p << " " << k;
    EXPECT_EQ(modell->index(kRader, 2).data().toString(), "56 062,50");
}

// Ordering the rest takes as long as the journal is long, so it must wait until the first page is on
// screen: as the event loop runs it, the window's first paint comes after the run has shown the window.
TEST_F(LangrapportMedTalindex, TheFirstPageIsPaintedBeforeTheRestAreOrdered)
{
    output::Rapportvisare* v = pa_skarmen();
    ASSERT_NE(v, nullptr);
    const QAbstractItemModel* modell = v->Tabell->model();
    // Records the row count at the first paint only.
    std::optional<int> rader_vid_malning;
    class Malning : public QObject
    {
    public:
        std::function<void()> malad;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                malad();
            // Returning false lets the paint go on.
            return false;
        }
    } malning;
    malning.malad = [&] {
        if (!rader_vid_malning)
            rader_vid_malning = modell->rowCount();
    };
    // The filter is installed after kor() has shown the window, so it catches the first paint that
    // comes from the event loop.
    v->Tabell->viewport()->installEventFilter(&malning);

    EXPECT_EVENTUALLY_TRUE(rader_vid_malning.has_value());
    // value_or(kRader) makes the check fail if no paint was seen.
    EXPECT_LT(rader_vid_malning.value_or(kRader), kRader) << "the rest ordered before the first paint";
    EXPECT_EVENTUALLY_EQ(modell->rowCount(), kRader + 1);
    v->Tabell->viewport()->removeEventFilter(&malning);
    for (int p = 0; p < kRader; ++p)
        ASSERT_EQ(modell->index(p, 0).data().toString(), celler(p)[0]) << p;
}

// The rows after the first ones are ordered a step at a time, each step adding rows behind those known
// (which keep their places) and saying so before and after, the sums known with the last step.
TEST_F(LangrapportMedTalindex, TheRestAreOrderedAStepAtATimeBehindTheRowsKnown)
{
    // Goes through the same steps as kor(): it reads the report file, parses the formula and
    // fetches, but keeps the result so each step can be driven by hand.
    const auto def = output::las_rapportdefinition(kontroll.rapportfil);
    const auto urval = output::tolka_urval(kontroll.urvalsformel);
    ASSERT_TRUE(std::holds_alternative<Rapportdefinition>(def));
    ASSERT_TRUE((std::holds_alternative<std::optional<Urval>>(urval)));
    auto hamtad = output::hamta_rapport(std::get<Rapportdefinition>(def), datafil("Lang.mdb"),
                                        std::get<std::optional<Urval>>(urval));
    ASSERT_TRUE(std::holds_alternative<output::Rapportresultat>(hamtad));
    const auto& r = std::get<output::Rapportresultat>(hamtad);
    // kanda() counts the rows known so far, which is fewer than all of them right after the fetch.
    ASSERT_LT(r.kanda(), kRader);

    struct Steg {
        // fore is kanda() before a step, antal is the count the step announces, and efter is
        // kanda() after it. efter stays −1 until the second callback runs.
        qsizetype fore, antal;
        bool sista;
        qsizetype efter = -1;
    };
    std::vector<Steg> steg;
    r.vid_tillagg(
        [&](qsizetype antal, bool sista) {
            // The first callback runs before a step adds rows and is given the count there will be
            // and whether this is the last step.
            steg.push_back({r.kanda(), antal, sista});
        },
        [&] { steg.back().efter = r.kanda(); });
    // The limit of 1000 steps ends the loop even if the result never becomes complete.
    while (!r.fullstandig() && steg.size() < 1000)
        r.ordna_mer(5);
    ASSERT_GE(steg.size(), 3u) << "ordered in steps";
    for (size_t i = 0; i < steg.size(); ++i) {
        // After each step, the known rows are exactly the count announced before it.
        EXPECT_EQ(steg[i].efter, steg[i].antal) << i;
        EXPECT_EQ(steg[i].sista, i + 1 == steg.size()) << i;
        if (i > 0)
            EXPECT_EQ(steg[i].fore, steg[i - 1].antal) << i;
    }
    ASSERT_EQ(r.antal(), kRader);
    for (int p = 0; p < kRader; ++p)
        ASSERT_EQ(r.rad(p), celler(p)) << p;
    EXPECT_EQ(r.summa(2), "56 062,50");
}

// A journal whose rows were added in the order of their numbers (Null keys first, texts last, rows the
// selection leaves out among them), and what may happen to it between the first rows and the rest: a row
// out of order, a row added behind them by another installation, one added with a number among the first
// rows, one of the first rows deleted. Whatever happened, the rows listed are those of the sort of the rows
// read (a deleted one listed empty where it was), and the sums are theirs.
struct Ordnad {
    const char* namn;
    // The key of one more row added at the end of the table when it is built.
    const char* sist;              // the key of one more row at the end of the table, or none
    const char* senare;            // the key of a row added after the first rows were read, or none
    // Whether the row added later is expected in the listing.
    bool senare_listad;            // whether that row is listed
    const char* raderad = nullptr; // a row of the first ones deleted after they were read, or none
};

// gtest uses this to show a case by its name in messages.
void PrintTo(const Ordnad& fall, std::ostream* ut)
{
    *ut << fall.namn;
}

class OrdnadRapport : public testsupport::Installation, public ::testing::WithParamInterface<Ordnad>
{
protected:
    // The table holds keys 1 to 700, far more than the first rows read.
    static constexpr int kTal = 700;
    Rapportdefinition def{"Ordnad",
                          "r",
                          "nyckel",
                          {{"namn", "Namn", 6, Kolumnslag::Text, false},
                           {"nyckel", "Nyckel", 8, Kolumnslag::Text, false},
                           {"belopp", "Belopp", 10, Kolumnslag::Belopp, true}}};
    // Each row's name and key, in the order added.
    QList<std::pair<QString, QString>> rader;

    // Opens T's row set, adds one row and gives update()'s result. A key sets belopp to key × 125,
    // so a text key gives 0, and an empty key leaves the row Null.
    static bool lagg_till(datastore::Databas& db, const QString& namn, const QString& nyckel)
    {
        const auto rs = db.oppna_tabell("R");
        rs->add_new();
        rs->satt("namn", namn);
        if (!nyckel.isEmpty()) {
            rs->satt("nyckel", nyckel);
            rs->satt("belopp", nyckel.toInt() * 125);
        }
        return rs->update();
    }

    OrdnadRapport()
    {
        // The five N rows have Null keys; the selection on R leaves them out.
        for (int i = 0; i < 5; ++i)
            rader << std::pair(QString("N%1").arg(i), QString());
        for (int i = 1; i <= kTal; ++i) {
            rader << std::pair(QString("R%1").arg(i), QString::number(i));
            // After every ninth R row, an X row with a key 5 lower puts the table out of order;
            // the selection leaves those rows out too.
            if (i % 9 == 0)
                rader << std::pair(QString("X%1").arg(i), QString::number(i - 5));
        }
        // Two text keys added behind every number.
        rader << std::pair(QString("Rå"), QString("Åsa")) << std::pair(QString("Rö"), QString("Öga"));
        if (GetParam().sist)
            rader << std::pair(QString("Rsist"), QString(GetParam().sist));
        const auto db = datastore::Databas::skapa(datafil("Ordnad.mdb"));
        db->skapa_tabell("R", {datastore::text_falt("namn", 10), datastore::text_falt("nyckel", 10),
                               datastore::falt_av_typ("belopp", datastore::Falttyp::Currency)});
        db->i_transaktion([&] {
            for (const auto& [namn, nyckel] : rader)
                EXPECT_TRUE(lagg_till(*db, namn, nyckel));
            return true;
        });
        // Creates the index on the sort field, so the fetch reads its first rows through it.
        EXPECT_TRUE(db->skapa_talindex("R", "nyckel"));
    }
};

TEST_P(OrdnadRapport, TheRowsListedAfterTheFirstAreInOrderAndTheSumsAreTheirs)
{
    const auto& fall = GetParam();
    // Builds the selection 'R' to 'S' on namn directly rather than from a formula.
    auto hamtad = output::hamta_rapport(def, datafil("Ordnad.mdb"), Urval{"r", "namn", "R", "S"});
    ASSERT_TRUE(std::holds_alternative<output::Rapportresultat>(hamtad));
    const auto& r = std::get<output::Rapportresultat>(hamtad);
    ASSERT_GT(r.kanda(), 0);
    // Some rows are known, but not all 700.
    ASSERT_LT(r.kanda(), kTal);
    if (fall.senare) {
        const QString fil = datafil("Ordnad.mdb"), nyckel = QString::fromUtf8(fall.senare);
        // The table changes between the first rows and the rest, from a separate process.
        ASSERT_TRUE(testsupport::i_annan_process([&] {
            const auto db = datastore::Databas::oppna(fil);
            return db && lagg_till(*db, "Rsenare", nyckel);
        }));
        // "Ört" and "5000" sort behind every row read, so they are listed. "2" sorts among the
        // first rows already read, so it isn't.
        if (fall.senare_listad)
            rader << std::pair(QString("Rsenare"), QString::fromUtf8(fall.senare));
    }

    if (fall.raderad) {
        const QString fil = datafil("Ordnad.mdb"), namn = fall.raderad;
        ASSERT_TRUE(testsupport::i_annan_process([&] {
            const auto db = datastore::Databas::oppna(fil);
            // Finds the row with exactly this name and deletes it.
            const auto rs = db ? db->oppna_urval("R", "namn", namn, datastore::Jamforelse::Exakt) : nullptr;
            return rs && !rs->tom() && rs->radera();
        }));
    }

    // What the sort of the rows gives: Null first, numbers by value (equal ones in the order added), texts
    // after; the selection's rows alone.
    QList<std::pair<QString, QString>> vantade;
    for (const auto& rad : rader)
        if (rad.first.startsWith('R'))
            vantade << rad;
    std::stable_sort(vantade.begin(), vantade.end(), [](const auto& a, const auto& b) {
        const auto klass = [](const QString& k) {
            bool tal = false;
            k.toInt(&tal);
            // 0 for Null, 1 for a whole number, 2 for text; "Åsa".toInt() fails, so it is text.
            return k.isEmpty() ? 0 : tal ? 1 : 2;
        };
        if (klass(a.second) != klass(b.second))
            return klass(a.second) < klass(b.second);
        // Texts compare by QString's <, which gives "Åsa" < "Öga" < "Ört" here. stable_sort keeps
        // equal numbers in the order added, so Rsist "500" comes after R500.
        return klass(a.second) == 1 ? a.second.toInt() < b.second.toInt() : a.second < b.second;
    });
    qint64 ore = 0;
    for (const auto& rad : vantade)
        ore += rad.second.toInt() * 12500;

    std::vector<std::pair<qsizetype, bool>> steg;
    r.vid_tillagg([&](qsizetype antal, bool sista) { steg.push_back({antal, sista}); }, [] {});
    while (!r.fullstandig() && steg.size() < 1000)
        r.ordna_mer(64);
    ASSERT_TRUE(r.fullstandig());
    ASSERT_GE(steg.size(), 2u) << "the rows come a step at a time";
    for (size_t i = 0; i < steg.size(); ++i)
        EXPECT_EQ(steg[i].second, i + 1 == steg.size()) << i;
    ASSERT_EQ(r.antal(), vantade.size());
    for (int p = 0; p < vantade.size(); ++p) {
        // A deleted row keeps its place but shows empty.
        const QStringList vantad = fall.raderad && vantade[p].first == fall.raderad
                                       ? QStringList{"", ""}
                                       : QStringList{vantade[p].first, vantade[p].second};
        // Only name and key are compared; the amount is checked through the sum.
        ASSERT_EQ(r.rad(p).mid(0, 2), vantad) << p;
    }
    EXPECT_EQ(r.summa(2), common::format_belopp(common::Belopp::fran_ore(ore)));
}

INSTANTIATE_TEST_SUITE_P(Fall, OrdnadRapport,
                         ::testing::Values(Ordnad{"InOrder", nullptr, nullptr, false},
                                           Ordnad{"OneOutOfOrderLast", "500", nullptr, false},
                                           Ordnad{"AddedBehind", nullptr, "Ört", true},
                                           Ordnad{"AddedBehindWithANumber", nullptr, "5000", true},
                                           Ordnad{"AddedAmongTheFirstRows", nullptr, "2", false},
                                           Ordnad{"OneOfTheFirstDeleted", nullptr, nullptr, false, "R100"}),
                         [](const auto& info) { return std::string(info.param.namn); });

TEST_F(LangrapportMedTalindex, TheViewerAskedForAllItsRowsOrdersThemAtOnce)
{
    output::Rapportvisare* v = pa_skarmen();
    ASSERT_NE(v, nullptr);
    // Asking the viewer for its row count orders every row at once, so all 301 are there without
    // waiting for events.
    ASSERT_EQ(v->antal_rader(), kRader + 1);
    EXPECT_EQ(v->Tabell->model()->rowCount(), kRader + 1);
    EXPECT_EQ((QStringList{v->text(kRader, 0), v->text(kRader, 2)}), (QStringList{"Summa", "56 062,50"}));
    for (int p = 0; p < kRader; ++p)
        ASSERT_EQ(v->text(p, 0), celler(p)[0]) << p;
}

TEST_F(LangrapportMedTalindex, PrintedAndToAFileTheRowsAndPagesAreAsWithoutTheIndex)
{
    kontroll.destination = 0;
    ASSERT_EQ(kontroll.kor(), std::nullopt);
    kontroll.visare()->Skriv_ut_Click();
    // The same lines as without the index, from the viewer's printout.
    const QStringList vantat = tryckta_vantade();
    QStringList sidnummer;
    EXPECT_EQ(tryckta_rader(0, &sidnummer), vantat);
    EXPECT_GE(sidnummer.size(), 5);

    // The type 6 file must match the run without the index as well.
    skriver_hela_filen();
}

// A file that fills up as the report is written keeps what it held before, and the run says so.
TEST_F(Langrapport, AFileThatCannotBeWrittenWholeKeepsItsOldContent)
{
    // The file holds something before the run, so it can be checked after the failed write.
    skriv_fil(datafil("lang.txt"), "gammal\r\n");
    kontroll.destination = 2;
    kontroll.filtyp = 2;
    kontroll.utskriftsfil = datamapp() + "\\lang.txt";
    rlimit forra{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &forra), 0);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // test process.
    const auto forra_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit liten = forra;
    liten.rlim_cur = 4000; // a quarter of the report
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &liten), 0);
    const auto fel = kontroll.kor();
    // Limit and signal are restored before the checks, so later tests write normally whatever the
    // result.
    setrlimit(RLIMIT_FSIZE, &forra);
    std::signal(SIGXFSZ, forra_signal);
    EXPECT_EQ(fel, "Filen " + kontroll.utskriftsfil + " kan inte skrivas.");
    // The old content is still there whole, not the quarter of the report written before the limit
    // stopped it.
    EXPECT_EQ(las_fil(datafil("lang.txt")), QByteArray("gammal\r\n"));
}

} // namespace
