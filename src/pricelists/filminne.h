#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace pricelists
{

// What tells one version of a file from another: its size, its times of change (content and status) to
// the nanosecond, and the file itself (device and inode, which a file put in place of another changes).
struct Filtillstand {
    qint64 storlek = 0;
    qint64 andrad_ns = 0;
    qint64 status_ns = 0;
    quint64 enhet = 0;
    quint64 inod = 0;

    // The time of the last change to the content, to the millisecond, in local time.
    QDateTime andrad() const;
    bool operator==(const Filtillstand&) const = default;
};

// The state of a regular file (symbolic links followed) at an already resolved path; nullopt when there is
// no such file or it is something else, a folder for one.
std::optional<Filtillstand> filtillstand(const QString& upplost);

// The files of one data folder during one search: the folder is resolved once, and each name in it once,
// with the same rule as every other file name of the program (the exact spelling when it exists, else
// the first entry of the folder listing that equals it without regard to case, else the name as given).
// The folder is listed at most once, unless the search itself makes or replaces a file.
class Mappfiler
{
public:
    explicit Mappfiler(const QString& datamapp);

    struct Plats {
        QString sokvag;                        // resolved; "" when the data folder resolves to nothing
        std::optional<Filtillstand> tillstand; // the regular file found there, if any
        bool finns() const { return tillstand.has_value(); }
    };

    // `namn` holds no separator: one of the program's own names, or a name that passed sakert_filnamn.
    Plats plats(const QString& namn);
    QString sokvag(const QString& namn) { return plats(namn).sokvag; }
    // The search has written or made the file: its state (and the folder's listing) is read again when next
    // asked for.
    void skriven(const QString& namn);

private:
    QString namn_i_mappen(const QString& namn);

    QString m_mapp;
    std::optional<QStringList> m_lista;
    QHash<QString, Plats> m_platser;
};

// The whole of a file at an already resolved path; nullopt when it cannot be read.
std::optional<QByteArray> las_upplost(const QString& upplost);
// Far more than a tick of any local file system's clock: a file whose times of change are older than this
// gets other times from any change after it.
inline constexpr int sakerhetsmarginal_ms = 50;
// True when both times of change lie more than that in the past.
bool sakert_gammalt(const Filtillstand& tillstand);

// Parsed files kept in memory, keyed by path and state: a file whose state is as it was when it was parsed
// is not read again. A file changed a moment ago could change again within the same tick of the file
// system's clock without a new state, so it is kept only once its times of change lie a little in the past.
template <typename T> class Tolkningsminne
{
public:
    using Tolkare = std::function<T(QByteArrayView)>;

    // The parsed content of the regular file at `upplost` in state `tillstand`; nullptr when the file
    // cannot be read. `slag` tells apart parsings of the same file in different ways.
    std::shared_ptr<const T> hamta(const QString& upplost, const Filtillstand& tillstand,
                                   const Tolkare& tolka, const QString& slag = {})
    {
        const QString nyckel = slag.isEmpty() ? upplost : upplost + QLatin1Char('|') + slag;
        {
            std::lock_guard las(m_las);
            const auto it = m_sparade.constFind(nyckel);
            if (it != m_sparade.constEnd() && it->tillstand == tillstand)
                return it->innehall;
        }
        const auto bytes = las_upplost(upplost);
        if (!bytes)
            return nullptr;
        auto innehall = std::make_shared<const T>(tolka(*bytes));
        // A file that changed while it was read is read again next time.
        if (filtillstand(upplost) == tillstand && sakert_gammalt(tillstand)) {
            std::lock_guard las(m_las);
            if (m_sparade.size() >= storsta_antal && !m_sparade.contains(nyckel))
                m_sparade.clear();
            m_sparade.insert(nyckel, Sparat{tillstand, innehall});
        } else {
            std::lock_guard las(m_las);
            m_sparade.remove(nyckel);
        }
        return innehall;
    }

private:
    struct Sparat {
        Filtillstand tillstand;
        std::shared_ptr<const T> innehall;
    };
    // Each data folder has a handful of such files; many folders (one after another) start afresh.
    static constexpr qsizetype storsta_antal = 64;

    std::mutex m_las;
    QHash<QString, Sparat> m_sparade;
};

} // namespace pricelists
