#include "pricelists/uppackning.h"

#include "pricelists/prisfil.h"
#include "pricelists/prisinstallningar.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

namespace pricelists
{

namespace
{

struct Stang {
    void operator()(archive* a) const { archive_read_free(a); }
};

QString postnamn(archive_entry* post)
{
    const char* namn = archive_entry_pathname(post);
    if (!namn)
        return {};
    const QByteArray bytes(namn);
    // Names from DOS archives are ASCII in practice; anything else is taken byte for byte.
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.toUtf8() == bytes ? utf8 : QString::fromLatin1(bytes);
}

const QString mappmonster = QStringLiteral(".uppackning-");
const QString upptagen = QStringLiteral(".upptagen");
// A folder whose lock file is missing is taken as left behind only when it is older than this: an import
// makes the lock file at once after the folder.
constexpr qint64 foralder_utan_las_s = 600;

// Takes the lock that tells other imports the folder is in use; -1 when it cannot be had. The lock is an
// open-file lock, so that no other descriptor of this process can drop it, and is held until the
// descriptor is closed (or the process ends, however it ends).
int las_mapp(const QString& mapp, bool skapa)
{
    const QByteArray fil = QFile::encodeName(mapp + QLatin1Char('/') + upptagen);
    const int fd = ::open(fil.constData(), O_RDWR | O_CLOEXEC | (skapa ? O_CREAT : 0), 0644);
    if (fd < 0)
        return -1;
    struct flock las = {};
    las.l_type = F_WRLCK;
    las.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &las) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Mapplas {
    int fd = -1;
    ~Mapplas()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool gammal_mapp(const QString& mapp)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(mapp).constData(), &st) == 0 &&
           std::time(nullptr) - st.st_mtim.tv_sec > foralder_utan_las_s;
}

enum class Postutfall { Klar, Skadad, ForStor, Skrivfel };

// Streams the entry's data into the file, block by block, adding to the archive's running total.
Postutfall skriv_post(archive* a, const QString& sokvag, qint64& totalt, qint64 grans)
{
    QFile fil(sokvag);
    if (!fil.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPricelists) << "Unpacked file could not be made:" << sokvag << fil.errorString();
        return Postutfall::Skrivfel;
    }
    const void* block = nullptr;
    size_t storlek = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int r = archive_read_data_block(a, &block, &storlek, &offset);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN || offset < 0)
            return Postutfall::Skadad;
        // A sparse gap counts as the bytes it writes.
        const qint64 slut = qint64(offset) + qint64(storlek);
        const qint64 tillagg = slut - std::min(fil.size(), slut);
        if (totalt > grans - tillagg)
            return Postutfall::ForStor;
        totalt += tillagg;
        if (fil.size() < offset && !fil.resize(offset))
            return Postutfall::Skrivfel;
        if (!fil.seek(offset) ||
            fil.write(static_cast<const char*>(block), qint64(storlek)) != qint64(storlek)) {
            qCWarning(lcPricelists) << "Unpacked file could not be written:" << sokvag << fil.errorString();
            return Postutfall::Skrivfel;
        }
    }
    if (!fil.flush()) {
        qCWarning(lcPricelists) << "Unpacked file could not be written:" << sokvag << fil.errorString();
        return Postutfall::Skrivfel;
    }
    return Postutfall::Klar;
}

} // namespace

Uppackning packa_upp(const QString& arkiv, const QString& malmapp,
                     const std::function<bool(const QString& namn)>& tas_med, qint64 grans)
{
    Uppackning resultat;
    std::unique_ptr<archive, Stang> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray fil = QFile::encodeName(platform::los_sokvag(arkiv));
    if (fil.isEmpty() || archive_read_open_filename(a.get(), fil.constData(), 64 * 1024) != ARCHIVE_OK) {
        qCInfo(lcPricelists) << "Not an archive that can be read:" << arkiv;
        return resultat;
    }

    const QString mal = platform::los_sokvag(malmapp);
    stada_uppackningar(mal);
    // Declared before the folder, so the lock is let go only once the folder is gone.
    Mapplas las;
    QTemporaryDir uppackat(mal + QLatin1Char('/') + mappmonster + QStringLiteral("XXXXXX"));
    if (uppackat.isValid())
        las.fd = las_mapp(uppackat.path(), true);
    if (!uppackat.isValid() || las.fd < 0) {
        qCWarning(lcPricelists) << "No folder to unpack into in" << malmapp << uppackat.errorString();
        resultat.utfall = Uppackning::Utfall::Skrivfel;
        return resultat;
    }

    QStringList uppackade; // in archive order, each name once
    qint64 totalt = 0;
    archive_entry* post = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a.get(), &post);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN) {
            qCWarning(lcPricelists) << "Archive damaged:" << arkiv << archive_error_string(a.get());
            resultat.utfall = Uppackning::Utfall::EjArkiv;
            return resultat;
        }
        resultat.arkiv = true;
        const QString namn = postnamn(post);
        if (archive_entry_filetype(post) != AE_IFREG || !sakert_filnamn(namn) ||
            namn.contains(QLatin1String(".."))) {
            qCWarning(lcPricelists) << "Archive entry refused:" << namn;
            resultat.utelamnade << namn;
            continue;
        }
        // An entry that says it is larger than what is left is refused before it is read; one that says
        // less than it holds is stopped by the count of what it writes.
        if (archive_entry_size_is_set(post) && archive_entry_size(post) > grans - totalt) {
            qCWarning(lcPricelists) << "Archive unpacks past" << grans << "bytes:" << arkiv;
            resultat.utfall = Uppackning::Utfall::ForStort;
            return resultat;
        }
        switch (skriv_post(a.get(), uppackat.filePath(namn), totalt, grans)) {
        case Postutfall::Klar:
            break;
        case Postutfall::Skadad:
            qCWarning(lcPricelists) << "Archive entry could not be read:" << namn
                                    << archive_error_string(a.get());
            resultat.utfall = Uppackning::Utfall::EjArkiv;
            return resultat;
        case Postutfall::ForStor:
            qCWarning(lcPricelists) << "Archive unpacks past" << grans << "bytes:" << arkiv;
            resultat.utfall = Uppackning::Utfall::ForStort;
            return resultat;
        case Postutfall::Skrivfel:
            resultat.utfall = Uppackning::Utfall::Skrivfel;
            resultat.felaktig = namn;
            return resultat;
        }
        if (!uppackade.contains(namn))
            uppackade << namn;
    }

    for (const QString& namn : uppackade) {
        if (!tas_med || !tas_med(namn)) {
            qCInfo(lcPricelists) << "Archive entry left out:" << namn;
            resultat.utelamnade << namn;
            continue;
        }
        // The file of that name in any letter case is the one replaced, in one step.
        const QString dit = platform::sokvag(malmapp, namn);
        std::error_code fel;
        std::filesystem::rename(QFile::encodeName(uppackat.filePath(namn)).toStdString(),
                                QFile::encodeName(dit).toStdString(), fel);
        if (fel) {
            qCWarning(lcPricelists) << "Unpacked file could not be put in place:" << dit
                                    << QString::fromStdString(fel.message());
            resultat.utfall = Uppackning::Utfall::Skrivfel;
            resultat.felaktig = namn;
            return resultat;
        }
        resultat.skrivna << namn;
    }
    resultat.utfall = Uppackning::Utfall::Klart;
    return resultat;
}

void stada_uppackningar(const QString& mapp)
{
    const QString los = platform::los_sokvag(mapp);
    if (los.isEmpty())
        return;
    const QStringList namn = QDir(los).entryList({mappmonster + QLatin1Char('*')},
                                                 QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& n : namn) {
        const QString kvar = los + QLatin1Char('/') + n;
        Mapplas las;
        las.fd = las_mapp(kvar, false);
        const bool utan_las = las.fd < 0 && !QFile::exists(kvar + QLatin1Char('/') + upptagen);
        if (las.fd < 0 && !(utan_las && gammal_mapp(kvar)))
            continue; // in use
        if (QDir(kvar).removeRecursively())
            qCInfo(lcPricelists) << "Unpack folder of a killed import removed:" << kvar;
        else
            qCWarning(lcPricelists) << "Unpack folder of a killed import could not be removed:" << kvar;
    }
}

bool ar_prislistefil(const QString& datamapp, const QString& namn)
{
    static const char* const fasta[] = {
        "Ekmarkgr.dat", "Dahlpris.txt", "dahlrab.txt", "Ahlsell2.txt", "Ahlell2.txt",
        "ggpris.txt",   "Dahlkod.txt",  "Ror01.dat",   "Ror02.dat",    "Ror03.dat",
        "Ror04.dat",    "Ror05.dat",    "rkod.dat",    "rfab.dat",     "rkat.dat",
    };
    const QString sokt = namn.trimmed();
    if (sokt.isEmpty())
        return false;
    for (const char* f : fasta)
        if (sokt.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    if (const auto post = las_filnamn_cfg(datamapp)) {
        for (int nr = 1; nr <= 5; ++nr) {
            const auto f = nr == 3 ? post->avtalsfil() : post->filnamn(nr);
            if (f &&
                f->trimmed().compare(QLatin1String(Filnamnspost::ingen_avtalsfil), Qt::CaseInsensitive) !=
                    0 &&
                sokt.compare(f->trimmed(), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace pricelists
