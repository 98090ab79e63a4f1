// The fixed records of exp.dat: where each field stands, how values are padded and cut, and how a file is
// split back into records.

#include "exchange/utbytesfil.h"

#include "support/printto.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace exchange;

namespace
{

// Builds one record of the given kind through bygg_post, whose callback looks each field up in the
// map. A field the map lacks yields an empty QString, which comes out as blanks like any short
// value.
QByteArray post_med(Postslag slag, const QMap<QString, QString>& varden)
{
    return bygg_post(slag, [&](const QString& f) { return varden.value(f); });
}

// Columns count from 1. Column 1 holds the kind, so the first field must begin at column 2. Each
// later field begins at the column just past the one before, across Order, Material and Tid in
// that order.
TEST(Utbytesfil, TheThreeKindsShareOneLayoutWithoutGapsOrOverlaps)
{
    // Column 1 is the kind; the fields of the three kinds then follow one another to column 924.
    int nasta = 2;
    for (Postslag slag : {Postslag::Order, Postslag::Material, Postslag::Tid}) {
        for (const Postfalt& f : postfalten(slag)) {
            EXPECT_EQ(f.forsta, nasta) << f.falt;
            nasta = f.forsta + f.bredd;
        }
        // Each of the three kinds closes with its own exref field.
        EXPECT_STREQ(postfalten(slag).last().falt, "exref");
    }
    // The last field ends on column kPostlangd, so a record has exactly kPostlangd bytes with no
    // column left over.
    EXPECT_EQ(nasta, kPostlangd + 1);
}

TEST(Utbytesfil, AMaterialRecordHoldsItsFieldsInTheirColumnsAndBlanksElsewhere)
{
    const QByteArray post = post_med(Postslag::Material, {{"forder", "12"},
                                                          {"fantal", "123,25"},
                                                          {"fpris", "100,50"},
                                                          {"fmoms", "25"},
                                                          {"fbeskr", QString(40, QLatin1Char('x'))},
                                                          {"fartnr", "1234567"},
                                                          {"typ", "1"},
                                                          {"rabatt", "105"},
                                                          {"exref", "Rörfirman"}});
    ASSERT_EQ(post.size(), kPostlangd);
    EXPECT_EQ(post.left(1), "2");
    // QByteArray offsets count from 0, so mid(1, 590) is columns 2 to 591. A Material record
    // leaves every Order column blank.
    EXPECT_EQ(post.mid(1, 590), QByteArray(590, ' ')); // the header's columns
    // forder starts at offset 591 and is padded with blanks to its 10 columns.
    EXPECT_EQ(post.mid(591, 10), "12        ");
    EXPECT_EQ(post.mid(601, 4), "123,"); // a quantity keeps its first four characters
    EXPECT_EQ(post.mid(605, 12), "100,50      ");
    EXPECT_EQ(post.mid(617, 12), "25          ");
    EXPECT_EQ(post.mid(629, 35), QByteArray(35, 'x')); // cut from 40
    EXPECT_EQ(post.mid(664, 7), "1234567");
    EXPECT_EQ(post.mid(671, 2), "1 ");
    // rabatt has two columns, so "105" is cut to "10", keeping the front as the quantity does.
    EXPECT_EQ(post.mid(673, 2), "10");
    EXPECT_EQ(post.mid(675, 35), QByteArray("R\xF6rfirman") + QByteArray(26, ' ')); // Windows-1252
    // From offset 710 on lie the Tid kind's columns, all blank in a Material record.
    EXPECT_EQ(post.mid(710), QByteArray(kPostlangd - 710, ' '));
}

TEST(Utbytesfil, FieldsReadBackAsTheyStand)
{
    struct Fall {
        Postslag slag;
        const char* falt;
        QString varde;
        QString tillbaka;
    };
    const Fall fall[] = {
        {Postslag::Order, "ordernummer", "1001", "1001" + QString(16, QLatin1Char(' '))},
        {Postslag::Order, "arbetsadress", "Åvägen 3", "Åvägen 3" + QString(28, QLatin1Char(' '))},
        {Postslag::Order, "beskrivning", "rad 1\r\nrad 2", "rad 1\r\nrad 2" + QString(188, QLatin1Char(' '))},
        {Postslag::Order, "ej_klar", "2", "2"},
        {Postslag::Tid, "order", "12", "12        "},
        {Postslag::Tid, "typ", "2", "2"},
        {Postslag::Tid, "montor", QString(40, QLatin1Char('m')), QString(36, QLatin1Char('m'))},
        {Postslag::Tid, "exref", "", QString(35, QLatin1Char(' '))},
        // A character that 1252 lacks takes its one column as '?'.
        {Postslag::Tid, "typat", "Arbete ☺", "Arbete ?" + QString(12, QLatin1Char(' '))},
    };
    for (const Fall& f : fall) {
        // Each case sets one field only. postfalt returns that field's columns decoded, with the
        // padding blanks, and a CR LF inside beskrivning stays within its 200 columns.
        const QByteArray post = post_med(f.slag, {{f.falt, f.varde}});
        EXPECT_EQ(post.size(), kPostlangd);
        EXPECT_EQ(postfalt(post, f.slag, f.falt), f.tillbaka) << f.falt;
    }
}

// dela_poster cuts the bytes into whole records. A trailing piece of 100 bytes is dropped, and
// empty input gives an empty list.
TEST(Utbytesfil, AFileSplitsIntoWholeRecordsOnly)
{
    const QByteArray a = post_med(Postslag::Order, {{"ordernummer", "1"}});
    const QByteArray b = post_med(Postslag::Tid, {{"order", "1"}});
    EXPECT_EQ(dela_poster(a + b), (QList<QByteArray>{a, b}));
    EXPECT_EQ(dela_poster(a + b.left(100)), QList<QByteArray>{a});
    EXPECT_TRUE(dela_poster({}).isEmpty());
}

} // namespace
