// The fields of the rows of a table read in one go and kept compactly.

#include "datastore/utdrag.h"

#include "datastore/databas_intern.h"

#include <cstring>
#include <limits>

namespace datastore
{

namespace
{

// Reads a value of type T from a position in a block's byte string; memcpy copies it whether or
// not the position is aligned for T, in the machine's own byte order, as skriv_tal wrote it.
template <typename T> T las_tal(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Appends the raw bytes of v in the machine's own byte order; las_tal reads them back.
template <typename T> void skriv_tal(std::string& ut, T v)
{
    ut.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The columns of the fields, and their types, for a statement; false when a field is missing.
bool kolumner_av(const Tabellschema& t, const QStringList& falt, QStringList& kolumner,
                 std::vector<int>& typer)
{
    // Each field adds its quoted column after whatever the caller put in kolumner first (usually
    // rowid) and adds its type to typer, so typer[i] describes result column i + 1 in that case;
    // the first unknown field stops the loop and returns false.
    for (const auto& f : falt) {
        const int k = t.kolumn(f);
        if (k < 0)
            return false;
        kolumner << citera(t.falt[k].namn);
        typer.push_back(int(t.falt[k].typ));
    }
    return true;
}

// The number order index of a field: over the field's whole number for the rows that hold digits alone
// (1 to 15 of them, so the number is exact both as an integer and as a double), and Null for every other
// row. Rows then
// come out in order of their number, equal numbers by row id, and the rest lie together at its start.
QString talindexnamn(const Tabellschema& t, int kolumn)
{
    // The name carries the table and field, so har_talindex can find the index in sqlite_master by
    // name alone.
    return QStringLiteral("_vx_tal.%1.%2").arg(t.namn, t.falt[kolumn].namn);
}

QString talvarde(const Tabellschema& t, int kolumn)
{
    const QString f = citera(t.falt[kolumn].namn);
    // The expression must be the same text in CREATE INDEX and in every query for SQLite to use
    // the index. GLOB '*[^0-9]*' matches any text with a non-digit: "00123" gives 123, while
    // "12a", "" and a 16-digit text give Null.
    return QStringLiteral("(CASE WHEN %1 <> '' AND length(%1) <= 15 AND %1 NOT GLOB '*[^0-9]*' "
                          "THEN CAST(%1 AS INTEGER) END)")
        .arg(f);
}

// Whether the read that ended with `rc` came to the table's end; a read that failed is noted and logged.
bool lasning_klar(sqlite3* db, int rc, const QString& tabell)
{
    // SQLITE_DONE is the only code that means every row was read; any other code here is an error
    // from step.
    if (rc == SQLITE_DONE)
        return true;
    notera_fel(db, rc);
    qCWarning(lcDatastore) << "table could not be read:" << sqlite3_errmsg(db) << tabell;
    return false;
}

} // namespace

// Column 0 of the statement is the rowid, so it becomes the row id and the fields start at column
// 1. With stycke 1000 and 2500 rows, ta_emot gets pieces of 1000, 1000 and 500. False from ta_emot
// stops the read and still counts as success. The last partial piece is handed over with its
// answer ignored. Returns false only when the statement did not prepare or a read failed.
bool Databas::las_i_stycken(Sats& s, const Tabellschema& t, const std::vector<int>& typer, qsizetype stycke,
                            const std::function<bool(const Utdrag&)>& ta_emot)
{
    if (!s.ok())
        return false;
    Utdrag u;
    u.m_faltantal = int(typer.size());
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        u.lagg_till(s.st(), s.int64(0), typer, 1);
        if (u.antal() >= stycke) {
            if (!ta_emot(u))
                return true;
            // A fresh extract for the next piece, with the field count set again because the
            // assignment also resets it.
            u = Utdrag();
            u.m_faltantal = int(typer.size());
        }
    }
    if (!lasning_klar(m_a->db, rc, t.namn))
        return false;
    if (u.antal() > 0)
        (void)ta_emot(u);
    return true;
}

// Reads every row the bound statement gives into one extract, with the rowid in column 0. The
// statement is reset before the result is checked, so a failed read also leaves it ready to be
// bound again.
std::optional<Utdrag> Databas::las_sida(Sats& s, const Tabellschema& t, const std::vector<int>& typer)
{
    Utdrag u;
    u.m_faltantal = int(typer.size());
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        u.lagg_till(s.st(), s.int64(0), typer, 1);
    s.aterstall();
    if (!lasning_klar(m_a->db, rc, t.namn))
        return std::nullopt;
    return u;
}

bool Databas::har_talindex(const QString& tabell, const QString& falt) const
{
    // An unknown table or field gives -1 and so false, without touching the database.
    const auto* t = m_a->tabell(tabell);
    const int k = t ? t->kolumn(falt) : -1;
    if (k < 0)
        return false;
    Sats s(m_a->db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1");
    s.bind(1, talindexnamn(*t, k));
    return s.step() == SQLITE_ROW;
}

// Returns true at once when the index is already there; otherwise the index is built over
// talvarde's expression under talindexnamn's name.
bool Databas::skapa_talindex(const QString& tabell, const QString& falt)
{
    if (har_talindex(tabell, falt))
        return true;
    const auto* t = m_a->tabell(tabell);
    const int k = t ? t->kolumn(falt) : -1;
    if (k < 0)
        return false;
    return m_a->kor(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(citera(talindexnamn(*t, k)), citera(t->namn), talvarde(*t, k)));
}

// Tal reads the rows whose field holds a number, by number and then rowid. The other part reads
// the Null rows of the index by rowid. Both go through the named index, so a missing index, table
// or field returns false before anything is read.
bool Databas::las_utdrag_i_talordning(const QString& tabell, const QString& sortering,
                                      const QStringList& falt, Talordning del, qsizetype stycke,
                                      const std::function<bool(const Utdrag&)>& ta_emot)
{
    const auto* t = m_a->tabell(tabell);
    const int k = t ? t->kolumn(sortering) : -1;
    QStringList kolumner{QStringLiteral("rowid")};
    std::vector<int> typer;
    if (k < 0 || !har_talindex(tabell, sortering) || !kolumner_av(*t, falt, kolumner, typer))
        return false;
    // Read through the index by name: without it the rows would be sorted first, every one of them.
    // Every number is at least 0, and the bound lets the read begin after the index's Null rows.
    const QString villkor = del == Talordning::Tal ? QStringLiteral("%1 >= 0 ORDER BY %1, rowid")
                                                   : QStringLiteral("%1 IS NULL ORDER BY rowid");
    // Column 0 is rowid, followed by the requested fields in their order.
    Sats s(m_a->db, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE %4")
                        .arg(kolumner.join(", "), citera(t->namn), citera(talindexnamn(*t, k)),
                             villkor.arg(talvarde(*t, k))));
    return las_i_stycken(s, *t, typer, stycke, ta_emot);
}

// Reads one page in number order after the key (number, rowid) of the last row of the previous
// page. For example, after (42, 7) it returns the rows numbered 42 with a rowid above 7, then
// every larger number, up to hogst rows. Without efter, the bounds 0 and the smallest rowid admit
// every numbered row.
std::optional<Utdrag> Databas::las_utdrag_i_talordning_efter(const QString& tabell, const QString& sortering,
                                                             const QStringList& falt,
                                                             std::optional<std::pair<qint64, qint64>> efter,
                                                             qsizetype hogst)
{
    const auto* t = m_a->tabell(tabell);
    const int k = t ? t->kolumn(sortering) : -1;
    QStringList kolumner{QStringLiteral("rowid")};
    std::vector<int> typer;
    if (k < 0 || !har_talindex(tabell, sortering) || !kolumner_av(*t, falt, kolumner, typer))
        return std::nullopt;
    // The bound on the number alone lets the read begin in the index where the last piece ended; the rows
    // of that same number up to the last id are passed over there.
    const auto s = m_a->sats(
        QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE %4 >= ?1 AND (%4 > ?1 OR "
                       "rowid > ?2) ORDER BY %4, rowid LIMIT ?3")
            .arg(kolumner.join(", "), citera(t->namn), citera(talindexnamn(*t, k)), talvarde(*t, k)));
    if (!s->ok())
        return std::nullopt;
    // ?1 and ?2 hold the last key; ?3 holds the page size.
    sqlite3_bind_int64(s->st(), 1, efter ? efter->first : 0);
    sqlite3_bind_int64(s->st(), 2, efter ? efter->second : std::numeric_limits<qint64>::min());
    sqlite3_bind_int64(s->st(), 3, hogst);
    return las_sida(*s, *t, typer);
}

// Walks the row from its first byte and skips the earlier cells. Each cell has a kind byte. Text
// is followed by a 4-byte length and that many bytes, Heltal and Valuta by 8 bytes, and Null,
// Falskt and Sant by nothing. For Text "abc", then Null, then Heltal, field 2 starts at byte
// 1+4+3+1 = 9. The cost grows with the field's position.
const char* Utdrag::cell(qsizetype rad, int falt) const
{
    // Row r is entry r % 4096 of block r / 4096; row 5000 is entry 904 of block 1.
    const Block& b = m_block[size_t(rad / kBlockrader)];
    const char* p = b.bytes.data() + b.start[size_t(rad % kBlockrader)];
    for (int i = 0; i < falt; ++i) {
        switch (*p++) {
        case Text:
            p += sizeof(std::uint32_t) + las_tal<std::uint32_t>(p);
            break;
        case Heltal:
        case Valuta:
            p += sizeof(qint64);
            break;
        default:
            break;
        }
    }
    return p;
}

std::optional<QString> Utdrag::text(qsizetype rad, int falt) const
{
    const char* p = cell(rad, falt);
    switch (*p) {
    case Text:
        // The bytes after the kind and length are the UTF-8 text as the file held it.
        return QString::fromUtf8(p + 1 + sizeof(std::uint32_t), las_tal<std::uint32_t>(p + 1));
    case Heltal:
        return QString::number(las_tal<qint64>(p + 1));
    case Valuta:
        // An amount becomes text with a decimal comma, as valutatext writes it.
        return intern::valutatext(las_tal<qint64>(p + 1));
    case Falskt:
        return QStringLiteral("false");
    case Sant:
        return QStringLiteral("true");
    default:
        return std::nullopt;
    }
}

std::optional<std::string_view> Utdrag::textbytes(qsizetype rad, int falt) const
{
    const char* p = cell(rad, falt);
    if (*p != Text)
        return std::nullopt;
    return std::string_view(p + 1 + sizeof(std::uint32_t), las_tal<std::uint32_t>(p + 1));
}

std::optional<qint64> Utdrag::valuta(qsizetype rad, int falt) const
{
    const char* p = cell(rad, falt);
    if (*p != Valuta)
        return std::nullopt;
    return las_tal<qint64>(p + 1);
}

// Adds one row: its id, its offset in the current block, then one cell per type from column forsta
// onward. A null statement adds a row whose cells are all Null. A new block starts every 4096
// rows, so the offsets are counted from the start of their block.
void Utdrag::lagg_till(void* sats, qint64 id, const std::vector<int>& typer, int forsta)
{
    auto* st = static_cast<sqlite3_stmt*>(sats);
    if (m_antal % kBlockrader == 0) {
        m_block.emplace_back();
        m_block.back().start.reserve(size_t(kBlockrader));
        // The block before tells how large this one grows.
        if (m_block.size() > 1)
            m_block.back().bytes.reserve(m_block[m_block.size() - 2].bytes.size() + 64);
    }
    Block& b = m_block.back();
    b.start.push_back(std::uint32_t(b.bytes.size()));
    m_id.push_back(id);
    ++m_antal;
    for (size_t i = 0; i < typer.size(); ++i) {
        const int kol = forsta + int(i);
        const auto typ = Falttyp(typer[i]);
        // For Long, Currency and Boolean a Null is seen from the column type. Text and Date are
        // checked below through the text pointer instead.
        if (!st ||
            (typ != Falttyp::Text && typ != Falttyp::Date && sqlite3_column_type(st, kol) == SQLITE_NULL)) {
            b.bytes.push_back(Null);
            continue;
        }
        switch (typ) {
        case Falttyp::Long:
            b.bytes.push_back(Heltal);
            skriv_tal<qint64>(b.bytes, sqlite3_column_int64(st, kol));
            break;
        case Falttyp::Currency:
            b.bytes.push_back(Valuta);
            skriv_tal<qint64>(b.bytes, sqlite3_column_int64(st, kol));
            break;
        case Falttyp::Boolean:
            // Any value other than zero is stored as Sant.
            b.bytes.push_back(sqlite3_column_int64(st, kol) != 0 ? Sant : Falskt);
            break;
        case Falttyp::Text:
        case Falttyp::Date: {
            // Null is the one value without text.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, kol));
            if (!p) {
                b.bytes.push_back(Null);
                break;
            }
            const auto n = std::uint32_t(sqlite3_column_bytes(st, kol));
            b.bytes.push_back(Text);
            skriv_tal<std::uint32_t>(b.bytes, n);
            b.bytes.append(p, n);
            break;
        }
        }
    }
}

// Reads the requested fields of the whole table, in rowid order, in one statement. A missing table
// or field, an unprepared statement or a failed read gives nullopt.
std::optional<Utdrag> Databas::las_utdrag(const QString& tabell, const QStringList& falt)
{
    const auto* t = m_a->tabell(tabell);
    QStringList kolumner{QStringLiteral("rowid")};
    std::vector<int> typer;
    if (!t || !kolumner_av(*t, falt, kolumner, typer))
        return std::nullopt;
    Sats s(m_a->db,
           QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kolumner.join(", "), citera(t->namn)));
    if (!s.ok())
        return std::nullopt;
    Utdrag u;
    u.m_faltantal = int(falt.size());
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        // Offsets within a block are 32 bits.
        if (!u.m_block.empty() &&
            u.m_block.back().bytes.size() > std::numeric_limits<std::uint32_t>::max() / 2)
            return std::nullopt;
        u.lagg_till(s.st(), s.int64(0), typer, 1);
    }
    if (!lasning_klar(m_a->db, rc, t->namn))
        return std::nullopt;
    return u;
}

// The same read as las_utdrag, handed over in pieces of stycke rows through las_i_stycken.
bool Databas::las_utdrag_i_stycken(const QString& tabell, const QStringList& falt, qsizetype stycke,
                                   const std::function<bool(const Utdrag&)>& ta_emot)
{
    const auto* t = m_a->tabell(tabell);
    QStringList kolumner{QStringLiteral("rowid")};
    std::vector<int> typer;
    if (!t || !kolumner_av(*t, falt, kolumner, typer))
        return false;
    Sats s(m_a->db,
           QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kolumner.join(", "), citera(t->namn)));
    return las_i_stycken(s, *t, typer, stycke, ta_emot);
}

// Pages through the table by rowid. Each call returns up to hogst rows with a rowid above efter;
// the last id of a page is the efter for the next call.
std::optional<Utdrag> Databas::las_utdrag_efter(const QString& tabell, const QStringList& falt, qint64 efter,
                                                qsizetype hogst)
{
    const auto* t = m_a->tabell(tabell);
    QStringList kolumner{QStringLiteral("rowid")};
    std::vector<int> typer;
    if (!t || !kolumner_av(*t, falt, kolumner, typer))
        return std::nullopt;
    const auto s = m_a->sats(QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ?1 ORDER BY rowid LIMIT ?2")
                                 .arg(kolumner.join(", "), citera(t->namn)));
    if (!s->ok())
        return std::nullopt;
    sqlite3_bind_int64(s->st(), 1, efter);
    sqlite3_bind_int64(s->st(), 2, hogst);
    return las_sida(*s, *t, typer);
}

// Runs arbete inside a transaction that is already open, or in one begun here, so that all its
// reads see the same state of the file. COMMIT is sent only if arbete left the transaction open.
// The result is arbete's own, or false when BEGIN fails.
bool Databas::i_en_lasning(const std::function<bool()>& arbete)
{
    if (m_a->tx.oppen || sqlite3_get_autocommit(m_a->db) == 0)
        return arbete();
    // A deferred transaction takes the file's shared lock at its first read and keeps it to the end.
    if (!kor_sql(m_a->db, QStringLiteral("BEGIN")))
        return false;
    const bool ok = arbete();
    if (sqlite3_get_autocommit(m_a->db) == 0)
        kor_sql(m_a->db, QStringLiteral("COMMIT"));
    return ok;
}

std::optional<Utdrag> Databas::las_utdrag(const QString& tabell, const QStringList& falt,
                                          const std::vector<qint64>& radid)
{
    const auto* t = m_a->tabell(tabell);
    QStringList kolumner;
    std::vector<int> typer;
    if (!t || !kolumner_av(*t, falt, kolumner, typer))
        return std::nullopt;
    // With no fields, a constant column keeps the SELECT valid, so each id still yields a row.
    if (kolumner.isEmpty())
        kolumner << QStringLiteral("NULL");
    const auto s = m_a->sats(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(kolumner.join(", "), citera(t->namn)));
    if (!s->ok())
        return std::nullopt;
    Utdrag u;
    u.m_faltantal = int(falt.size());
    // The extract has one row per id, in the order of radid. An id that no row has gets an
    // all-Null row with id 0, so row i always answers radid[i]. The statement has no rowid column,
    // so fields start at column 0.
    for (const qint64 id : radid) {
        sqlite3_bind_int64(s->st(), 1, id);
        const int rc = s->step();
        if (rc == SQLITE_ROW) {
            u.lagg_till(s->st(), id, typer, 0);
        } else if (rc == SQLITE_DONE) {
            u.lagg_till(nullptr, 0, typer, 0);
        } else {
            notera_fel(m_a->db, rc);
            qCWarning(lcDatastore) << "rows could not be read:" << sqlite3_errmsg(m_a->db) << t->namn;
            s->aterstall();
            return std::nullopt;
        }
        // Resets the statement so it can be bound to the next id.
        sqlite3_reset(s->st());
    }
    s->aterstall();
    return u;
}

} // namespace datastore
