/*
 * Tests first-start seeding. kor_forsta_start must build both databases and write the seed rows: a
 * fitter, the three counters at 1, a firma row of placeholders, print offsets of zero, one empty
 * TIDOBIL line, and one placeholder order and customer. Expected rows are spelt out as the strings
 * rader() returns, one field=value per field in layout order. Further cases show that an existing
 * order database keeps its rows and gains the seeds, that a foreign or cut faktura.mdb is left as
 * it was, and that the seeding steps alone write no file when no database exists.
 */
#include "datastore/startvarden.h"

#include "databaser_hjalp.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace datastore;
using namespace databastest;

namespace
{

class Startvarden : public Databastest
{
protected:
    // Every step is asserted, so a row the database refuses stops the test at once instead of
    // leaving the setup short.
    void lagg_till(const QString& fil, const QString& tabell, const Rad& rad)
    {
        const auto db = Databas::oppna(fil);
        ASSERT_TRUE(db);
        const auto rs = db->oppna_tabell(tabell);
        ASSERT_TRUE(rs) << tabell.toStdString();
        rs->add_new();
        for (const auto& [falt, varde] : rad)
            ASSERT_TRUE(rs->satt(falt, varde)) << falt.toStdString();
        ASSERT_TRUE(rs->update());
    }

    // The placeholder order: "0" in every text field but undernr, 1998-1-1 in every date.
    QString platshallarorder() const
    {
        QStringList delar;
        for (const auto& f : hitta_tabelldef(orderdatabasens_tabeller(), "FAKTURA")->falt) {
            // undernr is tested first, so it reads Null whatever its type.
            const QString v = f.namn == "undernr" ? "<null>" : f.typ == Falttyp::Date ? "1998-01-01" : "0";
            delar << f.namn + "=" + v;
        }
        // Joined with ", " to match the strings that rader() returns.
        return delar.join(", ");
    }
};

// Every field is Null except idx, which is 0, and the line id idx1, filled in through %1 because
// it counts on from the lines already there.
const QString tom_tidrad =
    "timme=<null>, timpris=<null>, bilers=<null>, bilpris=<null>, order=<null>, typ=<null>, "
    "antal=<null>, datum=<null>, idx=0, referens=<null>, enhet=<null>, typat=<null>, "
    "montor=<null>, sk_göras=<null>, sk_göras_diff=<null>, exref=<null>, idx1=%1";

// The placeholder customer holds 0 in every field, including the key kundnummer.
const QString nollkund =
    "kundnummer=0, debiteras=0, debadress=0, debpostnummer=0, debort=0, mrabb=0, trabb=0, "
    "brabb=0, villkor=0, telefon=0, co=0";

} // namespace

TEST_F(Startvarden, AFirstStartWritesTheSeedAndPlaceholderRowsAsGiven)
{
    kor_forsta_start();

    EXPECT_EQ(rader(orderfil(), "montor"), QStringList({"montor=Ditt Namn, password=<null>"}));
    EXPECT_EQ(rader(orderfil(), "fnr"), QStringList({"fnr=1"}));
    EXPECT_EQ(rader(orderfil(), "onr"), QStringList({"onr=1"}));
    EXPECT_EQ(rader(orderfil(), "knr"), QStringList({"knr=1"}));
    EXPECT_EQ(rader(orderfil(), "TIDOBIL"), QStringList({tom_tidrad.arg(1)}));
    EXPECT_EQ(rader(orderfil(), "FAKTURA"), QStringList({platshallarorder()}));
    EXPECT_EQ(rader(orderfil(), "kund"), QStringList({nollkund}));
    // FAKT and timmar get no seed; neither do referens and font in the settings file.
    EXPECT_TRUE(rader(orderfil(), "FAKT").isEmpty());
    EXPECT_TRUE(rader(orderfil(), "timmar").isEmpty());

    EXPECT_EQ(rader(installningsfil(), "firma"),
              QStringList({"fnamn=Ditt Företagsnamn, fadress=Gatuadress till företaget, "
                           "fpostnr=Företagets Postnummer, fort=Företagets Postort, ftel=Telefonnummer, "
                           "ffax=Faxnummer, fbankgiro=Bankgiro, fpostgiro=Postgiro, fregnr=Momsregnr, "
                           "dranta=<null>, referens=Namn, fskatt=0, vonamn=<null>, funamn=1, logo=test.bmp, "
                           "logo3=<null>, logox=2, logoy=2, cddrive=<null>, acrobat=<null>"}));
    EXPECT_EQ(rader(installningsfil(), "tidobil"), QStringList({"tbdatum=True"}));
    EXPECT_EQ(rader(installningsfil(), "printjust"), QStringList({"höger=0, vänster=0, upp=0, ner=0"}));
    EXPECT_TRUE(rader(installningsfil(), "referens").isEmpty());
    EXPECT_TRUE(rader(installningsfil(), "font").isEmpty());

    // Only the settings builder reports, and only once.
    EXPECT_EQ(dialoger().texter(),
              QStringList({"Din Databas, " + datamapp() + "/faktura.cfg, är nu färdig."}));
}

TEST_F(Startvarden, APlaceholderCustomerIsRefusedWhenCustomerZeroExists)
{
    kor_forsta_start();
    // A second run adds another placeholder order but no customer, because kund already has
    // kundnummer 0 and that field is unique.
    lagg_in_nollposter();
    EXPECT_EQ(rader(orderfil(), "FAKTURA"), QStringList({platshallarorder(), platshallarorder()}));
    EXPECT_EQ(rader(orderfil(), "kund"), QStringList({nollkund}));
}

TEST_F(Startvarden, AFirstStartThatFindsTheOrderDatabaseKeepsItsRowsAndAddsTheSeeds)
{
    // An order database built beforehand with rows of its own, including customer 0.
    ASSERT_TRUE(skapa_orderdatabas(orderfil()));
    lagg_till(orderfil(), "montor", {{"montor", "Anna"}, {"password", "hemligt"}});
    lagg_till(orderfil(), "fnr", {{"fnr", "1057"}});
    lagg_till(orderfil(), "onr", {{"onr", "320"}});
    lagg_till(orderfil(), "knr", {{"knr", "45"}});
    lagg_till(orderfil(), "kund", {{"kundnummer", "0"}, {"debiteras", "Kontantkund"}});
    lagg_till(orderfil(), "FAKTURA", {{"ordernummer", "319"}, {"kundnummer", "44"}, {"undernr", "1"}});
    lagg_till(orderfil(), "TIDOBIL", {{"order", "319"}, {"idx", "7"}, {"antal", "8"}});
    const QStringList kunder = rader(orderfil(), "kund");
    const QStringList order = rader(orderfil(), "FAKTURA");
    const QStringList tider = rader(orderfil(), "TIDOBIL");

    kor_forsta_start();

    // Existing rows stay first and the seeds come after them, so fnr, for example, reads 1057 and
    // then 1.
    EXPECT_EQ(rader(orderfil(), "montor"),
              QStringList({"montor=Anna, password=hemligt", "montor=Ditt Namn, password=<null>"}));
    EXPECT_EQ(rader(orderfil(), "fnr"), QStringList({"fnr=1057", "fnr=1"}));
    EXPECT_EQ(rader(orderfil(), "onr"), QStringList({"onr=320", "onr=1"}));
    EXPECT_EQ(rader(orderfil(), "knr"), QStringList({"knr=45", "knr=1"}));
    // kund is unchanged, because customer 0 already exists and the placeholder customer is
    // refused.
    EXPECT_EQ(rader(orderfil(), "kund"), kunder);
    EXPECT_EQ(rader(orderfil(), "FAKTURA"), order + QStringList{platshallarorder()});
    // The new empty line gets idx1=2, following the one line already there.
    EXPECT_EQ(rader(orderfil(), "TIDOBIL"), tider + QStringList{tom_tidrad.arg(2)});
    EXPECT_EQ(rader(installningsfil(), "tidobil"), QStringList({"tbdatum=True"}));
}

TEST_F(Startvarden, AFirstStartLeavesAForeignOrCutFileNamedFakturaMdbByteForByte)
{
    // The valid file's bytes are kept only to cut from; the file itself is removed.
    ASSERT_TRUE(skapa_orderdatabas(datafil("egen.mdb")));
    const QByteArray egen = las_fil(datafil("egen.mdb"));
    QFile::remove(datafil("egen.mdb"));
    const QByteArray access =
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\x11');
    // A foreign header, an empty file, the first page only, and half the file; none may be taken
    // as a database.
    const struct {
        const char* namn;
        QByteArray data;
    } fall[] = {
        {"Access", access},
        {"empty", {}},
        {"first page only", egen.left(4096)},
        {"half", egen.left(egen.size() / 2)},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        skriv_fil(orderfil(), f.data);
        dialoger().rensa();

        // The ordinary start that follows must leave faktura.mdb alone too.
        kor_forsta_start();
        kor_vanlig_start();

        EXPECT_EQ(las_fil(orderfil()), f.data);
        // Only the two named files remain, with no journal or replacement file beside them.
        EXPECT_EQ(QDir(datamapp()).entryList(QDir::Files), QStringList({"faktura.cfg", "faktura.mdb"}));
        // The settings database is still built and seeded although the order file is refused.
        EXPECT_EQ(rader(installningsfil(), "tidobil"), QStringList({"tbdatum=True"}));
        EXPECT_EQ(dialoger().texter().size(), 1);
        // Both files are removed so that the next case starts with a fresh first start.
        QFile::remove(orderfil());
        QFile::remove(installningsfil());
    }
}

TEST_F(Startvarden, SeedsAndUpgradesWithoutDatabasesMakeNoFile)
{
    // Each step runs on a folder without databases and must create nothing there.
    fyll_startvarden(datamapp());
    lagg_in_tidobil_platshallare();
    lagg_in_nollposter();
    kor_vanlig_start();
    EXPECT_TRUE(QDir(datamapp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
