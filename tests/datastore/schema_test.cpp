/*
 * Checks the table definitions the schema gives for the order and settings databases against
 * expected layouts written as text. Fields are written through databastest::beskriv and indexes
 * through beskriv_index, then compared table by table in creation order. It also checks that
 * hitta_tabelldef finds a table whatever its letter case. Last, it checks the list of upgrade
 * fields, each written as one line with its step, file, table, field, first value and condition.
 */
#include "datastore/schema.h"

#include "databaser_hjalp.h"

#include <gtest/gtest.h>

using namespace datastore;
using databastest::beskriv;

namespace
{

// One expected table: its name, its fields as beskriv writes them ("nr T10, idx Long auto") and
// its indexes.
struct Layout {
    const char* tabell;
    const char* falt;
    QList<Indexdef> index;
};

// Writes each index as "name on field", adding " primary" and " unique" when set, and joins them
// with "; ". For example "deb on kundnummer primary unique". An empty list gives an empty string.
QString beskriv_index(const QList<Indexdef>& index)
{
    QStringList ut;
    for (const auto& i : index)
        ut << QString("%1 on %2%3%4")
                  .arg(i.namn, i.falt, i.primar ? " primary" : "", i.unik ? " unique" : "");
    return ut.join("; ");
}

void jamfor(const QList<Tabelldef>& tabeller, const std::vector<Layout>& vantat)
{
    QStringList namn, vantade_namn;
    for (const auto& t : tabeller)
        namn << t.namn;
    for (const auto& v : vantat)
        vantade_namn << QString::fromUtf8(v.tabell);
    // The names are compared first, with ASSERT, so that index i below is always in range for
    // tabeller.
    ASSERT_EQ(namn, vantade_namn);
    for (size_t i = 0; i < vantat.size(); ++i) {
        // Each failure names the table, so one wrong field is easy to place among the nine tables.
        EXPECT_EQ(beskriv(tabeller[qsizetype(i)].falt), QString::fromUtf8(vantat[i].falt))
            << vantat[i].tabell;
        EXPECT_EQ(beskriv_index(tabeller[qsizetype(i)].index), beskriv_index(vantat[i].index))
            << vantat[i].tabell;
    }
}

} // namespace

TEST(Schema, TheOrderDatabaseHasItsNineTablesInCreationOrder)
{
    jamfor(
        orderdatabasens_tabeller(),
        {
            {"FAKT",
             "forder T30, fantal T10, fpris T30, fmoms T30, fbeskr T35, fartnr T7, typ T2, idx Long auto, "
             "rabatt T6, exref T35",
             {{"order", "forder", false, false}}},
            {"FAKTURA",
             "kundnummer T30, ordernummer T30, arbetsadress T36, bestallare T36, debdatum T11, fakt_lamnad "
             "T1, "
             "faktureras T1, ej_klar T1, kontant T1, beskrivning T200, overskrift T255, underskrift T255, "
             "fnr T30, telefon T14, portkod T14, s_bet_dat Date, fakt_dag Date, bet_in T20, fakt_bet T20, "
             "fakt_moms T20, referens T35, sk_göras Date, sk_göras_diff Date, sk_göras_dat Date, info T200, "
             "exref T35, undernr T14, pris_tid T14, pris_bil T14, pris_matr T14, pris_moms T14, "
             "pris_total T14, pris_totplus T14, kred1 T36, Kred2 T36, pris_beskr T200, pris_yn T1, "
             "monttill T200, exto T36",
             {{"id", "ordernummer", false, false}}},
            {"fnr", "fnr T20", {}},
            {"knr", "knr T20", {}},
            {"onr", "onr T20", {}},
            {"kund",
             "kundnummer T6, debiteras T36, debadress T36, debpostnummer T10, debort T20, mrabb T5, trabb "
             "T5, "
             "brabb T5, villkor T3, telefon T14, co T36",
             {{"deb", "kundnummer", true, true}}},
            {"montor", "montor T36, password T36", {}},
            {"TIDOBIL",
             "timme T20, timpris T20, bilers T20, bilpris T20, order T10, typ T1, antal T4, datum T10, idx "
             "T6, "
             "referens T35, enhet T3, typat T20, montor T36, sk_göras Date, sk_göras_diff Date, exref T35, "
             "idx1 Long auto",
             {{"order", "order", false, false}}},
            {"timmar",
             "timpris T10, timtyp T20, typtb T1, timmpris Currency, enhet T3, typat T20",
             {{"typ", "timtyp", true, true}}},
        });
    // The layout string alone would not show the count, so the FAKTURA field total is checked on
    // its own.
    EXPECT_EQ(hitta_tabelldef(orderdatabasens_tabeller(), "FAKTURA")->falt.size(), 39);
}

TEST(Schema, TheSettingsDatabaseHasItsFiveTablesInCreationOrder)
{
    jamfor(installningsdatabasens_tabeller(),
           {
               {"firma",
                "fnamn T255, fadress T255, fpostnr T255, fort T255, ftel T255, ffax T255, fbankgiro T255, "
                "fpostgiro T255, fregnr T255, dranta T2, referens T35, fskatt T1, vonamn T1, funamn T1, logo "
                "T200, "
                "logo3 T200, logox T10, logoy T10, cddrive T2, acrobat T200",
                {}},
               {"printjust", "höger T4, vänster T4, upp T4, ner T4", {}},
               {"referens", "referens T35", {}},
               {"tidobil", "tbdatum Boolean", {}},
               {"font", "fontn T25", {}},
           });
}

TEST(Schema, TablesAreFoundWhateverTheLetterCase)
{
    // The lookup ignores case, and the name returned is the one the schema spells.
    EXPECT_EQ(hitta_tabelldef(orderdatabasens_tabeller(), "tidobil")->namn, "TIDOBIL");
    EXPECT_EQ(hitta_tabelldef(installningsdatabasens_tabeller(), "Firma")->namn, "firma");
    // A table of the other database is not found, so each list is searched on its own.
    EXPECT_EQ(hitta_tabelldef(installningsdatabasens_tabeller(), "FAKTURA"), nullptr);
}

TEST(Schema, TheUpgradedFieldsComeInTheirTestedOrderWithTheirOwnTypesAndFirstValues)
{
    QStringList u;
    for (const auto& f : uppgraderingsfalten()) {
        // Each field is written as "step file table.field"; the file is "mdb" for
        // Databasfil::Order and "cfg" for anything else.
        QString rad = QString("%1 %2 %3.%4")
                          .arg(f.steg)
                          .arg(f.databas == Databasfil::Order ? "mdb" : "cfg", f.tabell, beskriv({f.falt}));
        // A first value is shown only when it is not empty; for example "8 cfg firma.logox T10 =
        // 2".
        if (!f.startvarde.isEmpty())
            rad += " = " + f.startvarde;
        // A field with bara_utan_tabell gets " unless table" and that table's name; for example
        // "12 mdb FAKTURA.montor T36 unless table montor".
        if (!f.bara_utan_tabell.isEmpty())
            rad += " unless table " + f.bara_utan_tabell;
        u << rad;
    }
    // Several fields share one step, and they keep the order the list gives them.
    EXPECT_EQ(u, QStringList({
                     "1 mdb FAKTURA.pris_tid T14",
                     "1 mdb FAKTURA.pris_bil T14",
                     "1 mdb FAKTURA.pris_matr T14",
                     "1 mdb FAKTURA.pris_moms T14",
                     "1 mdb FAKTURA.pris_total T14",
                     "1 mdb FAKTURA.pris_totplus T14",
                     "1 mdb FAKTURA.pris_beskr T200",
                     "1 mdb FAKTURA.pris_yn T1",
                     "2 mdb FAKTURA.monttill T200",
                     "3 mdb FAKTURA.exto T36",
                     "4 mdb FAKTURA.kred1 T10",
                     "4 mdb FAKTURA.kred2 T10",
                     "5 mdb TIDOBIL.idx1 Long auto",
                     "6 mdb FAKT.exref T35",
                     "6 mdb FAKTURA.exref T35",
                     "6 mdb TIDOBIL.exref T35",
                     "7 cfg firma.logo T200 = test.bmp",
                     "8 cfg firma.logox T10 = 2",
                     "9 cfg firma.cddrive T2 = c:",
                     "10 cfg firma.acrobat T200 = C:\\ACROBAT3\\READER\\ACRORD32.EXE",
                     "11 cfg firma.logoy T10 = 2",
                     "12 mdb FAKTURA.montor T36 unless table montor",
                     "12 mdb FAKTURA.sk_göras T36 unless table montor",
                     "12 mdb FAKTURA.sk_göras_diff T36 unless table montor",
                     "12 mdb FAKTURA.sk_göras_dat T36 unless table montor",
                     "14 mdb montor.password T36",
                 }));
}
