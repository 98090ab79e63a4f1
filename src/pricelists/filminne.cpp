#include "pricelists/filminne.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <ctime>

namespace pricelists
{

namespace
{

constexpr qint64 ns_per_ms = 1000000;
constexpr qint64 ns_per_s = 1000000000;

// Far more than a tick of any local file system's clock: a file whose times of change are older than this
// gets other times from any change after it.
constexpr qint64 sakerhetsmarginal_ns = 50 * ns_per_ms;

qint64 nanosekunder(const timespec& t)
{
    return qint64(t.tv_sec) * ns_per_s + t.tv_nsec;
}

QString barn(const QString& mapp, const QString& namn)
{
    return mapp.endsWith(QLatin1Char('/')) ? mapp + namn : mapp + QLatin1Char('/') + namn;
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
    if (upplost.isEmpty())
        return std::nullopt;
    struct stat st {
    };
    if (::stat(QFile::encodeName(upplost).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Filtillstand{qint64(st.st_size), nanosekunder(st.st_mtim), nanosekunder(st.st_ctim),
                        quint64(st.st_dev), quint64(st.st_ino)};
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

bool sakert_gammalt(const Filtillstand& tillstand)
{
    timespec nu{};
    if (::clock_gettime(CLOCK_REALTIME, &nu) != 0)
        return false;
    const qint64 grans = nanosekunder(nu) - sakerhetsmarginal_ns;
    return tillstand.andrad_ns < grans && tillstand.status_ns < grans;
}

Mappfiler::Mappfiler(const QString& datamapp) : m_mapp(platform::los_sokvag(datamapp)) {}

Mappfiler::Plats Mappfiler::plats(const QString& namn)
{
    auto it = m_platser.find(namn);
    if (it == m_platser.end()) {
        Plats p;
        if (!m_mapp.isEmpty()) {
            p.sokvag = barn(m_mapp, namn_i_mappen(namn));
            p.tillstand = filtillstand(p.sokvag);
        }
        it = m_platser.insert(namn, std::move(p));
    }
    return *it;
}

void Mappfiler::skriven(const QString& namn)
{
    m_platser.remove(namn);
    m_lista.reset();
}

QString Mappfiler::namn_i_mappen(const QString& namn)
{
    // Any entry of the exact spelling counts, a link that leads nowhere included.
    struct stat st {
    };
    if (::lstat(QFile::encodeName(barn(m_mapp, namn)).constData(), &st) == 0)
        return namn;
    if (!m_lista) {
        m_lista = QDir(m_mapp).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    for (const QString& post : *m_lista) {
        if (post.compare(namn, Qt::CaseInsensitive) == 0)
            return post;
    }
    return namn;
}

} // namespace pricelists
