#include "pricelists/uppackning.h"

#include "pricelists/prisfil.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QByteArray>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace pricelists
{

namespace
{

// A price list is a few megabytes; an entry claiming far more is a damaged or hostile archive.
constexpr qint64 storsta_post = qint64(1) << 30;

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

bool las_data(archive* a, QByteArray& ut)
{
    const void* block = nullptr;
    size_t storlek = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int r = archive_read_data_block(a, &block, &storlek, &offset);
        if (r == ARCHIVE_EOF)
            return true;
        if (r < ARCHIVE_WARN)
            return false;
        if (offset < 0 || offset + qint64(storlek) > storsta_post)
            return false;
        if (ut.size() < offset)
            ut.append(offset - ut.size(), '\0'); // a sparse gap
        ut.truncate(offset);
        ut.append(static_cast<const char*>(block), qsizetype(storlek));
    }
}

} // namespace

Uppackning packa_upp(const QString& arkiv, const QString& malmapp)
{
    Uppackning resultat;
    std::unique_ptr<archive, Stang> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray fil = QFile::encodeName(platform::los_sokvag(arkiv));
    if (fil.isEmpty() || archive_read_open_filename(a.get(), fil.constData(), 64 * 1024) != ARCHIVE_OK) {
        qCInfo(lcPricelists) << "Not an archive that can be read:" << arkiv;
        return resultat;
    }
    archive_entry* post = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a.get(), &post);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN) {
            qCWarning(lcPricelists) << "Archive damaged:" << arkiv << archive_error_string(a.get());
            break;
        }
        resultat.arkiv = true;
        const QString namn = postnamn(post);
        if (archive_entry_filetype(post) != AE_IFREG || !sakert_filnamn(namn) ||
            namn.contains(QLatin1String(".."))) {
            qCWarning(lcPricelists) << "Archive entry refused:" << namn;
            resultat.vagrade << namn;
            continue;
        }
        if (archive_entry_size_is_set(post) && archive_entry_size(post) > storsta_post) {
            qCWarning(lcPricelists) << "Archive entry too large:" << namn;
            resultat.vagrade << namn;
            continue;
        }
        QByteArray data;
        if (!las_data(a.get(), data)) {
            qCWarning(lcPricelists) << "Archive entry could not be read:" << namn
                                    << archive_error_string(a.get());
            resultat.vagrade << namn;
            continue;
        }
        if (platform::skriv_fil_atomiskt(platform::sokvag(malmapp, namn), data))
            resultat.skrivna << namn;
        else
            qCWarning(lcPricelists) << "Unpacked file could not be written:" << namn;
    }
    return resultat;
}

} // namespace pricelists
