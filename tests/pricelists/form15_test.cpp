// The import window: what opening it does to filnamn.cfg, what an import of each kind of file copies,
// unpacks and shows, the background click, leaving with and without a pending indexing, and the gauge.

#include "pricelists/form15.h"

#include "pricelists/form3.h"
#include "pricelists/prisinstallningar.h"

#include "app/forms.h"
#include "pricelists/prislisteimport.h"
#include "datastore/datamapp.h"
#include "pricelists/syntetiska_prislistor.h"
#include "support/installation.h"
#include "support/oforanderlig.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <cctype>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pricelists;

namespace
{

// The message expected before the names window opens after an archive import.
const QString konfig = QStringLiteral(
    "Konfigurationen för namnen på Prislistor kommer nu att visas. Skriv in det rätta namnet på prislistan i "
    "färdigt format samt vilken leverantör det hör till.");
// The message expected first when a self-extracting file is unpacked, and from the background
// click.
const QString starta = QStringLiteral("Starta uppackning nu");

// Builds a zip archive in memory with libarchive: it writes into a fixed 64 KiB buffer, sets
// `anvant` to the bytes used, and the result is cut to that length.
QByteArray zip_av(const std::vector<std::pair<QByteArray, QByteArray>>& poster)
{
    std::vector<char> buffer(1 << 16);
    size_t anvant = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &anvant);
    for (const auto& [namn, data] : poster) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, namn.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, data.size());
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), size_t(data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(buffer.data(), qsizetype(anvant));
}

QByteArray zip_med(const QByteArray& namn, const QByteArray& data)
{
    return zip_av({{namn, data}});
}

// A zip archive whose one stored entry says it unpacks to 2 GiB and one byte; the bytes behind it are few.
QByteArray zip_over_tva_gigabyte(const QByteArray& namn)
{
    auto tal = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xFF);
        return b;
    };
    // 0x80000001 is 2^31 + 1, one byte more than 2 GiB.
    const quint32 storlek = 0x80000001u;
    // The archive is just a local header followed by 4096 filler bytes, with no central directory;
    // both size fields carry `storlek`, so a reader that trusts the header sees 2 GiB + 1 bytes
    // before any data is read.
    return "PK\x03\x04" + tal(20, 2) + tal(0, 2) + tal(0, 2) + tal(0, 2) + tal(0x21, 2) + tal(0, 4) +
           tal(storlek, 4) + tal(storlek, 4) + tal(quint32(namn.size()), 2) + tal(0, 2) + namn +
           QByteArray(4096, 'R');
}

// Computes the zip CRC-32 of `antal` zero bytes; with a zero input byte each step reduces to a
// table lookup on the low byte of `crc`, with no data needed.
quint32 crc32_av_nollor(qint64 antal)
{
    quint32 tabell[256];
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tabell[i] = c;
    }
    quint32 crc = 0xFFFFFFFFu;
    // Runs one step per byte, so for the 128 MiB used below this is about 134 million lookups.
    for (qint64 i = 0; i < antal; ++i)
        crc = tabell[crc & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A zip archive at `sokvag` of one stored entry of `storlek` zero bytes, written as a hole: the archive is
// that large while it takes almost no room on the disk.
bool skriv_gles_zip(const QString& sokvag, const QByteArray& namn, qint64 storlek)
{
    auto tal = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xFF);
        return b;
    };
    // The CRC must match the zeros the hole reads back as, or an unpacker that checks it would
    // reject the entry.
    const quint32 crc = crc32_av_nollor(storlek);
    const QByteArray gemensamt = tal(20, 2) + tal(0, 2) + tal(0, 2) + tal(0, 2) + tal(0x21, 2) + tal(crc, 4) +
                                 tal(quint32(storlek), 4) + tal(quint32(storlek), 4) +
                                 tal(quint32(namn.size()), 2) + tal(0, 2);
    const QByteArray lokal = "PK\x03\x04" + gemensamt + namn;
    const QByteArray central = "PK\x01\x02" + tal(20, 2) + gemensamt + tal(0, 2) + tal(0, 2) + tal(0, 2) +
                               tal(0, 4) + tal(0, 4) + namn;
    // The central directory starts right after the local header and the `storlek` data bytes.
    const qint64 centralt = lokal.size() + storlek;
    // The end record gives one entry on this disk and one in total, then the central directory's
    // size and its offset.
    const QByteArray slut = "PK\x05\x06" + tal(0, 2) + tal(0, 2) + tal(1, 2) + tal(1, 2) +
                            tal(quint32(central.size()), 4) + tal(quint32(centralt), 4) + tal(0, 2);
    QFile f(sokvag);
    // Seeking past the end and writing leaves the data bytes unwritten, so they read as zeros; the
    // file has its full size while the disk holds only the headers.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(lokal) == lokal.size() &&
           f.seek(centralt) && f.write(central + slut) == central.size() + slut.size();
}

// The address space the process has taken, in bytes.
qint64 adressrymd()
{
    // VmSize in /proc/self/status is in kB, so a line like "VmSize:  123456 kB" gives 123456 *
    // 1024; -1 means the value could not be read.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& rad : status.readAll().split('\n'))
        if (rad.startsWith("VmSize:"))
            return rad.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The names in the data folder that an unpacking could leave behind.
QStringList uppackningsmappar(const QString& mapp)
{
    // QStringList::filter keeps the names that contain "uppackning", case-sensitively, hidden ones
    // included.
    return QDir(mapp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("uppackning");
}

class Importfonster : public testsupport::Installation
{
protected:
    // Saves the working folder, because an import changes it to the data folder, as the
    // parameterised test checks.
    Importfonster() : arbetsmapp_(QDir::currentPath())
    {
        // Points the datastore at the installation's data folder; `kalla_` is a separate temporary
        // folder that stands for where the user imports from.
        datastore::satt_datamapp(datamapp());
        kalla_ = inkommande_.path();
    }
    ~Importfonster() override
    {
        // Closes every form before the working folder is put back, so no window outlives its test.
        forms().stang_alla();
        QDir::setCurrent(arbetsmapp_);
    }

    Form15& f15() { return forms().form15(); }

    // Puts a file in the folder the user imports from and picks it in the window.
    void valj(const QString& namn, const QByteArray& bytes, const QString& mapp = {})
    {
        // Without `mapp` the file goes into `kalla_`; giving the data folder picks a file that is
        // already in place.
        const QString dar = mapp.isEmpty() ? kalla_ : mapp;
        skriv_fil(dar + "/" + namn, bytes);
        ASSERT_TRUE(f15().Dir1->satt_path(dar));
        f15().File1->satt_path(f15().Dir1->path()); // the folder may be the one shown already
        // The file must be written before it is picked, so it shows in the file list.
        ASSERT_TRUE(f15().File1->valj_fil(namn)) << namn.toStdString();
    }

    QString kalla_;

private:
    QString arbetsmapp_;
    QTemporaryDir inkommande_;
};

TEST_F(Importfonster, OpeningSetsThreeNamesAndKeepsTheAgreementFile)
{
    Filnamnspost post;
    post.satt_falt(1, "gammal.dat");
    post.satt_falt(2, "gammal.txt");
    post.satt_falt(3, "avtal.txt");
    post.satt_falt(4, "gammal2.txt");
    QByteArray bytes = post.bytes();
    // The four fields above fill the first 48 bytes in 12-byte fields, as the expected content
    // below shows; these five bytes sit beyond them and must survive the opening.
    bytes.replace(48, 5, "FEMTE");
    skriv_fil(datafil("filnamn.cfg"), bytes);

    EXPECT_TRUE(pricelists::visa_prislisteimport());
    EXPECT_TRUE(f15().isVisible());
    EXPECT_EQ(f15().windowTitle(), QStringLiteral("Import av Prislistor"));
    EXPECT_EQ(f15().File1->pattern(), QStringLiteral("*.exe; *.zip;*.txt"));
    EXPECT_FALSE(f15().Check1->isChecked());
    EXPECT_FALSE(f15().Command3->isVisible());

    const QByteArray nu = las_fil(datafil("filnamn.cfg"));
    // Fields 1, 2 and 4 are set to their defaults, field 3 keeps avtal.txt padded with spaces to
    // 12 bytes, and the fifth field's bytes stay; 48 + 5 + 7 makes 60 bytes.
    EXPECT_EQ(nu, QByteArray("Ekmarkgr.datDahlpris.txtavtal.txt   Ahlsell2.TXTFEMTE") + QByteArray(7, '\0'));

    // Leaving without an import runs no indexing and says nothing.
    f15().Command2_Click();
    // Leaving closes the import window; with no import done nothing is indexed and no rorpris.idx
    // appears.
    EXPECT_FALSE(forms().form15_finns());
    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_FALSE(QFile::exists(datafil("rorpris.idx")));
}

TEST_F(Importfonster, AMissingNamesFileIsCreatedWithTheDefaults)
{
    f15();
    // A new file holds the three defaults with an empty third field, each padded to 12 bytes: 60
    // bytes in all.
    EXPECT_EQ(las_fil(datafil("filnamn.cfg")), QByteArray("Ekmarkgr.datDahlpris.txt") + QByteArray(12, '\0') +
                                                   "Ahlsell2.TXT" + QByteArray(12, '\0'));
}

struct Importfall {
    const char* namn;
    QByteArray innehall;
    QStringList meddelanden;
    // The unpacked file is expected to hold the entry's bytes "PRISER\r\n".
    const char* uppackad; // a file the import unpacks into the data folder, or nullptr
    bool label1;
};

// Lets gtest name a failing case by its file name instead of dumping the byte content.
void PrintTo(const Importfall& f, std::ostream* os)
{
    *os << f.namn;
}

class Importer : public Importfonster, public ::testing::WithParamInterface<Importfall>
{
};

TEST_P(Importer, CopiesUnpacksTellsAndShowsTheNamesWindow)
{
    const Importfall& f = GetParam();
    valj(QString::fromLatin1(f.namn), f.innehall);
    // After a file is picked, the pattern also takes .dat files, unlike the one checked after
    // visa_prislisteimport.
    EXPECT_EQ(f15().File1->pattern(), QStringLiteral("*.exe;*.zip;*.txt;*.dat"));

    f15().File1_DblClick();

    // The messages are compared whole and in order, so an extra or a missing message fails the
    // case.
    EXPECT_EQ(dialoger().texter(), f.meddelanden);
    EXPECT_EQ(las_fil(datafil(QString::fromLatin1(f.namn))), f.innehall) << "copied into the data folder";
    if (f.uppackad)
        EXPECT_EQ(las_fil(datafil(QString::fromLatin1(f.uppackad))), QByteArray("PRISER\r\n"));
    // Label1 is expected to show only for the ror01.dat case among these; a ror02.dat file picked
    // in the data folder shows it too.
    EXPECT_EQ(f15().Label1->isVisibleTo(&f15()), f.label1);
    EXPECT_TRUE(f15().Check1->isChecked());
    ASSERT_TRUE(forms().form3_finns());
    EXPECT_TRUE(forms().form3().isVisible());
    EXPECT_TRUE(skal().program().isEmpty()) << "no program that came with a price list is started";
    // The import leaves the data folder as the working folder, compared as a canonical path.
    EXPECT_EQ(QDir::currentPath(), QDir(datamapp()).canonicalPath());
}

// ror01.dat and rkod.dat import without a message, Dahlpris.txt names itself in its message, a zip
// shows `konfig`, and a file starting with "MZ" with a zip behind it is unpacked with `starta`
// before `konfig`.
INSTANTIATE_TEST_SUITE_P(
    Filtyper, Importer,
    ::testing::Values(
        Importfall{"ror01.dat", "R\r\n", {}, nullptr, true},
        Importfall{"rkod.dat", "1000VVS\r\n", {}, nullptr, false},
        Importfall{
            "Dahlpris.txt",
            "D\r\n",
            {"Konfigurationen för namnen på Prislistor kommer nu att visas. Skriv in Dahlpris.txt  samt "
             "vilken leverantör det hör till."},
            nullptr,
            false},
        Importfall{"ahlsell.zip", zip_med("Ahlsell2.TXT", "PRISER\r\n"), {konfig}, "Ahlsell2.TXT", false},
        Importfall{"EKMARK.EXE",
                   "MZ" + QByteArray(1000, '\x90') + zip_med("Ekmarkgr.dat", "PRISER\r\n"),
                   {starta, konfig},
                   "Ekmarkgr.dat",
                   false}),
    [](const auto& info) {
        // Every character that is not a letter or digit becomes '_', so "ror01.dat" is named
        // ror01_dat.
        std::string namn;
        for (const char* c = info.param.namn; *c; ++c)
            namn += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return namn;
    });

TEST_F(Importfonster, AnImportReplacesTheOldCopyButAFileInTheDataFolderStaysAsItIs)
{
    // An older copy in the data folder is replaced by the file picked from `kalla_`.
    skriv_fil(datafil("Dahlpris.txt"), "gammal\r\n");
    valj("Dahlpris.txt", "ny\r\n");
    f15().File1_DblClick();
    EXPECT_EQ(las_fil(datafil("Dahlpris.txt")), QByteArray("ny\r\n"));

    // Unloads the names window the first import opened and clears the messages, so the second
    // import is checked on its own.
    forms().ladda_ur(&forms().form3());
    dialoger().rensa();
    // Picking the file in the data folder itself means source and target are the same file, and
    // its content must not be lost.
    valj("ror02.dat", "i datamappen\r\n", datamapp());
    f15().File1_DblClick();
    EXPECT_EQ(las_fil(datafil("ror02.dat")), QByteArray("i datamappen\r\n"));
    EXPECT_TRUE(f15().Label1->isVisibleTo(&f15()));
}

TEST_F(Importfonster, LeavingAfterAnImportIndexesFirst)
{
    skriv_fil(datafil("rkod.dat"), "1234VVS\r\n");
    // A header line followed by 20 synthetic articles in the R price list format.
    std::vector<QByteArray> rader{" R-PRISLISTAN"};
    for (const auto& a : testsupport::syntetiska_artiklar(20, "R"))
        rader.push_back(rpris_rad(a));
    valj("ror01.dat", testsupport::som_fil(rader));
    f15().File1_DblClick();
    // The import itself indexes nothing and says nothing; the indexing waits for the window to be
    // left.
    ASSERT_TRUE(dialoger().texter().isEmpty());

    f15().Command2_Click();

    EXPECT_EQ(
        dialoger().texter(),
        QStringList{"Progammet känner av att du importerat en prislista utan att indexera. Detta påverkar "
                    "programmets funktion. Därav så startas en indexering nu!"});
    // The index must equal what indexera_ror makes from the same bytes, with the file named
    // Ror01.dat under the data folder.
    EXPECT_EQ(las_fil(datafil("rorpris.idx")),
              indexera_ror(testsupport::som_fil(rader), 1, datamapp() + "\\Ror01.dat").poster);
    // rkod.dat was written starting with 1234, and a file named data/1234 is expected to be
    // written with content.
    EXPECT_FALSE(las_fil(datafil("data/1234")).isEmpty());
    EXPECT_FALSE(forms().form15_finns());
}

TEST_F(Importfonster, IndexingShowsItsProgressAndClearsThePendingFlag)
{
    std::vector<QByteArray> rader;
    for (const auto& a : testsupport::syntetiska_artiklar(400, "D"))
        rader.push_back(dahl_rad(a));
    skriv_fil(datafil("Dahlpris.txt"), testsupport::som_fil(rader));
    f15().Check1->setChecked(true);

    f15().Command1_Click();

    EXPECT_FALSE(f15().Check1->isChecked());
    // The label reports 401 articles for the 400 rows written here, and 100% when done.
    EXPECT_EQ(f15().Label4->text(), "Processar nu :" + datamapp() + "\\Dahlpris.txt 401 Artiklar 100% Klart");
    // The gauge is drawn without its ends, so a finished run shows 99%, as
    // procentstapel_varde(1.0, false) gives in the gauge test.
    EXPECT_EQ(f15().Picture1->text, QStringLiteral("99%"));
    EXPECT_TRUE(f15().Command1->isEnabled());
    EXPECT_TRUE(QFile::exists(datafil("pdsvfp6.idx")));
    f15().Command2_Click();
    // Command1 cleared Check1, so leaving does not index again.
    EXPECT_TRUE(dialoger().texter().isEmpty()) << "the indexing has run: nothing is pending";
}

TEST_F(Importfonster, TheBackgroundClickUnpacksIntoTempOnly)
{
    valj("test.zip", zip_med("ut.txt", "PRISER\r\n"));

    f15().Form_Click();

    // The background click unpacks into temp, copies the archive there as well, and leaves the
    // data folder without it.
    EXPECT_EQ(las_fil(datafil("temp/ut.txt")), QByteArray("PRISER\r\n"));
    EXPECT_TRUE(QFile::exists(datafil("temp/test.zip")));
    EXPECT_FALSE(QFile::exists(datafil("test.zip")));
    // utskrivet() lists the archive that was handled.
    EXPECT_EQ(f15().utskrivet(), QStringList{"test.zip"});
    EXPECT_EQ(dialoger().texter(), QStringList{starta});
    // No import is recorded and no names window opens, so leaving would not index.
    EXPECT_FALSE(f15().Check1->isChecked());
    EXPECT_FALSE(forms().form3_finns());
}

// An archive that carries files named like the program's own replaces none of them: only the price lists
// come into the data folder, and the user is told what was left out.
TEST_F(Importfonster, AnArchiveBringsInOnlyItsPriceListsAndNamesTheRest)
{
    skriv_fil(datafil("faktura.mdb"), "ORDRAR");
    skriv_fil(datafil("pris.cfg"), "1,25\r\n");
    // The archive holds two files named like files already in the data folder and one price list.
    valj("hotfull.zip", zip_av({{"faktura.mdb", "TOM"}, {"Ror01.dat", "R\r\n"}, {"pris.cfg", "9"}}));

    f15().File1_DblClick();

    EXPECT_EQ(
        dialoger().texter(),
        (QStringList{"Dessa filer i arkivet är inga prislistor och har inte kopierats: faktura.mdb, pris.cfg",
                     konfig}));
    // The program's own files keep their bytes; only Ror01.dat comes in.
    EXPECT_EQ(las_fil(datafil("faktura.mdb")), QByteArray("ORDRAR"));
    EXPECT_EQ(las_fil(datafil("pris.cfg")), QByteArray("1,25\r\n"));
    EXPECT_EQ(las_fil(datafil("Ror01.dat")), QByteArray("R\r\n"));
    // No unpacking folder is left behind in the data folder.
    EXPECT_TRUE(uppackningsmappar(datamapp()).isEmpty());
    EXPECT_TRUE(forms().form3_finns());
}

TEST_F(Importfonster, AnArchiveOfMoreThanTwoGigabytesIsRefusedAndLeavesNothing)
{
    skriv_fil(datafil("Ror01.dat"), "gammal");
    valj("stor.zip", zip_over_tva_gigabyte("Ror01.dat"));

    f15().File1_DblClick();

    EXPECT_EQ(
        dialoger().texter(),
        QStringList{
            "Arkivet stor.zip packas upp till mer än 2 GB och importeras inte. Ingen fil har packats upp."});
    // The refusal comes before anything is unpacked, so the existing Ror01.dat keeps its old
    // bytes.
    EXPECT_EQ(las_fil(datafil("Ror01.dat")), QByteArray("gammal"));
    EXPECT_TRUE(uppackningsmappar(datamapp()).isEmpty());
    // No names window opens after a refused archive.
    EXPECT_FALSE(forms().form3_finns());
}

// An archive larger than the memory the import may take is copied and unpacked block by block.
TEST_F(Importfonster, AnArchiveLargerThanTheMemoryAtHandIsImported)
{
    // 128 MiB, twice the 64 MiB headroom the child process gets below.
    constexpr qint64 storlek = qint64(128) << 20;
    // Creates and picks an empty file first, so it is listed; the sparse archive then overwrites
    // it in place.
    valj("stor.zip", {});
    ASSERT_TRUE(skriv_gles_zip(kalla_ + "/stor.zip", "Ror01.dat", storlek));
    // The address-space limit is set in a child process only, so the test process keeps its own
    // limit.
    const pid_t barn = ::fork();
    ASSERT_GE(barn, 0);
    if (barn == 0) {
        // Room for the import's own work, but not for the archive.
        const rlimit grans{rlim_t(adressrymd() + (qint64(64) << 20)), RLIM_INFINITY};
        // Exit code 3 means the limit could not be set up, 2 that the sizes were wrong, and 0
        // success; _exit leaves without running the parent's exit handlers in the child.
        if (adressrymd() < 0 || ::setrlimit(RLIMIT_AS, &grans) != 0)
            ::_exit(3);
        f15().File1_DblClick();
        // The unpacked file must have the full size, and the archive copy must match the source
        // size.
        const bool inne = QFileInfo(datafil("Ror01.dat")).size() == storlek &&
                          QFileInfo(datafil("stor.zip")).size() == QFileInfo(kalla_ + "/stor.zip").size();
        ::_exit(inne ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(barn, &status, 0), barn);
    // A crash from running out of memory shows up as a signal instead of an exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                              : "signal " + std::to_string(WTERMSIG(status)));
}

TEST_F(Importfonster, AMissingFileAnUnreadableArchiveAndAFailedCopyAreTold)
{
    valj("borta.zip", zip_med("Ror01.dat", "R\r\n"));
    // The file is removed after it was picked, so the window still offers it when the import
    // starts.
    QFile::remove(kalla_ + "/borta.zip");
    f15().File1_DblClick();
    ASSERT_EQ(dialoger().texter().size(), 1);
    EXPECT_TRUE(dialoger().texter()[0].startsWith("Filen "));
    EXPECT_TRUE(dialoger().texter()[0].endsWith("borta.zip finns inte."));
    // A missing file records no import, so Check1 stays clear.
    EXPECT_FALSE(f15().Check1->isChecked());

    dialoger().rensa();
    // The bytes start like a zip archive but are not one, so the reader fails and nothing is
    // unpacked.
    valj("trasig.zip", "PK\x03\x04 detta är inget arkiv");
    f15().File1_DblClick();
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Arkivet trasig.zip kan inte läsas. Ingen prislista har packats upp."});

    dialoger().rensa();
    valj("Dahlpris.txt", "D\r\n");
    {
        // While `last` is in scope the copy into the data folder is expected to fail; satt() must
        // report that it took hold, or the check below would mean nothing.
        const testsupport::Oforanderlig last(datamapp());
        ASSERT_TRUE(last.satt());
        f15().File1_DblClick();
    }
    EXPECT_EQ(dialoger().texter(), QStringList{"Filen Dahlpris.txt kunde inte kopieras till datamappen."});
    // A failed copy leaves no partial file and opens no names window.
    EXPECT_FALSE(QFile::exists(datafil("Dahlpris.txt")));
    EXPECT_FALSE(forms().form3_finns());
}

TEST_F(Importfonster, DuringAnIndexingEveryControlRestsAndTheWindowStaysOpen)
{
    std::vector<QByteArray> rader;
    for (const auto& a : testsupport::syntetiska_artiklar(50, "D"))
        rader.push_back(dahl_rad(a));
    skriv_fil(datafil("Dahlpris.txt"), testsupport::som_fil(rader));
    f15().show();

    bool sett = false;
    QStringList aktiva;
    bool stangdes = true;
    // A zero-delay timer runs only if the indexing processes events; it then notes every visible,
    // enabled button, list and combo box and tries to close the window.
    QTimer::singleShot(0, &f15(), [&] {
        sett = true;
        for (QWidget* w : f15().findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w) ||
                 qobject_cast<QComboBox*>(w)) &&
                w->isEnabled() && w->isVisibleTo(&f15()))
                aktiva << w->objectName();
        // close() must refuse while the indexing runs.
        stangdes = f15().close();
    });
    f15().Command1_Click();

    ASSERT_TRUE(sett) << "the indexing let events run";
    EXPECT_TRUE(aktiva.isEmpty()) << aktiva.join(", ").toStdString();
    EXPECT_FALSE(stangdes);
    EXPECT_TRUE(f15().isVisible());
    // After the indexing, the controls work again and the window can be closed.
    EXPECT_TRUE(f15().Command1->isEnabled());
    EXPECT_TRUE(f15().File1->isEnabled());
    EXPECT_TRUE(f15().close());
}

TEST(Procentstapel, NearestWholePercentWithoutItsEnds)
{
    const struct {
        double andel;
        bool granser;
        int procent;
    } fall[] = {{0.0, false, 1},  {0.0, true, 0},     {1.0, false, 99},   {1.0, true, 100}, {0.005, false, 1},
                {0.015, true, 2}, {0.494, false, 49}, {0.125, false, 13}, {0.37, false, 37}};
    // Without ends the value stays within 1..99, so 0.0 gives 1 and 1.0 gives 99; otherwise it is
    // the nearest whole percent, so 0.125 gives 13 and 0.015 with ends gives 2.
    for (const auto& f : fall)
        EXPECT_EQ(procentstapel_varde(f.andel, f.granser), f.procent) << f.andel << " " << f.granser;
}

TEST(Procentstapel, TheBarInvertsWhatItCovers)
{
    pricelists::Procentstapel ruta;
    ruta.resize(260, 22);
    rita_procentstapel(&ruta, 0.5);
    EXPECT_EQ(ruta.text, QStringLiteral("50%"));
    // The bar is navy and grows from the left; at 0.5, pixel (2, 2) lies under it and (w - 3, 2)
    // beside it.
    const QColor bla(0, 0, 128);
    const int w = ruta.bild.width();
    const int h = ruta.bild.height();
    EXPECT_EQ(ruta.bild.pixelColor(2, 2), bla);
    EXPECT_EQ(ruta.bild.pixelColor(w - 3, 2), QColor(Qt::white));
    // The text straddles the bar's end: under the bar it turns light, beside it it stays dark on white.
    bool ljust_under_stapeln = false;
    bool morkt_bredvid = false;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const QColor c = ruta.bild.pixelColor(x, y);
            // In the left half any pixel that is not navy is light text under the bar; in the
            // right half any pixel that is not white is dark text beside it.
            if (x < w / 2)
                ljust_under_stapeln |= c != bla;
            else
                morkt_bredvid |= c != QColor(Qt::white);
        }
    EXPECT_TRUE(ljust_under_stapeln);
    EXPECT_TRUE(morkt_bredvid);

    // At 0.0 the text still reads 1%, and the pixels sampled every 7 px along row 10 are expected
    // to be white.
    rita_procentstapel(&ruta, 0.0);
    EXPECT_EQ(ruta.text, QStringLiteral("1%"));
    for (int x = 0; x < w; x += 7)
        EXPECT_EQ(ruta.bild.pixelColor(x, 10), QColor(Qt::white)) << x;
}

} // namespace
