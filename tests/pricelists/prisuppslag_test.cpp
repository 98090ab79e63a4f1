#include "pricelists/prisuppslag.h"

#include "pricelists/filminne.h"
#include "pricelists/kallfiler.h"
#include "pricelists/syntetiska_prislistor.h"

#include "support/installation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{

using namespace pricelists;
using namespace testsupport;
using orders::Materialrad;

constexpr Kallval alla_kallor = {true, true, true, true, true};

QByteArray rsk(int i)
{
    return QByteArray::number(2000000 + 3 * i);
}

QStringList kallor_av(const Uppslag& u)
{
    QStringList kallor;
    for (const Traff& t : u.traffar) {
        kallor << t.rad.kalla;
    }
    return kallor;
}

class Prisuppslag : public Installation
{
protected:
    Uppslag sok(const QString& k, Kallval kallor = alla_kallor, const QString& n = {}, const QString& t = {})
    {
        return sok_priser(datamapp(), Sokfraga{k, n, t, QStringLiteral("1"), kallor});
    }

    void satt_tid(const QString& fil, const QDateTime& tid)
    {
        QFile f(datafil(fil));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(tid, QFileDevice::FileModificationTime));
    }

    // Every file of the data folder, and the folder itself, changed `sekunder` ago, so that the lookup keeps
    // what it parsed of them.
    void aldra_allt(int sekunder)
    {
        const QDateTime tid = QDateTime::currentDateTime().addSecs(-sekunder);
        for (const QString& fil : QDir(datamapp()).entryList(QDir::Files)) {
            satt_tid(fil, tid);
        }
        aldra_mappen(sekunder);
    }

    void aldra_mappen(int sekunder)
    {
        const timespec tid{QDateTime::currentSecsSinceEpoch() - sekunder, 0};
        const timespec tider[2] = {tid, tid};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(datamapp()).constData(), tider, 0), 0);
        vanta_ut_andringarna();
    }

    // Setting a time is itself a change of status, which the lookup lets settle before it keeps a file.
    static void vanta_ut_andringarna() { QThread::msleep(2 * sakerhetsmarginal_ms); }
};

TEST_F(Prisuppslag, OneRskInAllFiveSourcesGivesALinePerSourceInSourceOrder)
{
    skriv_alla_kallor(datamapp(), 1000);
    const Uppslag u = sok(rsk(500));
    EXPECT_EQ(kallor_av(u), (QStringList{"Q- 500", "Dahl", "R-Pris", "Ahlsell", "GG Carat"}))
        << "article 500's own number is Q0500";
    for (const Traff& t : u.traffar) {
        EXPECT_TRUE(t.exakt);
        EXPECT_EQ(t.rad.fartnr, QString::fromLatin1(rsk(500)));
        EXPECT_EQ(t.rad.fantal, "1");
    }
    ASSERT_EQ(u.traffar.size(), 5u);
    // Article 500: purchase price 10,00 + 7 x 5,00 öre = 45,00; R selling price 15,00 + 9 x 5,00 = 60,00.
    EXPECT_EQ(u.traffar[0].rad.inpris, "45,00");
    EXPECT_EQ(u.traffar[1].rad.inpris, "45");
    EXPECT_EQ(u.traffar[1].rad.flik, "5678  ");
    EXPECT_EQ(u.traffar[2].rad,
              (Materialrad{QString::fromLatin1(rsk(500)), QStringLiteral("RPRIS ROR 500").leftJustified(27),
                           "45,00", "R-Pris", "1", "ST  ", "60,00", "0", "0", "45,00", "5678"}));
    EXPECT_EQ(u.traffar[3].rad.inpris, "000045,00");
    EXPECT_EQ(u.traffar[4].rad.inpris, "0000045,00");
    EXPECT_FALSE(u.tom_eget_nr);
}

// Every article of each list is found through the list's own index, those on the lines around the
// index boundaries included (lines 199, 200, 201, 300, 301, 302, 303).
TEST_F(Prisuppslag, EveryArticleOfEachSourceIsFoundThroughItsIndex)
{
    constexpr int antal = 1000;
    skriv_alla_kallor(datamapp(), antal);
    const QStringList namn = {"", "Dahl", "R-Pris", "Ahlsell", "GG Carat"};
    for (int k = 0; k < antal_kallor; ++k) {
        Kallval en{};
        en[k] = true;
        for (int i = 0; i < antal; ++i) {
            const Uppslag u = sok(rsk(i), en);
            ASSERT_EQ(u.traffar.size(), 1u) << "source " << k << ", article " << i;
            EXPECT_EQ(u.traffar[0].rad.fartnr, QString::fromLatin1(rsk(i)));
            if (k > 0) {
                EXPECT_EQ(u.traffar[0].rad.kalla, namn[k]);
            }
        }
    }
}

TEST_F(Prisuppslag, AHitInOneSourceDoesNotShortenTheSearchInTheNext)
{
    skriv_alla_kallor(datamapp(), 1000);
    for (int i = 0; i < 1000; i += 7) {
        EXPECT_EQ(sok(rsk(i)).traffar.size(), 5u) << "article " << i;
    }
}

// Every source rewritten between two lookups, its index files and rorpris.idx with it: the articles now
// begin at number 600, so an index kept from the first lists would start each search far past article 700.
TEST_F(Prisuppslag, APriceListRewrittenBetweenTwoLookupsGivesTheNewResult)
{
    skriv_alla_kallor(datamapp(), 1000);
    aldra_allt(7200);
    const Uppslag fore = sok(rsk(700));
    ASSERT_EQ(fore.traffar.size(), 5u);
    EXPECT_EQ(fore.traffar[1].rad.fbeskr, QStringLiteral("DAHL ROR 700").leftJustified(30));

    std::vector<Prisartikel> nya;
    for (int i = 600; i < 2000; ++i) {
        Prisartikel a = syntetisk_artikel(i, "NY");
        a.pris = common::Belopp::fran_kronor(i);
        nya.push_back(a);
    }
    skriv_ekmark(datamapp(), nya);
    skriv_dahl(datamapp(), nya);
    skriv_ror(datamapp(), nya);
    skriv_ahlsell(datamapp(), nya);
    skriv_gg(datamapp(), nya);
    aldra_allt(3600);
    const Uppslag efter = sok(rsk(700));
    ASSERT_EQ(efter.traffar.size(), 5u);
    for (const Traff& t : efter.traffar) {
        EXPECT_TRUE(t.rad.fbeskr.startsWith("NY ROR 700 ")) << t.rad.kalla.toStdString();
        EXPECT_EQ(common::Belopp::fran_text(t.rad.inpris), common::Belopp::fran_kronor(700))
            << t.rad.kalla.toStdString();
    }
}

// An index rewritten with its size kept is read again, whatever else tells the two apart: its time of
// change, only its time of status change, or only that another file took its place. A file changed just
// now is not kept, as it could change again within the same tick of the file system's clock.
TEST_F(Prisuppslag, AnIndexRewrittenWithTheSameSizeIsReadAgain)
{
    // The first points past the end of the file, the second to its start.
    const QByteArray forbi = "2000000  99999999\r\n";
    const QByteArray borjan = "1000000  00000200\r\n";
    ASSERT_EQ(forbi.size(), borjan.size());
    const QDateTime forr = QDateTime::currentDateTime().addSecs(-7200);
    const struct {
        const char* namn;
        bool behalls; // the first version is old enough to be kept
        std::function<void()> skriv_om;
    } fall[] = {
        {"at once, in the same tick", false, [&] { skriv_fil(datafil("ekmark.idx"), borjan); }},
        {"with another time of change", true,
         [&] {
             skriv_fil(datafil("ekmark.idx"), borjan);
             satt_tid("ekmark.idx", forr.addSecs(60));
         }},
        {"with the time of change set back", true,
         [&] {
             skriv_fil(datafil("ekmark.idx"), borjan);
             satt_tid("ekmark.idx", forr);
         }},
        {"by another file of the same size and time", true,
         [&] {
             skriv_fil(datafil("ny.idx"), borjan);
             satt_tid("ny.idx", forr);
             ASSERT_EQ(::rename(QFile::encodeName(datafil("ny.idx")).constData(),
                                QFile::encodeName(datafil("ekmark.idx")).constData()),
                       0);
         }},
    };
    skriv_ekmark(datamapp(), syntetiska_artiklar(1000, "E"));
    for (const auto& f : fall) {
        skriv_fil(datafil("ekmark.idx"), forbi);
        if (f.behalls) {
            satt_tid("ekmark.idx", forr);
            vanta_ut_andringarna();
        }
        EXPECT_TRUE(sok(rsk(1), {true}).traffar.empty()) << f.namn;
        f.skriv_om();
        EXPECT_EQ(sok(rsk(1), {true}).traffar.size(), 1u) << f.namn;
    }
}

// filnamn.cfg, the agreement file it names and rorpris.idx, each rewritten in place with its size kept.
TEST_F(Prisuppslag, SettingsAndRecordFilesRewrittenBetweenTwoLookupsGiveTheNewResult)
{
    skriv_alla_kallor(datamapp(), 100);
    QFile::copy(datafil("ekmarkgr.dat"), datafil("ekmark_2.dat"));
    Filnamnspost post = Filnamnspost::standard();
    post.satt_falt(3, "avtal1.txt");
    ASSERT_TRUE(skriv_filnamn_cfg(datamapp(), post));
    skriv_fil(datafil("avtal1.txt"), dahl_avtalsrad("5678  ", common::Belopp::fran_kronor(20)));
    aldra_allt(7200);
    const Uppslag fore = sok(rsk(4));
    ASSERT_EQ(fore.traffar.size(), 5u);
    EXPECT_EQ(fore.traffar[1].rad.inpris_rab, "8,224") << "10,28 less 20 %";
    EXPECT_EQ(fore.traffar[2].rad.kalla, "R-Pris");

    post.satt_falt(1, "ekmark_9.dat"); // a price file that is not there: the box is hidden
    skriv_fil(datafil("filnamn.cfg"), post.bytes());
    skriv_fil(datafil("avtal1.txt"), dahl_avtalsrad("5678  ", common::Belopp::fran_kronor(40)));
    // The one record of rorpris.idx now names a file that is not there.
    QByteArray ror = las_fil(datafil("rorpris.idx"));
    ASSERT_EQ(ror.count("Ror01.dat"), 1);
    ror.replace("Ror01.dat", "Ror09.dat");
    skriv_fil(datafil("rorpris.idx"), ror);
    aldra_allt(3600);
    const Uppslag efter = sok(rsk(4));
    EXPECT_TRUE(efter.kallor[0].dold);
    EXPECT_TRUE(efter.kallor[2].dold);
    EXPECT_EQ(kallor_av(efter), (QStringList{"Dahl", "Ahlsell", "GG Carat"}));
    ASSERT_FALSE(efter.traffar.empty());
    EXPECT_EQ(efter.traffar[0].rad.inpris_rab, "6,168") << "10,28 less 40 %";
}

// The folder's listing, by which a name is found in another case, is read again when the folder changes.
TEST_F(Prisuppslag, AnIndexRenamedToAnotherCaseIsFoundAgain)
{
    skriv_gg(datamapp(), syntetiska_artiklar(1000, "GG"));
    aldra_allt(7200);
    EXPECT_EQ(sok(rsk(700), {false, false, false, false, true}).traffar.size(), 1u) << "GG.idx as gg.idx";
    ASSERT_TRUE(QFile::rename(datafil("GG.idx"), datafil("gG.IDX")));
    aldra_mappen(3600);
    EXPECT_EQ(sok(rsk(700), {false, false, false, false, true}).traffar.size(), 1u) << "gG.IDX as gg.idx";
}

TEST_F(Prisuppslag, TheIndexesOnlyNeedToBeClose)
{
    // Without ekmark.idx positions the search starts at the file's start and reads 348 lines at most.
    skriv_ekmark(datamapp(), syntetiska_artiklar(1000, "E"));
    skriv_fil(datafil("ekmark.idx"), "");
    EXPECT_EQ(sok(rsk(347), {true}).traffar.size(), 1u);
    EXPECT_EQ(sok(rsk(348), {true}).traffar.size(), 0u);
    // An index entry that points past the end of the file finds nothing, and no harm is done.
    skriv_fil(datafil("ekmark.idx"), "2000000  99999999\r\n");
    EXPECT_TRUE(sok(rsk(1), {true}).traffar.empty());
    // An entry at a position of 300 or less starts at the first byte: the article on line 1 is found.
    skriv_fil(datafil("ekmark.idx"), "1000000  200\r\n");
    EXPECT_EQ(sok(rsk(0), {true}).traffar.size(), 1u);
}

TEST_F(Prisuppslag, ASecondSearchMergesIntoTheLinesOfTheFirst)
{
    skriv_alla_kallor(datamapp(), 300);
    std::vector<Materialrad> rader;
    for (const Traff& t : sok(rsk(100)).traffar) {
        rader.push_back(t.rad);
    }
    ASSERT_EQ(rader.size(), 5u);
    const Uppslag andra =
        sok_priser(datamapp(), Sokfraga{QString::fromLatin1(rsk(100)), {}, {}, "2,5", alla_kallor});
    ASSERT_EQ(andra.traffar.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(samma_artikel(rader, andra.traffar[i].rad), i);
        EXPECT_EQ(summera_antal(rader[i].fantal, andra.traffar[i].rad.fantal), "3,5");
    }
    // Another article, or the same number with a description that does not begin the same, is no merge.
    EXPECT_FALSE(samma_artikel(rader, sok(rsk(101)).traffar[0].rad));
    Materialrad annan = rader[0];
    annan.fbeskr = "EKMARK ROR 1000";
    EXPECT_FALSE(samma_artikel(rader, annan));
    annan.fbeskr = "EKMARK";
    EXPECT_EQ(samma_artikel(rader, annan), 0) << "a line whose description begins with the hit's";

    EXPECT_FALSE(summera_antal("2", "tre"));
    EXPECT_FALSE(summera_antal("x", "1"));
}

TEST_F(Prisuppslag, AnOwnArticleIsTheOnlyHitForItsNumber)
{
    Prisartikel noll = syntetisk_artikel(0, "EKMARK");
    noll.rsk = "0001234";
    skriv_ekmark(datamapp(), {noll});
    lagg_till_egen_artikel(datamapp(), EgenArtikel::fran_text("0001230", "Annan", "1,00"));
    lagg_till_egen_artikel(datamapp(), EgenArtikel::fran_text("0001234", "Servicetimme", "450,00"));
    const Uppslag u = sok("0001234");
    ASSERT_EQ(u.traffar.size(), 1u);
    EXPECT_EQ(u.traffar[0].rad.kalla, "R-pris");
    EXPECT_EQ(u.traffar[0].rad.fpris, "450,00    ");
    EXPECT_FALSE(u.traffar[0].exakt);

    // Without such a record the lists are searched.
    QFile::remove(datafil("egnaart.dat"));
    EXPECT_EQ(kallor_av(sok("0001234", {true})), (QStringList{"A- 0"}));
}

TEST_F(Prisuppslag, OwnNumberSearchInTheLetterGroups)
{
    skriv_alla_kallor(datamapp(), 1000);
    // Article 521: own number 521 % 22 = 15, letter P, digits 0521.
    const Uppslag u = sok({}, alla_kallor, "p-521");
    ASSERT_EQ(u.traffar.size(), 1u) << "an own-number search searches no other source";
    EXPECT_EQ(u.traffar[0].rad.fartnr, QString::fromLatin1(rsk(521)));
    EXPECT_EQ(u.traffar[0].rad.kalla, "P- 521");
    EXPECT_FALSE(u.traffar[0].exakt);
    EXPECT_TRUE(u.tom_eget_nr);

    EXPECT_TRUE(sok({}, alla_kallor, "W-500").traffar.empty()) << "W has no letter group";
    const Uppslag ingen = sok({}, alla_kallor, "P-9999");
    EXPECT_TRUE(ingen.traffar.empty());
    EXPECT_FALSE(ingen.tom_eget_nr);
    EXPECT_TRUE(sok({}, {false, true, true, true, true}, "P-521").traffar.empty())
        << "without EkmarkGrossisten ticked no source knows own numbers";

    // With an RSK as well, the price file is searched and the own number tested on each line read.
    EXPECT_EQ(kallor_av(sok(rsk(500), {true}, "P-521")), (QStringList{"Q- 500"}));
}

TEST_F(Prisuppslag, FreeTextFindsEveryHitInTheLinesEachSourceReads)
{
    skriv_alla_kallor(datamapp(), 500);
    // "ROR 45" is in articles 45 and 450 to 459; Ahlsell and GG Carat read their first 349 lines only.
    const Uppslag u = sok({}, {true, true, false, true, true}, {}, "ror 45");
    EXPECT_EQ(u.traffar.size(), 11u + 11u + 1u + 1u);
    for (const Traff& t : u.traffar) {
        EXPECT_FALSE(t.exakt);
        EXPECT_TRUE(t.rad.fbeskr.contains("ROR 45")) << t.rad.fbeskr.toStdString();
    }
    EXPECT_EQ(u.traffar[11].rad.kalla, "Dahl");
    EXPECT_EQ(u.traffar[11].rad.flik, "?");
    EXPECT_EQ(u.traffar[22].rad.fartnr, QString::fromLatin1(rsk(45)));
}

// The files write Å, Ä and Ö as DOS bytes; the search text is looked for in the same bytes.
TEST_F(Prisuppslag, FreeTextFindsSwedishLettersAsTheFilesWriteThem)
{
    Prisartikel a = syntetisk_artikel(1, "");
    a.beskrivning = dos("BLANDARE KÖK ÄNGEL");
    Prisartikel b = syntetisk_artikel(2, "");
    b.beskrivning = dos("RÖRBÖJ 90");
    skriv_ekmark(datamapp(), {a, b});
    skriv_dahl(datamapp(), {a, b});
    for (const QString text : {"ängel", "KÖK ä", "Kök"}) {
        const Uppslag u = sok({}, {true, true}, {}, text);
        ASSERT_EQ(u.traffar.size(), 2u) << text.toStdString();
        EXPECT_EQ(u.traffar[1].rad.kalla, "Dahl");
        for (const Traff& t : u.traffar) {
            EXPECT_TRUE(t.rad.fbeskr.startsWith("BLANDARE KÖK ÄNGEL")) << t.rad.fbeskr.toStdString();
        }
    }
    EXPECT_EQ(sok({}, {true}, {}, "rörböj").traffar.size(), 1u);
    EXPECT_EQ(sok({}, {true}, {}, "r").traffar.size(), 2u);
    EXPECT_TRUE(sok({}, {true}, {}, "ånger").traffar.empty());
    EXPECT_TRUE(sok({}, {true}, {}, QStringLiteral("Ω")).traffar.empty());
}

TEST_F(Prisuppslag, TheSecondPassReadsAllOfAhlsellsOtherLinesAndAllOfGG)
{
    std::vector<Prisartikel> artiklar = syntetiska_artiklar(600, "AHLSELL");
    artiklar[550].rsk = "UTANRSK";
    artiklar[550].beskrivning = "SPECIALVENTIL";
    skriv_ahlsell(datamapp(), artiklar);
    std::vector<Prisartikel> gg = syntetiska_artiklar(600, "GG");
    gg[500].beskrivning = "SPECIALKOPPLING";
    skriv_gg(datamapp(), gg);

    const Uppslag u = sok({}, {false, false, false, true, true}, {}, "special");
    EXPECT_EQ(kallor_av(u), (QStringList{"Ahlsell", "GG Carat"}));
    EXPECT_EQ(u.traffar[0].rad.fartnr, "UTANRSK");

    // Without Ahlsell ticked there is no second pass.
    EXPECT_TRUE(sok({}, {false, false, false, false, true}, {}, "special").traffar.empty());
    // An exact key found in the other lines of Ahlsell only.
    EXPECT_EQ(kallor_av(sok("UTANRSK", {false, false, false, true, false})), (QStringList{"Ahlsell"}));
}

TEST_F(Prisuppslag, EightCharactersFindOnlyInAhlsellAndGG)
{
    skriv_alla_kallor(datamapp(), 100);
    const Uppslag u = sok(QString::fromLatin1(rsk(10)) + " ");
    EXPECT_EQ(kallor_av(u), (QStringList{"Ahlsell", "GG Carat"}));
    EXPECT_EQ(u.traffar[0].rad.fartnr, QString::fromLatin1(rsk(10)) + " ");
}

TEST_F(Prisuppslag, MissingPriceFilesHideTheirBoxesAndCaptionsCarryTheFileDate)
{
    const Uppslag tom = sok(rsk(1));
    EXPECT_TRUE(tom.traffar.empty());
    EXPECT_FALSE(tom.kallor[0].dold) << "without ekmark.idx the box stays";
    for (int k = 1; k < antal_kallor; ++k) {
        EXPECT_EQ(tom.kallor[k].dold, k != 2) << k;
        EXPECT_FALSE(tom.kallor[k].rubrik) << k;
    }
    EXPECT_EQ(las_fil(datafil("rorpris.idx")), QByteArray()) << "opened, and so created empty";
    EXPECT_EQ(las_fil(datafil("filnamn.cfg")), Filnamnspost::standard().bytes());

    skriv_fil(datafil("ekmark.idx"), "");
    EXPECT_TRUE(sok(rsk(1)).kallor[0].dold);

    skriv_alla_kallor(datamapp(), 10);
    const QDateTime tid(QDate(2024, 3, 5), QTime(14, 7, 9));
    for (const char* fil : {"ekmarkgr.dat", "Dahlpris.txt", "Ror01.dat", "ahlsell2.txt", "ggpris.txt"}) {
        satt_tid(fil, tid);
    }
    satt_tid("ggpris.txt", QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    const Uppslag u = sok(rsk(1));
    const QStringList rubriker = {"Ekmarkgrossisten     2024-03-05 14:07:09",
                                  "Dahl                2024-03-05 14:07:09",
                                  "VVS Installatörerna 2024-03-05 14:07:09",
                                  "Ahlsell             2024-03-05 14:07:09", "GG Carat          2024-03-06"};
    for (int k = 0; k < antal_kallor; ++k) {
        EXPECT_EQ(u.kallor[k].rubrik.value_or("-"), rubriker[k]);
        EXPECT_FALSE(u.kallor[k].dold);
    }
}

TEST_F(Prisuppslag, DahlHitWithTheAgreementDiscount)
{
    std::vector<Prisartikel> artiklar = syntetiska_artiklar(10, "DAHL");
    artiklar[4].pris = common::Belopp::fran_text_eller_noll("1234,5");
    artiklar[4].grupp = "012345";
    skriv_dahl(datamapp(), artiklar);
    Filnamnspost post = Filnamnspost::standard();
    post.satt_falt(3, "avtal.txt");
    skriv_filnamn_cfg(datamapp(), post);
    skriv_fil(datafil("avtal.txt"),
              dahl_avtalsrad("012345", common::Belopp::fran_kronor(20)) + "\r\n" +
                  dahl_avtalsrad("012345", common::Belopp::fran_text_eller_noll("12,5")));

    const Uppslag u = sok(rsk(4), {false, true});
    ASSERT_EQ(u.traffar.size(), 1u);
    EXPECT_EQ(u.traffar[0].rad.inpris, "1234,5");
    EXPECT_EQ(u.traffar[0].rad.inpris_rab, "1080,1875");
    EXPECT_EQ(u.traffar[0].rad.flik, "012345");
    EXPECT_EQ(las_fil(datafil("rabatt.cfg")), QByteArray("8\r\n"));

    // A free-text hit carries its price columns and the same discounted price.
    const Uppslag fritext = sok({}, {false, true}, {}, "DAHL ROR 4");
    ASSERT_EQ(fritext.traffar.size(), 1u);
    EXPECT_EQ(fritext.traffar[0].rad.inpris, "   1234,500");
    EXPECT_EQ(fritext.traffar[0].rad.inpris_rab, "1080,1875");

    // No agreement file: no discount.
    post.satt_falt(3, "saknas.txt");
    skriv_filnamn_cfg(datamapp(), post);
    EXPECT_EQ(sok(rsk(4), {false, true}).traffar[0].rad.inpris_rab, "1234,5");
}

TEST_F(Prisuppslag, ALongDataFolderPathStillFindsTheRPrislistan)
{
    const QString mapp = datamapp() + "/" + QString(80, QLatin1Char('m'));
    QDir().mkpath(mapp);
    skriv_ror(mapp, syntetiska_artiklar(700, "RPRIS"));
    for (int i : {0, 299, 300, 650}) {
        const Uppslag u =
            sok_priser(mapp, Sokfraga{QString::fromLatin1(rsk(i)), {}, {}, "1", {false, false, true}});
        ASSERT_EQ(u.traffar.size(), 1u) << i;
        EXPECT_EQ(u.traffar[0].rad.kalla, "R-Pris");
    }
}

TEST_F(Prisuppslag, RorprisIdxCannotNameAFileOutsideTheDataFolder)
{
    skriv_ror(datamapp(), syntetiska_artiklar(10, "RPRIS"));
    skriv_fil(datamapp() + "/../ut.dat", som_fil({rpris_rad(syntetisk_artikel(1, "UT"))}));
    skriv_fil(datafil("rorpris.idx"), Rorpost::ny(rsk(0), rsk(9), 0, "c:\\x\\..\\ut.dat").post());
    const Uppslag u = sok(rsk(1), {false, false, true});
    EXPECT_TRUE(u.traffar.empty());
    EXPECT_TRUE(u.kallor[2].dold);
}

TEST_F(Prisuppslag, BadFilesGiveWhatCanBeReadAndNothingElse)
{
    // A last line without CR LF, and a file cut short in the middle of its last line.
    std::vector<Prisartikel> artiklar = syntetiska_artiklar(3, "EKMARK");
    QByteArray ekmark = som_fil({ekmark_rad(artiklar[0]), ekmark_rad(artiklar[1])}) + ekmark_rad(artiklar[2]);
    skriv_fil(datafil("ekmarkgr.dat"), ekmark);
    skriv_fil(datafil("ekmark.idx"), "");
    EXPECT_EQ(sok(rsk(2), {true}).traffar.size(), 1u);
    QByteArray dahl =
        som_fil({dahl_rad(syntetisk_artikel(0, "D"))}) + dahl_rad(syntetisk_artikel(1, "D")).left(20);
    skriv_fil(datafil("Dahlpris.txt"), dahl);
    const Uppslag kapad = sok(rsk(1), {false, true});
    ASSERT_EQ(kapad.traffar.size(), 1u);
    EXPECT_EQ(kapad.traffar[0].rad.fbeskr, "D ROR 1     ");
    EXPECT_EQ(kapad.traffar[0].rad.inpris, "0");
    EXPECT_EQ(kapad.traffar[0].rad.flik, "");

    // Files of one source in another's place, binary index files, a record file of odd length.
    skriv_fil(datafil("Dahlpris.txt"), las_fil(datafil("ekmarkgr.dat")));
    static constexpr char binart_index[] = "\0\xFF\r\n2000000  -99999999999999999999\r\n";
    skriv_fil(datafil("pdsvfp6.idx"), QByteArray(binart_index, sizeof binart_index - 1));
    skriv_fil(datafil("ahlsell2.txt"), som_fil({gg_rad(syntetisk_artikel(1, "G"))}));
    skriv_fil(datafil("ahlsell.idx"), "2000000  1e308\r\n");
    skriv_fil(datafil("ggpris.txt"), som_fil({dahl_rad(syntetisk_artikel(1, "D"))}));
    skriv_fil(datafil("rorpris.idx"), QByteArray("00000009999999") + QByteArray(100, '\xFF'));
    skriv_fil(datafil("egnaart.dat"), "0");
    const Uppslag u = sok(rsk(1));
    EXPECT_EQ(kallor_av(u), (QStringList{"B- 1", "Ahlsell"}))
        << "EkmarkGrossisten's own file, and the GG line in Ahlsell's place begins with the RSK";
    EXPECT_TRUE(u.kallor[2].dold) << "rorpris.idx names no file that exists";
    EXPECT_TRUE(sok("0", alla_kallor).traffar.empty());
}

} // namespace
