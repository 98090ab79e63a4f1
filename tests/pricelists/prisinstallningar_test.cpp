/*
 * Tests the small settings files of the data folder. gross.cfg holds one marker line per ticked
 * source, and filnamn.cfg holds a 60-byte record of five 12-byte name fields. rabatt.cfg holds a
 * default discount, and egnaart.dat holds 47-byte own-article records. forbered_filnamn_cfg
 * creates or mends filnamn.cfg before it returns the first record, and lagg_till_egen_artikel
 * appends to egnaart.dat.
 */
#include "pricelists/prisinstallningar.h"

#include "support/installation.h"

#include <gtest/gtest.h>

namespace
{

using namespace pricelists;

class Installningar : public testsupport::Installation
{
};

TEST(GrossCfg, OneMarkerLinePerTickedSource)
{
    // Markers follow source order, each ticked one on its own CR LF line.
    EXPECT_EQ(skriv_gross_cfg({true, true, true, true, true}), QByteArray("o\r\nz\r\n{\r\n|\r\n}\r\n"));
    EXPECT_EQ(skriv_gross_cfg({false, true, false, false, true}), QByteArray("z\r\n}\r\n"));
    EXPECT_EQ(skriv_gross_cfg({}), QByteArray());

    EXPECT_EQ(las_gross_cfg("z\r\n}\r\n"), (Kallval{false, true, false, false, true}));
    EXPECT_EQ(las_gross_cfg(""), Kallval{});
    // Only a line that is exactly one marker ticks a source. A trailing blank, a doubled marker or
    // another case ticks nothing.
    EXPECT_EQ(las_gross_cfg("o \r\nzz\r\nO\r\n|"), (Kallval{false, false, false, true, false}))
        << "a line holding anything but a marker ticks nothing; a last line without CR LF counts";
}

TEST(FilnamnCfg, DefaultRecordByteForByte)
{
    const QByteArray bytes = Filnamnspost::standard().bytes();
    // The five 12-byte fields are padded with blanks, and field 5 is all zero bytes, giving 60
    // bytes.
    EXPECT_EQ(bytes, QByteArray("ekmarkgr.dat") + "dahlrab.txt " + "xxxx.xxx    " + "Ahlell2.txt " +
                         QByteArray(12, '\0'));
}

TEST(FilnamnCfg, FileNamesOfTheFields)
{
    Filnamnspost post = Filnamnspost::standard();
    // satt_falt cuts a value to 12 bytes and pads a shorter one with blanks.
    post.satt_falt(1, QStringLiteral("Ekmarkgr.dat.long name"));
    EXPECT_EQ(post.falt(1), QByteArray("Ekmarkgr.dat"));
    post.satt_falt(1, QStringLiteral("ek.dat"));
    EXPECT_EQ(post.falt(1), QByteArray("ek.dat      "));
    EXPECT_EQ(post.filnamn(1), QStringLiteral("ek.dat")) << "trailing blanks are no part of the name";

    post.satt_falt(5, QStringLiteral("ignored"));
    EXPECT_EQ(post.falt(5), QByteArray(12, '\0'));

    // Field 3: trimmed; a last zero byte means no agreement file.
    post.satt_falt(3, QStringLiteral("  avtal.txt"));
    EXPECT_EQ(post.avtalsfil(), QStringLiteral("avtal.txt"));
    EXPECT_FALSE(Filnamnspost().avtalsfil());
    QByteArray bytes = post.bytes();
    // Byte 35 is the last byte of field 3, which spans bytes 24-35.
    bytes[35] = '\0';
    EXPECT_FALSE(Filnamnspost::fran_bytes(bytes).avtalsfil());

    post.satt_falt(4, QStringLiteral("..\\x.txt"));
    EXPECT_FALSE(post.filnamn(4)) << "a name leading out of the data folder is refused";
    post.satt_falt(4, QStringLiteral("/etc/passwd"));
    EXPECT_FALSE(post.filnamn(4));
}

TEST_F(Installningar, TheLookupCreatesAndMendsFilnamnCfg)
{
    EXPECT_EQ(forbered_filnamn_cfg(datamapp()), Filnamnspost::standard());
    EXPECT_EQ(las_fil(datafil("filnamn.cfg")), Filnamnspost::standard().bytes());

    // Field 3 blank: field 3 and field 4 get their defaults; field 1, 2 and 5 stay as read, and so do
    // the records after the first.
    QByteArray bytes =
        QByteArray("eget.dat    ") + "dahl.txt    " + QByteArray(12, ' ') + "ahl.txt     " + "12345678901a";
    // Only the first 60 bytes are rewritten, and whatever follows the record stays as it was.
    skriv_fil(datafil("filnamn.cfg"), bytes + "second record");
    const Filnamnspost post = forbered_filnamn_cfg(datamapp());
    const QByteArray vantat =
        QByteArray("eget.dat    ") + "dahl.txt    " + "xxxx.xxx    " + "Ahlell2.txt " + "12345678901a";
    EXPECT_EQ(post.bytes(), vantat);
    EXPECT_EQ(las_fil(datafil("filnamn.cfg")), vantat + "second record");

    // Field 4 blank alone gets both fields again.
    bytes = QByteArray("eget.dat    ") + "dahl.txt    " + "avtal.txt   " + QByteArray(12, ' ') +
            QByteArray(12, '\0');
    skriv_fil(datafil("filnamn.cfg"), bytes);
    EXPECT_EQ(forbered_filnamn_cfg(datamapp()).falt(3), QByteArray("xxxx.xxx    "));
}

TEST_F(Installningar, AFilnamnCfgOfTheWrongLengthIsReadAsFarAsItGoes)
{
    // Bytes past the end of this 6-byte file read as zero, so nothing is mended and the file is
    // not rewritten.
    skriv_fil(datafil("filnamn.cfg"), "ek.dat");
    const Filnamnspost post = forbered_filnamn_cfg(datamapp());
    EXPECT_EQ(post.filnamn(1), QStringLiteral("ek.dat"));
    EXPECT_EQ(post.falt(3), QByteArray(12, '\0')) << "zero bytes are no blanks: the field is not empty";
    EXPECT_FALSE(post.avtalsfil());
    EXPECT_FALSE(post.filnamn(4));
    EXPECT_EQ(las_fil(datafil("filnamn.cfg")), QByteArray("ek.dat"));

    // These 36 bytes reach through field 3 with blanks, so the defaults are set and the full
    // 60-byte record is written.
    skriv_fil(datafil("filnamn.cfg"), QByteArray("ek.dat") + QByteArray(30, ' '));
    EXPECT_EQ(forbered_filnamn_cfg(datamapp()).falt(3), QByteArray("xxxx.xxx    "));
    EXPECT_EQ(las_fil(datafil("filnamn.cfg")).size(), 60);
}

TEST_F(Installningar, RabattCfgIsCreatedWithEight)
{
    skapa_rabatt_cfg(datamapp());
    EXPECT_EQ(las_fil(datafil("rabatt.cfg")), QByteArray("8\r\n"));
    EXPECT_EQ(las_rabatt_cfg(datamapp()), 8.0);
    skriv_fil(datafil("rabatt.cfg"), "12,5\r\n");
    // An existing rabatt.cfg is left alone, and its decimal comma is read.
    skapa_rabatt_cfg(datamapp());
    EXPECT_EQ(las_rabatt_cfg(datamapp()), 12.5);
}

TEST_F(Installningar, OwnArticlesOf47Bytes)
{
    const EgenArtikel a =
        EgenArtikel::fran_text("0001234", QStringLiteral("Rörmokarens timme, längre än trettio"), "450,00");
    // The description is cut to 30 Latin-1 bytes and the price padded to 10 bytes, so 7 + 30 + 10
    // = 47.
    EXPECT_EQ(a.post(), QByteArray("0001234") + "R\xF6rmokarens timme, l\xE4ngre \xE4n t" + "450,00    ");
    EXPECT_TRUE(lagg_till_egen_artikel(datamapp(), a));
    EXPECT_TRUE(lagg_till_egen_artikel(datamapp(), EgenArtikel::fran_text("0002", "Kort", "1")));
    const QByteArray fil = las_fil(datafil("egnaart.dat"));
    ASSERT_EQ(fil.size(), 94);
    EXPECT_EQ(fil.mid(47), QByteArray("0002   Kort") + QByteArray(26, ' ') + "1         ");

    // A record cut short is read as far as it goes; the next one added starts at a record boundary.
    skriv_fil(datafil("egnaart.dat"), fil + "0003");
    const auto artiklar = las_egnaart(las_fil(datafil("egnaart.dat")));
    ASSERT_EQ(artiklar.size(), 3u);
    EXPECT_EQ(artiklar[0], a);
    // The 4-byte tail becomes a third article whose number is filled out with zero bytes.
    EXPECT_EQ(artiklar[2].nummer, QByteArray("0003\0\0\0", 7));
    EXPECT_TRUE(lagg_till_egen_artikel(datamapp(), a));
    // The 98 bytes are brought up to 141 before the new record, giving 4 * 47 = 188.
    EXPECT_EQ(las_fil(datafil("egnaart.dat")).size(), 4 * 47);
}

} // namespace
