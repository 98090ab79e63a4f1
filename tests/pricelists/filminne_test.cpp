#include "pricelists/filminne.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace
{

using namespace pricelists;

void skriv(const QString& sokvag, const QByteArray& bytes)
{
    QFile f(sokvag);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Both times of the file set to one whole second, as a FAT folder keeps them.
void satt_tider(const QString& sokvag, time_t sekund)
{
    const timespec tider[2] = {{sekund, 0}, {sekund, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(sokvag).constData(), tider, 0), 0);
}

QByteArray fyllnad(qint64 storlek, char tecken)
{
    QByteArray b(storlek, tecken);
    for (qint64 i = 99; i < storlek; i += 100)
        b[i] = '\n';
    return b;
}

struct Omskrivning {
    const char* namn;
    QByteArray forr;
    QByteArray sedan; // the same size
};

// A file rewritten in place with its size kept and its times set back to the same whole second: on a FAT
// folder (two-second times, change time equal to modify time) its state then is the state it had, so the
// cache is asked with that state, as such a folder reports it, both times.
TEST(Tolkningsminne, AFileRewrittenWithItsSizeAndTimesKeptIsParsedAgain)
{
    const QByteArray stor = fyllnad(minsta_stora_fil + 12345, 'a');
    auto andrad = [](QByteArray b, qint64 fran, qint64 antal) {
        for (qint64 i = fran; i < fran + antal && i < b.size(); ++i)
            b[i] = b[i] == '\n' ? '\n' : 'b';
        return b;
    };
    const Omskrivning fall[] = {
        {"an agreement line with another discount", "012345 20,00\r\n", "012345 40,00\r\n"},
        {"one byte in the middle of a small index", fyllnad(60000, 'x'),
         andrad(fyllnad(60000, 'x'), 30000, 1)},
        {"the last byte of a file just below the large ones", fyllnad(minsta_stora_fil - 1, 'x'),
         andrad(fyllnad(minsta_stora_fil - 1, 'x'), minsta_stora_fil - 2, 1)},
        {"a large file rewritten whole", stor, andrad(stor, 0, stor.size())},
        {"a large file with its first line changed", stor, andrad(stor, 0, 10)},
        {"a large file with its last line changed", stor, andrad(stor, stor.size() - 10, 10)},
    };
    const time_t forr = std::time(nullptr) - 7200;
    for (const Omskrivning& f : fall) {
        ASSERT_EQ(f.forr.size(), f.sedan.size()) << f.namn;
        QTemporaryDir mapp;
        const QString fil = mapp.filePath("avtal.txt");
        skriv(fil, f.forr);
        satt_tider(fil, forr);
        auto tillstand = filtillstand(fil);
        ASSERT_TRUE(tillstand) << f.namn;
        tillstand->andrad_ns = tillstand->status_ns = qint64(forr) * 1000000000;
        ASSERT_TRUE(grova_tider(*tillstand));

        Tolkningsminne<QByteArray> minne;
        int tolkningar = 0;
        const auto tolka = [&](QByteArrayView b) {
            ++tolkningar;
            return b.toByteArray();
        };
        auto forsta = minne.hamta(fil, *tillstand, tolka);
        ASSERT_TRUE(forsta) << f.namn;
        EXPECT_EQ(*forsta, f.forr) << f.namn;
        EXPECT_EQ(*minne.hamta(fil, *tillstand, tolka), f.forr) << f.namn;
        EXPECT_EQ(tolkningar, 1) << f.namn << ": an unchanged file is parsed once";

        skriv(fil, f.sedan);
        satt_tider(fil, forr);
        const auto sedan = minne.hamta(fil, *tillstand, tolka);
        ASSERT_TRUE(sedan) << f.namn;
        EXPECT_EQ(*sedan, f.sedan) << f.namn;
    }
}

TEST(Tolkningsminne, AFileThatCannotBeReadGivesNothing)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("saknas.idx");
    Tolkningsminne<QByteArray> minne;
    const auto tolka = [](QByteArrayView b) { return b.toByteArray(); };
    for (const qint64 storlek : {qint64(10), minsta_stora_fil * 2}) {
        Filtillstand tillstand;
        tillstand.storlek = storlek;
        EXPECT_EQ(minne.hamta(fil, tillstand, tolka), nullptr) << storlek;
    }
}

TEST(Tolkningsminne, TimesAreCoarseWhereTheStatusChangeHasNoFractionOfAMillisecond)
{
    const struct {
        qint64 status_ns;
        bool grova;
    } fall[] = {
        {qint64(1765000000) * 1000000000, true},            // FAT: whole seconds
        {qint64(1765000000) * 1000000000 + 10000000, true}, // exFAT: hundredths
        {qint64(1765000000) * 1000000000 + 123456789, false},
        {qint64(1765000000) * 1000000000 + 1000100, false}, // a share's tenths of a microsecond
    };
    for (const auto& f : fall) {
        Filtillstand t;
        t.andrad_ns = t.status_ns = f.status_ns;
        EXPECT_EQ(grova_tider(t), f.grova) << f.status_ns;
    }
}

} // namespace
