/*
 * Tests conversion between QString and the Windows-1252 and code page 437 byte encodings, and the
 * splitting of text into lines. Also tests the text-file helpers that read, write and append
 * Windows-1252 with CRLF line ends in the fixture's data folder. The write tests check that a
 * replaced file keeps its existing spelling, that a failed write leaves the old content whole, and
 * that no temporary file remains in the folder.
 */
#include "platform/kodning.h"

#include "support/installation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

using testsupport::Installation;

TEST(Windows1252, SwedishLettersAndEuroRoundTrip)
{
    const QString text = QStringLiteral("åäöÅÄÖé€");
    // The Swedish letters and é have the same byte values as their code points. Only € becomes
    // 0x80.
    const QByteArray bytes("\xE5\xE4\xF6\xC5\xC4\xD6\xE9\x80");
    EXPECT_EQ(platform::koda_1252(text), bytes);
    EXPECT_EQ(platform::avkoda_1252(bytes), text);
}

// Every byte decodes to exactly one character and encodes back to the same byte. 0x81 has no 1252
// character, so it decodes to U+0081, and that keeps the round trip whole.
TEST(Windows1252, EveryByteComesBackAsItWas)
{
    QByteArray alla;
    for (int b = 0; b < 256; ++b) {
        alla += static_cast<char>(b);
    }
    const QString text = platform::avkoda_1252(alla);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(platform::koda_1252(text), alla);
    EXPECT_EQ(text.at(0x8A), QChar(0x0160)); // Š
    EXPECT_EQ(text.at(0x96), QChar(0x2013)); // en dash
    EXPECT_EQ(text.at(0x9F), QChar(0x0178)); // Ÿ
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
}

TEST(Windows1252, CharactersOutside1252BecomeQuestionMarks)
{
    EXPECT_EQ(platform::koda_1252(QStringLiteral("Ω→ä")), QByteArray("??\xE4"));
    // U+0080 gives a question mark, because the byte 0x80 is taken by the euro sign.
    EXPECT_EQ(platform::koda_1252(QString(QChar(0x0080))), QByteArray("?")) << "0x80 is the euro, not U+0080";
    // The emoji is a surrogate pair, two QChars, yet it becomes a single question mark.
    EXPECT_EQ(platform::koda_1252(QString::fromUtf8("a\xF0\x9F\x94\xA7"
                                                    "b")),
              QByteArray("a?b"))
        << "one character outside the BMP, one question mark";
}

// Each byte decodes to one character. 0xFF gives a no-break space, and ASCII bytes such as 'A' and
// CR come through unchanged.
TEST(Kodsida437, SwedishLettersAndTheRest)
{
    const struct {
        unsigned char byte;
        char16_t tecken;
    } fall[] = {{0x86, u'å'}, {0x84, u'ä'},   {0x94, u'ö'}, {0x8F, u'Å'}, {0x8E, u'Ä'},
                {0x99, u'Ö'}, {0x82, u'é'},   {0x81, u'ü'}, {0x9B, u'¢'}, {0xB3, u'│'},
                {0xE1, u'ß'}, {0xFF, 0x00A0}, {0x41, u'A'}, {0x0D, u'\r'}};
    for (const auto& f : fall) {
        EXPECT_EQ(platform::avkoda_437(static_cast<char>(f.byte)), QChar(f.tecken)) << int(f.byte);
    }
    EXPECT_EQ(platform::avkoda_437(QByteArray("R\x94rb\x86g")), QStringLiteral("Rörbåg"));
}

// CRLF, LF and a lone CR each end a line. A final line end adds no empty line, so "\r\n" alone
// gives one empty line and an empty string gives no lines.
TEST(DelaRader, LineEnds)
{
    const struct {
        QString text;
        QStringList rader;
    } fall[] = {
        {QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {QStringLiteral("a\nb\n"), {"a", "b"}},
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\rb"), {"a", "b"}},
        {QStringLiteral("a\r\n\r\nb\n\n"), {"a", "", "b", ""}},
        {QStringLiteral("\r\n"), {""}},
        {QString(), {}},
    };
    for (const auto& f : fall) {
        EXPECT_EQ(platform::dela_rader(f.text), f.rader) << f.text.toStdString();
    }
}

class Textfiler : public Installation
{
};

TEST_F(Textfiler, ReadsWindows1252WithEitherLineEnd)
{
    // The file is stored as PRIS.CFG but read as "\pris.cfg". It mixes CRLF with LF, and its last
    // line has no line end.
    skriv_fil(datafil(QStringLiteral("PRIS.CFG")), "R\xF6rl\xE4gg\r\nRad tv\xE5\nsista");
    const auto rader = platform::las_textfil(datamapp() + QStringLiteral("\\pris.cfg"));
    ASSERT_TRUE(rader);
    EXPECT_EQ(*rader, (QStringList{"Rörlägg", "Rad två", "sista"}));
}

// A missing file, a folder or an empty name gives no result. An existing empty file instead gives
// a result with no lines.
TEST_F(Textfiler, MissingFileOrFolderGivesNothing)
{
    EXPECT_FALSE(platform::las_textfil(datafil(QStringLiteral("saknas.ini"))));
    EXPECT_FALSE(platform::las_textfil(datamapp()));
    EXPECT_FALSE(platform::las_textfil(QString()));

    skriv_fil(datafil(QStringLiteral("tom.ini")), "");
    const auto tom = platform::las_textfil(datafil(QStringLiteral("tom.ini")));
    ASSERT_TRUE(tom);
    EXPECT_TRUE(tom->isEmpty());
}

TEST_F(Textfiler, WritesWindows1252WithCrLfAfterEveryLine)
{
    // Every line gets CRLF, the empty line and the last line included. € is written as 0x80.
    ASSERT_TRUE(platform::skriv_textfil(datafil(QStringLiteral("os.prn")), {"Åsa Öberg", "", "5 €"}));
    EXPECT_EQ(las_fil(datafil(QStringLiteral("os.prn"))), QByteArray("\xC5sa \xD6"
                                                                     "berg\r\n\r\n5 \x80\r\n"));

    // the existing file is replaced under its own spelling
    ASSERT_TRUE(platform::skriv_textfil(datafil(QStringLiteral("OS.PRN")), {"ny"}));
    // Writing to OS.PRN replaced the existing os.prn and created no second file.
    EXPECT_EQ(las_fil(datafil(QStringLiteral("os.prn"))), QByteArray("ny\r\n"));
    EXPECT_FALSE(QFile::exists(datafil(QStringLiteral("OS.PRN"))));
    EXPECT_EQ(QDir(datamapp()).entryList(QDir::Files), QStringList{"os.prn"}) << "no temporary file left";
}

TEST_F(Textfiler, AppendingAddsALine)
{
    const QString fil = datafil(QStringLiteral("logg.txt"));
    // The first call creates the file. Each call adds its text as one Windows-1252 line with CRLF,
    // so ö becomes 0xF6.
    ASSERT_TRUE(platform::lagg_till_textfil(fil, QStringLiteral("första")));
    ASSERT_TRUE(platform::lagg_till_textfil(fil, QStringLiteral("andra")));
    EXPECT_EQ(las_fil(fil), QByteArray("f\xF6rsta\r\nandra\r\n"));
}

// A write that fails part-way (here: the file size limit of the process, which holds for root too)
// must leave the old file whole.
TEST_F(Textfiler, AFailedWriteLeavesTheOldFile)
{
    const QString fil = datafil(QStringLiteral("faktura.ini"));
    skriv_fil(fil, "Path=c:\\gammal\r\n");

    // The soft file-size limit is lowered to 64 bytes, so 200 x's cannot be written. SIGXFSZ is
    // ignored, so the write fails instead of the signal ending the process. Both are restored
    // before any check, so later tests run with the old limits.
    rlimit forra{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &forra), 0);
    const auto forra_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit liten = forra;
    liten.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &liten), 0);
    const bool skrivet = platform::skriv_textfil(fil, {QString(200, QLatin1Char('x'))});
    setrlimit(RLIMIT_FSIZE, &forra);
    std::signal(SIGXFSZ, forra_signal);

    EXPECT_FALSE(skrivet);
    EXPECT_EQ(las_fil(fil), QByteArray("Path=c:\\gammal\r\n"));
    EXPECT_EQ(QDir(datamapp()).entryList(QDir::Files), QStringList{"faktura.ini"})
        << "no temporary file left";
}

TEST_F(Textfiler, AReadOnlyFolderLeavesTheOldFile)
{
    // Root can create files in the folder anyway, so the write would not fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes in a read-only folder";
    }
    const QString mapp = datafil(QStringLiteral("las"));
    const QString fil = mapp + QStringLiteral("/faktura.ini");
    skriv_fil(fil, "gammal\r\n");
    // With read and execute only, no file can be created in the folder. skriv_textfil must fail
    // and leave the old content.
    ASSERT_TRUE(QFile::setPermissions(mapp, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(platform::skriv_textfil(fil, {"ny"}));
    // Write permission is given back before the file is read.
    QFile::setPermissions(mapp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(las_fil(fil), QByteArray("gammal\r\n"));
}

} // namespace
