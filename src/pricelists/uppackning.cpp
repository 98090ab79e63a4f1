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
    QTemporaryDir uppackat(mal + QStringLiteral("/.uppackning-XXXXXX"));
    if (!uppackat.isValid()) {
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
