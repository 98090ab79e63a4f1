// Unpacking the wholesalers' zip archives and self-extracting zip programs, and refusing every entry that
// could write outside the folder.

#include "pricelists/uppackning.h"

#include "pricelists/prisinstallningar.h"

#include "support/installation.h"

#include <QDir>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pricelists;

namespace
{

struct Post {
    QByteArray namn;
    QByteArray data;
    bool mapp = false;
};

// A zip archive of the entries, written by libarchive.
QByteArray zip(const std::vector<Post>& poster)
{
    std::vector<char> buffer(1 << 20);
    size_t anvant = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &anvant);
    for (const Post& p : poster) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, p.namn.constData());
        archive_entry_set_filetype(e, p.mapp ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, p.data.size());
        archive_write_header(a, e);
        if (!p.data.isEmpty())
            archive_write_data(a, p.data.constData(), size_t(p.data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(buffer.data(), qsizetype(anvant));
}

class Uppackningar : public testsupport::Installation
{
protected:
    QString mal() const { return datamapp(); }
    // What the data folder holds besides the archives the test wrote.
    QStringList innehall(const QString& mapp) const
    {
        QStringList ut = QDir(mapp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ut.removeIf([](const QString& n) { return n.endsWith(".zip") || n.endsWith(".exe"); });
        ut.sort(Qt::CaseInsensitive);
        return ut;
    }
};

bool alla(const QString&)
{
    return true;
}

TEST_F(Uppackningar, TheFilesOfAZipLandInTheFolderUnderTheirNames)
{
    skriv_fil(datafil("ror.zip"), zip({{"ROR01.DAT", "rad 1\r\nrad 2\r\n"}, {"rkod.dat", "1000VVS\r\n"}}));
    skriv_fil(datafil("rkod.dat"), "gammal");

    const Uppackning u = packa_upp(datafil("ror.zip"), mal(), alla);

    EXPECT_EQ(u.utfall, Uppackning::Utfall::Klart);
    EXPECT_TRUE(u.arkiv);
    EXPECT_EQ(u.skrivna, (QStringList{"ROR01.DAT", "rkod.dat"}));
    EXPECT_TRUE(u.utelamnade.isEmpty());
    EXPECT_EQ(las_fil(datafil("ROR01.DAT")), QByteArray("rad 1\r\nrad 2\r\n"));
    EXPECT_EQ(las_fil(datafil("rkod.dat")), QByteArray("1000VVS\r\n"));
}

TEST_F(Uppackningar, ASelfExtractingProgramIsReadAsTheZipBehindItsStub)
{
    const QByteArray stub = "MZ" + QByteArray(4094, '\x90');
    skriv_fil(datafil("dahl.exe"), stub + zip({{"Dahlpris.txt", "DAHL\r\n"}}));

    const Uppackning u = packa_upp(datafil("dahl.exe"), mal(), alla);

    EXPECT_TRUE(u.arkiv);
    EXPECT_EQ(las_fil(datafil("Dahlpris.txt")), QByteArray("DAHL\r\n"));
}

TEST_F(Uppackningar, EntriesThatLeadOutOfTheFolderAreRefused)
{
    const QString under = datafil("under");
    QDir().mkpath(under);
    skriv_fil(datafil("ond.zip"), zip({{"../utanfor.txt", "x"},
                                       {"mapp/inne.txt", "x"},
                                       {"mapp\\inne2.txt", "x"},
                                       {"/etc/absolut.txt", "x"},
                                       {"..", "x"},
                                       {"mapp/", "", true},
                                       {"bra.txt", "bra"}}));

    const Uppackning u = packa_upp(datafil("ond.zip"), under, alla);

    EXPECT_EQ(u.skrivna, QStringList{"bra.txt"});
    EXPECT_EQ(u.utelamnade.size(), 6);
    EXPECT_EQ(las_fil(under + "/bra.txt"), QByteArray("bra"));
    EXPECT_FALSE(QFile::exists(datafil("utanfor.txt")));
    EXPECT_EQ(QDir(under).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"bra.txt"});
}

TEST_F(Uppackningar, AFileThatIsNoArchiveUnpacksNothing)
{
    skriv_fil(datafil("prog.exe"), "MZ detta är inget arkiv");
    const Uppackning u = packa_upp(datafil("prog.exe"), mal(), alla);
    EXPECT_EQ(u.utfall, Uppackning::Utfall::EjArkiv);
    EXPECT_FALSE(u.arkiv);
    EXPECT_TRUE(u.skrivna.isEmpty());
    EXPECT_EQ(packa_upp(datafil("saknas.zip"), mal(), alla).utfall, Uppackning::Utfall::EjArkiv);
    EXPECT_TRUE(innehall(mal()).isEmpty());
}

// Only what the filter accepts leaves the fresh folder; the rest is named and nothing of it stays.
TEST_F(Uppackningar, OnlyAcceptedEntriesReplaceFilesOfTheFolder)
{
    skriv_fil(datafil("faktura.mdb"), "ordrar");
    skriv_fil(datafil("Ror01.dat"), "gammal");
    skriv_fil(datafil("blandat.zip"),
              zip({{"faktura.mdb", "tomt"}, {"ROR01.DAT", "ny"}, {"pris.cfg", "x"}, {"rkod.dat", "k"}}));

    const Uppackning u = packa_upp(datafil("blandat.zip"), mal(),
                                   [this](const QString& namn) { return ar_prislistefil(datamapp(), namn); });

    EXPECT_EQ(u.utfall, Uppackning::Utfall::Klart);
    EXPECT_EQ(u.skrivna, (QStringList{"ROR01.DAT", "rkod.dat"}));
    EXPECT_EQ(u.utelamnade, (QStringList{"faktura.mdb", "pris.cfg"}));
    EXPECT_EQ(las_fil(datafil("faktura.mdb")), QByteArray("ordrar"));
    // The file of that name in another letter case is the one replaced.
    EXPECT_EQ(las_fil(datafil("Ror01.dat")), QByteArray("ny"));
    EXPECT_EQ(innehall(mal()), (QStringList{"faktura.mdb", "rkod.dat", "Ror01.dat"}));
}

// Entries that together unpack past the limit are refused, whether the first or a later one passes it, and
// nothing of the archive stays, not even the entries before.
TEST_F(Uppackningar, AnArchiveThatUnpacksPastTheLimitLeavesNothing)
{
    const QByteArray kilo(1000, 'x');
    skriv_fil(datafil("stor.zip"), zip({{"Ror01.dat", kilo}, {"Ror02.dat", kilo}, {"Ror03.dat", kilo}}));
    skriv_fil(datafil("Ror01.dat"), "gammal");

    for (const qint64 grans : {qint64(2999), qint64(500)}) {
        const Uppackning u = packa_upp(datafil("stor.zip"), mal(), alla, grans);
        EXPECT_EQ(u.utfall, Uppackning::Utfall::ForStort) << grans;
        EXPECT_TRUE(u.skrivna.isEmpty());
        EXPECT_EQ(las_fil(datafil("Ror01.dat")), QByteArray("gammal"));
        EXPECT_EQ(innehall(mal()), QStringList{"Ror01.dat"}) << grans;
    }
    EXPECT_EQ(packa_upp(datafil("stor.zip"), mal(), alla, 3000).utfall, Uppackning::Utfall::Klart);
    EXPECT_EQ(storsta_uppackning, qint64(2) * 1024 * 1024 * 1024);
}

// The unpack folders in the folder.
QStringList uppackningsmappar(const QString& mapp)
{
    QStringList namn =
        QDir(mapp).entryList({".uppackning-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    namn.sort();
    return namn;
}

// An import in a child process that has unpacked every entry of the archive and then, before anything is
// put in place, is killed (`dod`) or waits until it is killed. Gives the child's id once it is there.
pid_t uppackning_i_barn(const QString& arkiv, const QString& mapp, bool dod)
{
    int ror[2];
    if (::pipe(ror) != 0)
        return -1;
    const pid_t barn = ::fork();
    if (barn == 0) {
        ::close(ror[0]);
        packa_upp(arkiv, mapp, [&](const QString&) {
            if (dod)
                ::kill(::getpid(), SIGKILL);
            (void)::write(ror[1], "x", 1);
            for (;;)
                ::pause();
            return true;
        });
        ::_exit(1);
    }
    ::close(ror[1]);
    char c = 0;
    if (barn > 0 && !dod && ::read(ror[0], &c, 1) != 1) {
        ::kill(barn, SIGKILL);
        ::waitpid(barn, nullptr, 0);
        ::close(ror[0]);
        return -1;
    }
    ::close(ror[0]);
    return barn;
}

bool dodad(pid_t barn)
{
    int status = 0;
    return ::waitpid(barn, &status, 0) == barn && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Kills the child when the test ends before it does so itself.
struct Barnvakt {
    pid_t barn;
    ~Barnvakt()
    {
        if (barn > 0 && ::kill(barn, SIGKILL) == 0)
            ::waitpid(barn, nullptr, 0);
    }
};

// A killed import leaves its folder with every entry it unpacked; the next one removes it, but not the
// folder of an import that still runs (here or on another machine), nor a folder made a moment ago that
// has no lock file yet.
TEST_F(Uppackningar, FoldersLeftByKilledImportsAreRemovedByTheNext)
{
    skriv_fil(datafil("ror.zip"), zip({{"Ror01.dat", QByteArray(100000, 'R')}, {"rkod.dat", "1000VVS\r\n"}}));

    // An import that still runs, then one killed, whose own start leaves the first one's folder alone.
    const pid_t levande = uppackning_i_barn(datafil("ror.zip"), mal(), false);
    ASSERT_GT(levande, 0);
    Barnvakt vakt{levande};
    const QStringList pagar = uppackningsmappar(mal());
    ASSERT_EQ(pagar.size(), 1);
    const pid_t dod = uppackning_i_barn(datafil("ror.zip"), mal(), true);
    ASSERT_GT(dod, 0);
    ASSERT_TRUE(dodad(dod));
    QStringList kvar = uppackningsmappar(mal());
    ASSERT_EQ(kvar.size(), 2);
    kvar.removeOne(pagar[0]);
    EXPECT_TRUE(QFile::exists(datafil(kvar[0] + "/Ror01.dat")));

    // Folders without a lock file: one just made by an import on another machine, one left long ago.
    QDir().mkpath(datafil(".uppackning-nyss"));
    QDir().mkpath(datafil(".uppackning-forr"));
    const timespec forr[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(datafil(".uppackning-forr")).constData(), forr, 0), 0);

    const Uppackning u = packa_upp(datafil("ror.zip"), mal(), alla);
    EXPECT_EQ(u.utfall, Uppackning::Utfall::Klart);
    EXPECT_EQ(las_fil(datafil("Ror01.dat")), QByteArray(100000, 'R'));
    QStringList vantade{".uppackning-nyss", pagar[0]};
    vantade.sort();
    EXPECT_EQ(uppackningsmappar(mal()), vantade);

    ::kill(levande, SIGKILL);
    ASSERT_TRUE(dodad(levande));
    vakt.barn = 0;
    stada_uppackningar(mal());
    EXPECT_EQ(uppackningsmappar(mal()), QStringList{".uppackning-nyss"});
}

} // namespace
