// The piece index of a field, and its build a piece at a time.

#include "datastore/databas.h"

#include "datastore/databas_intern.h"

#include "platform/logg.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace datastore
{

using namespace intern;

namespace
{

// The piece index of a field: an FTS5 table of the field's three-letter pieces, folded to lower case by
// SQLite, keyed by the row's id. A search upper-cases both sides (QString::toUpper), and that case rule and
// SQLite's folding agree letter by letter only where a letter's upper case is one letter that folds as
// the letter itself does: everything in `kVanligaTecken` (checked letter by letter in the tests). A text
// with any other letter ("ß" is "SS" upper-cased, "ı" is "I") is listed in a small table of its own and
// always compared whole. Triggers keep both current, so every writer of the file keeps them, also one
// that knows nothing of them; they use only SQLite's own functions for that reason.
constexpr char16_t kVanligaTecken[] = u" -~\u00a0-\u00b4\u00b6-\u00de\u00e0-\u00ff\u0100-\u0130\u0132-\u0148"
                                      u"\u014a-\u017e";

// While the index is being built its triggers have names of their own and a table holds how far the
// build has come; the index's own triggers come with the last piece. So a program that finds all five
// names of the index, an older one of ours included, finds it whole, and one that finds fewer compares
// the rows one by one.
struct Delindexnamn {
    QString fts, udda, ny, andrad, bort;
    QString bygge, bygg_ny, bygg_andrad, bygg_bort;
};

Delindexnamn delindexnamn(const QString& tabell, const QString& falt)
{
    const QString bas = QString("_vx_del_%1_%2").arg(tabell, falt);
    return {bas,
            bas + "_udda",
            bas + "_ny",
            bas + "_andrad",
            bas + "_bort",
            bas + "_bygge",
            bas + "_bygge_ny",
            bas + "_bygge_andrad",
            bas + "_bygge_bort"};
}

bool har_alla(const Anslutning& a, std::initializer_list<QString> namn)
{
    return std::all_of(namn.begin(), namn.end(), [&](const QString& n) { return a.egna.contains(n); });
}

bool har_delindex(const Anslutning& a, const Tabellschema* t, const QString& falt)
{
    if (!t || t->kolumn(falt) < 0)
        return false;
    const auto n = delindexnamn(t->namn, t->falt[t->kolumn(falt)].namn);
    return har_alla(a, {n.fts, n.udda, n.ny, n.andrad, n.bort});
}

// A build begun and not finished, with everything it goes on with.
bool bygger_delindex(const Anslutning& a, const Tabellschema* t, const QString& falt)
{
    if (!t || t->kolumn(falt) < 0 || har_delindex(a, t, falt))
        return false;
    const auto n = delindexnamn(t->namn, t->falt[t->kolumn(falt)].namn);
    return har_alla(a, {n.fts, n.udda, n.bygge, n.bygg_ny, n.bygg_andrad, n.bygg_bort});
}

// Whether the text `uttryck` names must be compared whole: it holds a letter outside kVanligaTecken, or a
// NUL, past which GLOB reads no further.
QString udda_text(const QString& uttryck)
{
    return QString("(%1 GLOB '*[^%2]*' OR instr(%1, char(0)) > 0)")
        .arg(uttryck, QString::fromUtf16(kVanligaTecken));
}

// The triggers that keep the index current on every write, under the names given.
QStringList triggrar(const QString& tabell, const QString& falt, const QString& ny, const QString& andrad,
                     const QString& bort)
{
    const auto n = delindexnamn(tabell, falt);
    const QString t = citera(tabell), f = citera(falt), fts = citera(n.fts), udda = citera(n.udda);
    const auto lagg_in = [&](const QString& rad) {
        return QString("INSERT OR REPLACE INTO %1 (rowid, t) SELECT %3.rowid, %3.%4 WHERE %3.%4 IS NOT NULL;"
                       "INSERT OR IGNORE INTO %2 (rad) SELECT %3.rowid WHERE %5;")
            .arg(fts, udda, rad, f, udda_text(rad + '.' + f));
    };
    const QString ta_bort =
        QString("DELETE FROM %1 WHERE rowid = old.rowid; DELETE FROM %2 WHERE rad = old.rowid;")
            .arg(fts, udda);
    return {
        QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(citera(ny), t, lagg_in("new")),
        QString("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 WHEN old.%2 IS NOT new.%2 OR old.rowid <> "
                "new.rowid BEGIN %5 %6 END")
            .arg(citera(andrad), f, citera(kRadkolumn), t, ta_bort, lagg_in("new")),
        QString("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(citera(bort), t, ta_bort),
    };
}

QStringList ta_bort_triggrar(const QStringList& namn)
{
    QStringList sql;
    for (const QString& n : namn)
        sql << "DROP TRIGGER IF EXISTS " + citera(n);
    return sql;
}

bool kor_alla(Anslutning& a, const QStringList& sql)
{
    for (const QString& s : sql)
        if (!a.kor(s))
            return false;
    return true;
}

// One piece is sized to take about kBitTid, and the file is then left to others for kPaus: a writer of
// another installation, whose wait for the lock looks again every 100 ms at most, finds it free within a
// piece or two. The first pieces are small, so that the first progress shows at once, and each is at most
// twice the one before, so that a slow moment of the machine cannot make one piece long.
using namespace std::chrono_literals;
constexpr qint64 kForstaBit = 500;
constexpr qint64 kMinstaBit = 100;
constexpr auto kBitTid = 100ms;
constexpr auto kPaus = 50ms;

struct Borjan {
    Databas::Indexbygge lage;
    bool hel = false; // the index is whole already
};

bool las_lage(Anslutning& a, const Delindexnamn& n, Databas::Indexbygge& lage)
{
    Sats s(a.db, "SELECT klara, alla FROM " + citera(n.bygge));
    if (s.step() != SQLITE_ROW)
        return false;
    lage = {s.int64(0), s.int64(1)};
    return true;
}

// Begins the build, or takes up the one begun before (here, after a kill, or by another installation),
// in one short write; nullopt when the file cannot be written now.
std::optional<Borjan> borja_bygge(Anslutning& a, const QString& tnamn, const QString& fnamn)
{
    Skrivning skrivning(a);
    if (!skrivning.startad())
        return std::nullopt;
    // What the file holds now, under the lock, decides.
    bool ok = a.las_schema() && a.tabell(tnamn);
    const auto n = delindexnamn(tnamn, fnamn);
    Borjan b;
    bool ny = false;
    if (ok && har_delindex(a, a.tabell(tnamn), fnamn))
        b.hel = true;
    else if (ok && !bygger_delindex(a, a.tabell(tnamn), fnamn)) {
        // Nothing of it yet, or what is left of one that was removed in part: made anew from the rows as
        // they are. Its triggers come first, so that every row written from now on is in it.
        const QString t = citera(tnamn);
        QStringList sql = ta_bort_triggrar({n.ny, n.andrad, n.bort, n.bygg_ny, n.bygg_andrad, n.bygg_bort});
        sql << "DROP TABLE IF EXISTS " + citera(n.fts) << "DROP TABLE IF EXISTS " + citera(n.udda)
            << "DROP TABLE IF EXISTS " + citera(n.bygge)
            << QString("CREATE VIRTUAL TABLE %1 USING fts5(t, tokenize = 'trigram', columnsize = 0)")
                   .arg(citera(n.fts))
            << QString("CREATE TABLE %1 (rad INTEGER PRIMARY KEY)").arg(citera(n.udda))
            << QString("CREATE TABLE %1 (sist INTEGER NOT NULL, slut INTEGER NOT NULL, klara INTEGER NOT "
                       "NULL, alla INTEGER NOT NULL)")
                   .arg(citera(n.bygge))
            // The rows up to the last one there now are put in by the pieces; those after it by the triggers.
            << QString("INSERT INTO %1 (sist, slut, klara, alla) SELECT 0, coalesce(max(rowid), 0), 0, "
                       "count(*) FROM %2")
                   .arg(citera(n.bygge), t)
            << triggrar(tnamn, fnamn, n.bygg_ny, n.bygg_andrad, n.bygg_bort);
        ok = kor_alla(a, sql);
        ny = ok;
    }
    ok = ok && (b.hel || las_lage(a, n, b.lage));
    ok = skrivning.avsluta(ok);
    if (ok && ny && b.lage.alla > 0)
        qCInfo(lcDatastore) << "The piece index of" << tnamn + '.' + fnamn << "is being built for"
                            << b.lage.alla << "rows in" << a.sokvag;
    a.las_schema();
    if (!ok)
        return std::nullopt;
    return b;
}

enum class Bitutfall { Gjord, Klar, Fel };

// The next piece of at most `rader` rows, in one write of its own with the mark of how far the build has
// come; the last one, which finds no row left, hands the index over to its own triggers.
Bitutfall bygg_bit(Anslutning& a, const QString& tnamn, const QString& fnamn, qint64 rader,
                   Databas::Indexbygge& lage)
{
    const auto n = delindexnamn(tnamn, fnamn);
    Skrivning skrivning(a);
    if (!skrivning.startad())
        return Bitutfall::Fel;
    qint64 sist = 0, slut = 0;
    {
        Sats s(a.db, "SELECT sist, slut FROM " + citera(n.bygge));
        if (s.ok() && s.step() == SQLITE_ROW) {
            sist = s.int64(0);
            slut = s.int64(1);
        } else {
            // Another installation finished it meanwhile (or removed it).
            skrivning.avsluta(true);
            a.las_schema();
            return har_delindex(a, a.tabell(tnamn), fnamn) ? Bitutfall::Klar : Bitutfall::Fel;
        }
    }
    const QString t = citera(tnamn), f = citera(fnamn);
    qint64 till = 0, antal = 0;
    {
        Sats s(a.db, QString("SELECT max(rowid), count(*) FROM (SELECT rowid FROM %1 WHERE rowid > ?1 AND "
                             "rowid <= ?2 ORDER BY rowid LIMIT ?3)")
                         .arg(t));
        s.bind(1, sist);
        s.bind(2, slut);
        s.bind(3, rader);
        if (s.step() != SQLITE_ROW) {
            skrivning.avsluta(false);
            return Bitutfall::Fel;
        }
        till = s.int64(0);
        antal = s.int64(1);
    }
    bool ok = true;
    if (antal == 0) {
        // The index's own triggers take over in the same write, so that no change falls between the two.
        QStringList sql = ta_bort_triggrar({n.bygg_ny, n.bygg_andrad, n.bygg_bort, n.ny, n.andrad, n.bort});
        sql << "DROP TABLE " + citera(n.bygge) << triggrar(tnamn, fnamn, n.ny, n.andrad, n.bort);
        ok = skrivning.avsluta(kor_alla(a, sql));
        a.las_schema();
        if (ok && lage.alla > 0)
            qCInfo(lcDatastore) << "The piece index of" << tnamn + '.' + fnamn << "is complete in"
                                << a.sokvag;
        return ok ? Bitutfall::Klar : Bitutfall::Fel;
    }
    // A row a trigger already put in is put in again, the same.
    const QString mellan = QString("rowid > ?1 AND rowid <= ?2");
    for (const QString& sql :
         {QString("INSERT OR REPLACE INTO %1 (rowid, t) SELECT rowid, %2 FROM %3 WHERE %4 AND %2 IS NOT NULL")
              .arg(citera(n.fts), f, t, mellan),
          QString("INSERT OR IGNORE INTO %1 (rad) SELECT rowid FROM %2 WHERE %3 AND %4")
              .arg(citera(n.udda), t, mellan, udda_text(f))}) {
        Sats s(a.db, sql, &a.tx);
        s.bind(1, sist);
        s.bind(2, till);
        ok = ok && s.ok() && s.kor();
    }
    {
        Sats s(a.db, QString("UPDATE %1 SET sist = ?1, klara = klara + ?2").arg(citera(n.bygge)), &a.tx);
        s.bind(1, till);
        s.bind(2, antal);
        ok = ok && s.ok() && s.kor();
    }
    ok = ok && las_lage(a, n, lage);
    return skrivning.avsluta(ok) ? Bitutfall::Gjord : Bitutfall::Fel;
}

} // namespace

std::optional<QString> delvillkor(const Anslutning& a, const Tabellschema& t, const Faltdef& f,
                                  const QString& versal)
{
    // Fewer than three letters make no piece; a NUL would end the search text early.
    if (versal.toUcs4().size() < 3 || versal.contains(QChar(0)) || !har_delindex(a, &t, f.namn))
        return std::nullopt;
    const auto n = delindexnamn(t.namn, f.namn);
    // The pieces find the rows that may hold the part; each is then compared whole, by the rule itself.
    return QString("rowid IN (SELECT rowid FROM %1 WHERE %1 MATCH '\"' || replace(?1, '\"', '\"\"') || "
                   "'\"' UNION ALL SELECT rad FROM %2) AND vx_innehaller_versalt(%3, ?1)")
        .arg(citera(n.fts), citera(n.udda), citera(f.namn));
}

bool Databas::har_delindex(const QString& tabell, const QString& falt) const
{
    return datastore::har_delindex(*m_a, m_a->tabell(tabell), falt);
}

bool Databas::bygger_delindex(const QString& tabell, const QString& falt) const
{
    return datastore::bygger_delindex(*m_a, m_a->tabell(tabell), falt);
}

bool Databas::skapa_delindex(const QString& tabell, const QString& falt, const Mellan_bitarna& mellan)
{
    const auto* t = m_a->tabell(tabell);
    if (!t || t->kolumn(falt) < 0)
        return false;
    if (datastore::har_delindex(*m_a, t, falt))
        return true;
    const QString tnamn = t->namn, fnamn = t->falt[t->kolumn(falt)].namn;
    auto borjan = borja_bygge(*m_a, tnamn, fnamn);
    if (!borjan)
        return false;
    if (borjan->hel)
        return true;
    // Inside the caller's transaction nobody else can write before it ends: a pause would only hold the
    // lock longer.
    const bool pausa = !m_a->tx.oppen;
    qint64 rader = kForstaBit;
    QElapsedTimer sedan;
    for (;;) {
        if (mellan && !mellan(borjan->lage)) {
            qCInfo(lcDatastore) << "The build of the piece index of" << tnamn + '.' + fnamn << "stopped at"
                                << borjan->lage.klara << "of" << borjan->lage.alla << "rows";
            return false;
        }
        if (pausa && sedan.isValid())
            std::this_thread::sleep_for(std::max(kPaus - std::chrono::milliseconds(sedan.elapsed()), 0ms));
        QElapsedTimer bit;
        bit.start();
        switch (bygg_bit(*m_a, tnamn, fnamn, rader, borjan->lage)) {
        case Bitutfall::Klar:
            return datastore::har_delindex(*m_a, m_a->tabell(tnamn), fnamn);
        case Bitutfall::Fel:
            qCWarning(lcDatastore) << "The piece index of" << tnamn + '.' + fnamn
                                   << "could not be built on at" << borjan->lage.klara << "of"
                                   << borjan->lage.alla << "rows in" << m_a->sokvag;
            return false;
        case Bitutfall::Gjord:
            break;
        }
        const qint64 tid = std::max<qint64>(bit.nsecsElapsed(), 1);
        rader = std::clamp<qint64>(rader * std::chrono::nanoseconds(kBitTid).count() / tid, kMinstaBit,
                                   rader * 2);
        sedan.start();
    }
}

} // namespace datastore
