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

// True when the file's times cannot tell its versions apart: a FAT disk (and some shares) keeps them in
// whole seconds, two at a time, and its time of status change is the time of change, which a copy or an
// unpacker sets back at will. A file system that keeps the time of status change to less than a
// millisecond sets it itself at every change.
bool grova_tider(const Filtillstand& tillstand);

// A file with coarse times up to this size is told apart by its whole content.
inline constexpr qint64 minsta_stora_fil = 1 << 20;
// What tells apart versions of a larger one beside its state: this many bytes from its start, from its end
// and from each of a few places between.
inline constexpr qint64 provstorlek = 4096;
inline constexpr int provstallen = 14;
// True when the file at `upplost` holds exactly `bytes`; read in blocks, so a file that differs costs no
// more than the reading up to the first difference.
bool har_innehall(const QString& upplost, QByteArrayView bytes);
// The samples of a file of `storlek` bytes, one after another; nullopt when they cannot be read.
std::optional<QByteArray> las_prov(const QString& upplost, qint64 storlek);

// Parsed files kept in memory: a file that is as it was when it was parsed is not parsed again. A file is
// known to be unchanged by its state (see Filtillstand) where its times are fine; where they are coarse, by
// its content when it is small and by its state and samples of its content when it is large. As a file
// changed a moment ago could change again within the same tick of the clock without a new state, one known
// by its state is kept only once its times of change lie a little in the past.
template <typename T> class Tolkningsminne
{
public:
    using Tolkare = std::function<T(QByteArrayView)>;

    // The parsed content of the regular file at `upplost`, whose state was `tillstand` a moment ago;
    // nullptr when the file cannot be read. `slag` tells apart parsings of the same file in different ways.
    std::shared_ptr<const T> hamta(const QString& upplost, const Filtillstand& tillstand,
                                   const Tolkare& tolka, const QString& slag = {})
    {
        const QString nyckel = slag.isEmpty() ? upplost : upplost + QLatin1Char('|') + slag;
        if (grova_tider(tillstand) && tillstand.storlek < minsta_stora_fil)
            return hamta_liten(upplost, nyckel, tolka);
        return hamta_stor(upplost, nyckel, tillstand, tolka);
    }

private:
    std::shared_ptr<const T> hamta_liten(const QString& upplost, const QString& nyckel, const Tolkare& tolka)
    {
        {
            Sparat sparat;
            {
                std::lock_guard las(m_las);
                const auto it = m_sparade.constFind(nyckel);
                if (it != m_sparade.constEnd() && !it->tillstand)
                    sparat = *it;
            }
            if (sparat.innehall && har_innehall(upplost, sparat.innehall_bytes))
                return sparat.innehall;
        }
        const auto bytes = las_upplost(upplost);
        if (!bytes)
            return nullptr;
        auto innehall = std::make_shared<const T>(tolka(*bytes));
        // The bytes parsed are the key, so even a file that changes while it is read is kept rightly.
        spara(nyckel, Sparat{std::nullopt, {}, *bytes, innehall});
        return innehall;
    }

    std::shared_ptr<const T> hamta_stor(const QString& upplost, const QString& nyckel,
                                        const Filtillstand& tillstand, const Tolkare& tolka)
    {
        std::optional<QByteArray> prov = QByteArray();
        if (grova_tider(tillstand) && !(prov = las_prov(upplost, tillstand.storlek)))
            return nullptr;
        {
            std::lock_guard las(m_las);
            const auto it = m_sparade.constFind(nyckel);
            if (it != m_sparade.constEnd() && it->tillstand == tillstand && it->prov == *prov)
                return it->innehall;
        }
        const auto bytes = las_upplost(upplost);
        if (!bytes)
            return nullptr;
        auto innehall = std::make_shared<const T>(tolka(*bytes));
        // A file that changed while it was read is read again next time. Where the times are coarse, only
        // its size and samples can show that.
        const bool oforandrad =
            prov->isEmpty()
                ? filtillstand(upplost) == tillstand && sakert_gammalt(tillstand)
                : bytes->size() == tillstand.storlek && las_prov(upplost, tillstand.storlek) == prov;
        if (oforandrad) {
            spara(nyckel, Sparat{tillstand, *prov, {}, innehall});
        } else {
            std::lock_guard las(m_las);
            m_sparade.remove(nyckel);
        }
        return innehall;
    }

    struct Sparat {
        std::optional<Filtillstand> tillstand; // none for a file known by its content
        QByteArray prov;                       // samples of a large file with coarse times
        QByteArray innehall_bytes;             // the content of a small file with coarse times
        std::shared_ptr<const T> innehall;
    };

    void spara(const QString& nyckel, Sparat sparat)
    {
        std::lock_guard las(m_las);
        if (m_sparade.size() >= storsta_antal && !m_sparade.contains(nyckel))
            m_sparade.clear();
        m_sparade.insert(nyckel, std::move(sparat));
    }

    // Each data folder has a handful of such files; many folders (one after another) start afresh.
    static constexpr qsizetype storsta_antal = 64;

    std::mutex m_las;
    QHash<QString, Sparat> m_sparade;
};

} // namespace pricelists
