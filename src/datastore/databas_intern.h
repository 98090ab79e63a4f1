#pragma once

// What the database layer's three parts share: the connection (databas.cpp), the recordset
// (recordset.cpp) and the conversion of values between fields and Qt (varden.cpp). Nothing outside
// datastore/ includes this.

#include "datastore/databas.h"

#include "platform/logg.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace datastore::intern
{

// Marks a file as one of our databases, so that a foreign file in the data folder is never taken for one.
constexpr int kApplikationsId = 0x56584D52; // "VXMR"
constexpr char kIndexTabell[] = "_vx_index";
constexpr char kRaknarTabell[] = "_vx_raknare";
constexpr qint64 kValutaSkala = 10000;
constexpr qint64 kBlockstorlek = 256;
constexpr char kRadkolumn[] = "_vx_rad";

// Counts every write made through any of our connections; cached reads older than the last write are
// read again.
extern quint64 g_skrivgeneration;

// Keeps what made a statement fail (senaste_fel()), in the terms a user is told.
void notera_fel(sqlite3* db, int rc);

inline QString citera(const QString& namn)
{
    QString s = namn;
    s.replace('"', "\"\"");
    return '"' + s + '"';
}

inline bool ar_ascii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

inline bool lika_namn(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

inline bool ar_intern(const QString& tabell)
{
    return tabell.startsWith("_vx_") || tabell.startsWith("sqlite_");
}

// A value of a field as Qt holds it: Long as qlonglong, Boolean as bool, Currency as text with a decimal
// comma, Text and Date as text.
QVariant kolumnvarde(sqlite3_stmt* st, int col, const Faltdef& f);
// A Currency value of 1/10000 units as kolumnvarde gives it: "12,5", "-3", "0,0001".
QString valutatext(qint64 enheter);
// Jet takes dates as "1998-1-1", "1998-01-01 12:30:00" or a bare time "12:30:00" (a time on no day).
std::optional<QString> normalisera_datum(const QString& text);
// An exact decimal text ("12,5", "-3", "1 234,50") as 1/10000 units; nullopt when it is no number.
std::optional<qint64> las_valuta(const QString& text);
// Validates and converts a value for a field; nullopt when the field refuses it.
std::optional<QVariant> konvertera(const Faltdef& f, const QVariant& v);

// Our write transaction on one connection. SQLite ends a transaction by itself on a full disk and on
// some I/O errors, and then runs every later statement on its own: so whether a caller's transaction is
// open is kept here, never read from the connection's autocommit flag, and once a write inside it has
// failed nothing more is written until it is rolled back.
struct Transaktionslage {
    bool oppen = false;
    bool brusten = false;
    Fel orsak = Fel::Inget; // why it broke, for the message
};

// Whether a write may run now; false (with senaste_fel() the reason) once the open transaction broke.
bool skriv_tillats(sqlite3* db, Transaktionslage& tx);
// After a failed write: any failure but a refused row (which undoes only its own statement) breaks the
// open transaction.
void notera_skrivfel(sqlite3* db, Transaktionslage& tx);

class Sats
{
public:
    // `tx`, the connection's transaction, for statements that write.
    Sats(sqlite3* db, const QString& sql, Transaktionslage* tx = nullptr) : m_db(db), m_tx(tx)
    {
        const QByteArray u = sql.toUtf8();
        // A statement is prepared against the schema, which another installation may hold locked.
        if (const int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &m_st, nullptr);
            rc != SQLITE_OK) {
            notera_fel(db, rc);
            qCWarning(lcDatastore) << "prepare failed:" << sqlite3_errmsg(db) << sql;
            m_st = nullptr;
        }
    }
    ~Sats() { sqlite3_finalize(m_st); }
    Sats(const Sats&) = delete;
    Sats& operator=(const Sats&) = delete;

    bool ok() const { return m_st != nullptr; }
    // Ready for the next run: no row pending, no value bound.
    void aterstall()
    {
        if (m_st) {
            sqlite3_reset(m_st);
            sqlite3_clear_bindings(m_st);
        }
    }
    sqlite3_stmt* st() const { return m_st; }
    void bind(int i, const QVariant& v) { bind_varde(m_st, i, v); }
    int step() { return m_st ? sqlite3_step(m_st) : SQLITE_ERROR; }
    bool kor()
    {
        if (m_tx && !skriv_tillats(m_db, *m_tx))
            return false;
        ++g_skrivgeneration;
        const int rc = step();
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            notera_fel(m_db, rc);
            qCWarning(lcDatastore) << "statement failed:" << sqlite3_errmsg(m_db);
            if (m_tx)
                notera_skrivfel(m_db, *m_tx);
            return false;
        }
        return true;
    }
    qint64 int64(int col) const { return sqlite3_column_int64(m_st, col); }
    QString text(int col) const
    {
        const void* p = sqlite3_column_text16(m_st, col);
        if (!p)
            return QString();
        return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(m_st, col) / 2);
    }

    static void bind_varde(sqlite3_stmt* st, int i, const QVariant& v)
    {
        if (!st)
            return;
        if (v.isNull() || !v.isValid()) {
            sqlite3_bind_null(st, i);
        } else if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Bool) {
            sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
        } else {
            sqlite3_bind_int64(st, i, v.toLongLong());
        }
    }

private:
    sqlite3* m_db;
    Transaktionslage* m_tx;
    sqlite3_stmt* m_st = nullptr;
};

// Runs SQL as it stands, outside the bookkeeping of our transactions (BEGIN, COMMIT, ROLLBACK, a new file).
bool kor_sql(sqlite3* db, const QString& sql);

} // namespace datastore::intern

namespace datastore
{

using namespace intern;

struct Tabellschema {
    QString namn;
    QList<Faltdef> falt;
    // The fields of the table's primary indexes, by their place in `falt`. A primary key names its row,
    // so a row without a value there is never stored; a unique index alone takes any number of rows
    // without a value.
    QList<int> nycklar;

    int kolumn(const QString& faltnamn) const
    {
        // The name as written in the schema first: the full comparison builds case-folded copies.
        for (int i = 0; i < falt.size(); ++i)
            if (falt[i].namn == faltnamn)
                return i;
        for (int i = 0; i < falt.size(); ++i)
            if (lika_namn(falt[i].namn, faltnamn))
                return i;
        return -1;
    }
};

// What tells one file from another at the same path, whether it may be written, and whether anyone
// wrote to it: a connection kept from an earlier open is used again only for the same file with the same
// rights, untouched since the connection let it go. SQLite's own check of the file's change counter
// misses a backup copied over the file in place, whose counter may be the very one last read.
struct Filidentitet {
    quint64 enhet = 0;
    quint64 inod = 0;
    quint32 rattigheter = 0;
    quint32 agare = 0;
    quint32 grupp = 0;
    bool skrivbar = false;
    qint64 storlek = 0;
    qint64 andrad_ns = 0; // modification time
    qint64 status_ns = 0; // status change time: no copy can set it back

    bool samma_fil(const Filidentitet& o) const { return enhet == o.enhet && inod == o.inod; }
    bool operator==(const Filidentitet&) const = default;
};

struct Anslutning {
    sqlite3* db = nullptr;
    QString sokvag;
    Transaktionslage tx;
    QList<Tabellschema> schema; // creation order
    QSet<QString> egna;         // the layer's own tables and triggers, read with `schema`
    qint64 schemaversion = -1;  // of the schema as read into `schema`
    Filidentitet identitet;
    qint64 process = 0; // that opened the connection

    ~Anslutning();

    const Tabellschema* tabell(const QString& namn) const
    {
        for (const auto& t : schema)
            if (t.namn == namn)
                return &t;
        for (const auto& t : schema)
            if (lika_namn(t.namn, namn))
                return &t;
        return nullptr;
    }

    bool las_schema();

    // Runs SQL that writes, as part of the open transaction when there is one.
    bool kor(const QString& sql);

    // A prepared statement of this connection, ready to bind; given back (reset, bindings cleared) when
    // the last holder lets it go, so that the next use of the same text skips the parse. Holders let go
    // of it before the connection goes.
    std::shared_ptr<Sats> sats(const QString& sql);

private:
    std::unordered_map<QString, std::vector<std::unique_ptr<Sats>>> m_lediga;
};

// A write transaction of our own, or a part of the caller's when one is open on the connection.
class Skrivning
{
public:
    // `exklusiv`: our own transaction keeps every other connection out, readers included, from its start.
    explicit Skrivning(Anslutning& a, bool exklusiv = false);
    ~Skrivning();
    Skrivning(const Skrivning&) = delete;
    Skrivning& operator=(const Skrivning&) = delete;

    bool startad() const { return m_ok; }
    // Commits a transaction of our own when `lyckades` and nothing in it failed; rolls it back otherwise.
    // True only when what was written is stored (or, inside the caller's, may still be).
    bool avsluta(bool lyckades);

private:
    Anslutning& m_a;
    bool m_egen = false;
    bool m_ok = false;
    bool m_klar = false;
};

// The condition that takes the rows whose field holds `versal` (upper-cased already) through the field's
// piece index; nullopt when the field has none or the part is too short for it, and the rows are then
// searched one by one. Binds `versal` as ?1.
std::optional<QString> delvillkor(const Anslutning& a, const Tabellschema& t, const Faltdef& f,
                                  const QString& versal);

// A connection that, once nothing holds it, waits for the next open of the same file instead of closing.
std::shared_ptr<Anslutning> dela(std::unique_ptr<Anslutning> a);
// A waiting connection to this file, when the file is still the one it was opened on; nullptr otherwise.
std::unique_ptr<Anslutning> ta_vantande(const QString& sokvag, const Filidentitet& identitet);
// The file's identity now; `fraga_skrivbar` false leaves out whether it may be written (false).
std::optional<Filidentitet> filidentitet(const QString& sokvag, bool fraga_skrivbar = true);

} // namespace datastore
