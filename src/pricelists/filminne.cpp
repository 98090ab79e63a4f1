/*
 * Gives file and folder state from stat, reads and samples files, and resolves names in one data
 * folder without regard to case. Each Mappfiler keeps a resolved path and state per name, plus one
 * folder listing, until skriven drops them. Listings are also shared by all instances in a
 * process-wide cache keyed by folder and guarded by a mutex. A listing is cached only while the
 * folder's state is unchanged and older than the safety margin.
 */
#include "pricelists/filminne.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace pricelists
{

namespace
{

constexpr qint64 ns_per_ms = 1000000;
constexpr qint64 ns_per_s = 1000000000;

constexpr qint64 sakerhetsmarginal_ns = sakerhetsmarginal_ms * ns_per_ms;

// Each data folder has a handful of such files and one folder; many folders, one after another, start
// afresh.
constexpr qsizetype storsta_antal = 64;

qint64 nanosekunder(const timespec& t)
{
    return qint64(t.tv_sec) * ns_per_s + t.tv_nsec;
}

QString barn(const QString& mapp, const QString& namn)
{
    return mapp.endsWith(QLatin1Char('/')) ? mapp + namn : mapp + QLatin1Char('/') + namn;
}

// The state of the file or folder at a path (symbolic links followed) when it is of the kind asked for.
std::optional<Filtillstand> tillstand(const QString& upplost, mode_t slag)
{
    if (upplost.isEmpty())
        return std::nullopt;
    struct stat st = {};
    // stat, not lstat, so a link counts as what it leads to; an entry of another kind, such as a
    // folder where a file is asked for, gives nothing.
    if (::stat(QFile::encodeName(upplost).constData(), &st) != 0 || (st.st_mode & S_IFMT) != slag)
        return std::nullopt;
    return Filtillstand{qint64(st.st_size), nanosekunder(st.st_mtim), nanosekunder(st.st_ctim),
                        quint64(st.st_dev), quint64(st.st_ino)};
}

bool finns_post(const QString& upplost)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(upplost).constData(), &st) == 0;
}

QStringList lista_mapp(const QString& mapp)
{
    return QDir(mapp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// A folder's listing changes only together with the folder's times of change, so it is kept in memory by
// the folder's state, under the same rule as the parsed files.
QStringList sparad_listning(const QString& mapp)
{
    struct Listning {
        Filtillstand tillstand;
        QStringList namn;
    };
    static std::mutex las;
    static QHash<QString, Listning> sparade;

    const auto fore = tillstand(mapp, S_IFDIR);
    if (!fore)
        return lista_mapp(mapp);
    {
        std::lock_guard l(las);
        const auto it = sparade.constFind(mapp);
        if (it != sparade.constEnd() && it->tillstand == *fore)
            return it->namn;
    }
    // The state is taken before and after listing. The listing is stored only when both states
    // match and lie past the margin; otherwise any stored listing for the folder is dropped.
    const QStringList namn = lista_mapp(mapp);
    const bool behall = tillstand(mapp, S_IFDIR) == fore && sakert_gammalt(*fore);
    std::lock_guard l(las);
    if (behall) {
        // When the cache is full, it is emptied whole rather than losing one entry; replacing a
        // folder already stored never empties it.
        if (sparade.size() >= storsta_antal && !sparade.contains(mapp))
            sparade.clear();
        sparade.insert(mapp, Listning{*fore, namn});
    } else {
        sparade.remove(mapp);
    }
    return namn;
}

} // namespace

QDateTime Filtillstand::andrad() const
{
    // Whole milliseconds, rounded down also before 1970.
    const qint64 ms = andrad_ns >= 0 ? andrad_ns / ns_per_ms : -((-andrad_ns + ns_per_ms - 1) / ns_per_ms);
    return QDateTime::fromMSecsSinceEpoch(ms);
}

std::optional<Filtillstand> filtillstand(const QString& upplost)
{
    return tillstand(upplost, S_IFREG);
}

std::optional<QByteArray> las_upplost(const QString& upplost)
{
    if (upplost.isEmpty())
        return std::nullopt;
    QFile fil(upplost);
    if (!fil.open(QIODevice::ReadOnly)) {
        qCWarning(lcPricelists) << "File could not be read:" << upplost << fil.errorString();
        return std::nullopt;
    }
    return fil.readAll();
}

bool grova_tider(const Filtillstand& tillstand)
{
    // True when the change time has nothing below a millisecond, as a filesystem keeping only
    // coarse times gives; a fine time can also fall on a whole millisecond by chance.
    return tillstand.status_ns % ns_per_ms == 0;
}

bool har_innehall(const QString& upplost, QByteArrayView bytes)
{
    const int fd = ::open(QFile::encodeName(upplost).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    // A size mismatch fails without reading. After that, each block is compared with the same span
    // of bytes, and the file must end exactly at bytes.size(), so a file that grows while being
    // read also fails.
    bool lika = ::fstat(fd, &st) == 0 && qint64(st.st_size) == bytes.size();
    char block[16384];
    qint64 last = 0;
    while (lika) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            lika = n == 0 && last == bytes.size();
            break;
        }
        lika = last + n <= bytes.size() && std::memcmp(block, bytes.data() + last, size_t(n)) == 0;
        last += n;
    }
    ::close(fd);
    return lika;
}

std::optional<QByteArray> las_prov(const QString& upplost, qint64 storlek)
{
    QFile fil(upplost);
    if (upplost.isEmpty() || !fil.open(QIODevice::ReadOnly)) {
        qCWarning(lcPricelists) << "File could not be read:" << upplost << fil.errorString();
        return std::nullopt;
    }
    QByteArray prov;
    const qint64 sista = std::max<qint64>(0, storlek - provstorlek);
    // There are provstallen + 2 reads of up to provstorlek bytes, spread evenly from 0 to size -
    // provstorlek. Example: with provstallen 3 and a size of provstorlek + 4000, reads start at 0,
    // 1000, 2000, 3000 and 4000. A file no bigger than provstorlek is read whole each time.
    for (int i = 0; i <= provstallen + 1; ++i) {
        if (!fil.seek(sista * i / (provstallen + 1)))
            return std::nullopt;
        prov += fil.read(provstorlek);
    }
    return prov;
}

bool sakert_gammalt(const Filtillstand& tillstand)
{
    timespec nu = {};
    // Without a clock nothing counts as old, so nothing is kept in memory.
    if (::clock_gettime(CLOCK_REALTIME, &nu) != 0)
        return false;
    const qint64 grans = nanosekunder(nu) - sakerhetsmarginal_ns;
    return tillstand.andrad_ns < grans && tillstand.status_ns < grans;
}

// The data folder goes through the file resolver once; an empty result leaves every name with no
// path and no state.
Mappfiler::Mappfiler(const QString& datamapp) : m_mapp(platform::los_sokvag(datamapp)) {}

Mappfiler::Plats Mappfiler::plats(const QString& namn)
{
    auto it = m_platser.constFind(namn);
    if (it == m_platser.constEnd()) {
        Plats p;
        if (!m_mapp.isEmpty()) {
            // The exact spelling first: when a file of that name is there, its state is all there is to know.
            p.sokvag = barn(m_mapp, namn);
            p.tillstand = filtillstand(p.sokvag);
            if (!p.tillstand) {
                // The folder is searched for another case only when the exact spelling is not a
                // regular file; when no other spelling is found, the exact path is kept with no
                // state.
                const QString stavning = namn_i_mappen(namn);
                if (stavning != namn) {
                    p.sokvag = barn(m_mapp, stavning);
                    p.tillstand = filtillstand(p.sokvag);
                }
            }
        }
        // Misses are stored too, so a missing name is looked up only once until skriven drops it.
        it = m_platser.insert(namn, std::move(p));
    }
    return *it;
}

void Mappfiler::skriven(const QString& namn)
{
    m_platser.remove(namn);
    // The listing is dropped as well, because the write may have created a new name.
    m_lista.reset();
}

QString Mappfiler::namn_i_mappen(const QString& namn)
{
    // Any entry of the exact spelling counts: a folder, or a link that leads nowhere.
    if (finns_post(barn(m_mapp, namn)))
        return namn;
    if (!m_lista)
        m_lista = sparad_listning(m_mapp);
    for (const QString& post : *m_lista) {
        // When several spellings match, the first in the listing's name order wins.
        if (post.compare(namn, Qt::CaseInsensitive) == 0)
            return post;
    }
    return namn;
}

} // namespace pricelists
