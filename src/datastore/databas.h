#pragma once

#include "datastore/utdrag.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace datastore
{

// The field types of the program's databases: text of a set size, whole number, money, date, yes/no.
enum class Falttyp { Text, Long, Currency, Date, Boolean };

struct Faltdef {
    QString namn;
    Falttyp typ = Falttyp::Text;
    int storlek = 0;          // maximum length in characters; Text only
    bool autoraknare = false; // Long numbered by the engine

    bool operator==(const Faltdef&) const = default;
};

Faltdef text_falt(const QString& namn, int storlek);
Faltdef long_falt(const QString& namn, bool autoraknare = false);
Faltdef falt_av_typ(const QString& namn, Falttyp typ);

struct Indexdef {
    QString namn; // per table: two tables may each have an index "order"
    QString falt;
    bool primar = false;
    bool unik = false;

    bool operator==(const Indexdef&) const = default;
};

class Recordset;
struct Anslutning;
struct Filidentitet;
struct Tabellschema;
namespace intern
{
class Sats;
}

// How a selection of rows compares its field with the value.
enum class Jamforelse {
    // The field with its leading and trailing blanks (U+0020) removed equals the value exactly, letter case
    // included: how order numbers are compared. The value is compared as given. Answered through the
    // field's trim index where the table has one.
    Trimmad,
    // The field equals the value as find_first compares them: letter case not significant.
    SomVarde,
    // The field equals the value exactly, letter case and blanks included.
    Exakt,
    // The field holds the value somewhere, both upper-cased first (QString::toUpper, so "ß" holds "SS");
    // an empty value is held by every text. Null holds nothing. Read through the field's search index
    // where the table has one.
    InnehallerVersalt,
};

// Which rows a read takes: those whose field compares so with the value.
struct Urval {
    QString falt;
    QString varde;
    Jamforelse jamforelse = Jamforelse::Trimmad;
};

// The values of a few fields of one row, as text: nullopt for Null; Boolean as "True" or "False".
using Radtexter = std::vector<std::optional<QString>>;

// What made a statement fail, for the message a user gets.
enum class Fel {
    Inget,
    Upptagen,     // another installation holds the file past the busy timeout
    Skrivskyddad, // the file or its folder cannot be written
    Full,         // the disk, a quota or the file size limit is reached
    Vagrad,       // the row breaks a unique index, or lacks the value of its primary key
    Wal,          // in write-ahead mode while another program has it open: refused, never written
    Skadad,       // the file is no whole database of ours: damaged, cut short or another kind of file
    Annat,
};

// The kind of the most recent failure of any statement or open on this thread; Fel::Inget after
// nollstall_fel() until something fails.
Fel senaste_fel();
void nollstall_fel();

// How long a statement waits for a lock another installation holds before it fails as Fel::Upptagen: 5
// seconds unless set. Applies to every open from then on.
void satt_lasvantan(int millisekunder);
int lasvantan();

// One database file. Each operation of the program opens its database, works on it and lets it go.
// The connection let go waits, idle and holding no lock, for the next open of the same file, which then
// skips the open and the reading of the schema; it is used again only while the name still leads to the
// same file with the same rights, untouched since (size and times), never by two databases open at once,
// and it reads the file's pages afresh. Failures are return values; nothing here throws or shows a
// message.
class Databas
{
public:
    // Creates a new, empty database. Fails (nullptr) when a file of that name exists in any letter case,
    // or when the file cannot be made.
    static std::unique_ptr<Databas> skapa(const QString& sokvag);
    // Opens the database, first making it when the file is missing or still empty: `bygg` then adds its
    // tables, inside an exclusive transaction of the file itself, so that of several programs doing this
    // at once exactly one builds and the others wait for it and open what it built. Works on any folder
    // SQLite works on (no rename, no link). nullptr when the file cannot be made or built, or is there
    // but not a database of ours, which is then left as it is.
    static std::unique_ptr<Databas> oppna_eller_skapa(const QString& sokvag,
                                                      const std::function<bool(Databas&)>& bygg);
    // Opens an existing database of ours. Never creates a file: a missing file, a file that is not an
    // SQLite database of this program (an Access file, an empty or truncated file) gives nullptr and the
    // file is left untouched. A file that another program put in write-ahead mode is put back to a
    // rollback journal when no other connection has it open, and refused (Fel::Wal) otherwise.
    static std::unique_ptr<Databas> oppna(const QString& sokvag);

    ~Databas();
    Databas(const Databas&) = delete;
    Databas& operator=(const Databas&) = delete;

    QString sokvag() const;

    // Tables in creation order, with the names as created.
    QStringList tabeller() const;
    bool har_tabell(const QString& tabell) const;
    // Fields in creation order; empty when the table is missing.
    QList<Faltdef> falt(const QString& tabell) const;
    bool har_falt(const QString& tabell, const QString& falt) const;
    QList<Indexdef> index(const QString& tabell) const;

    // A new table with its fields and indexes, made in one step: either all of it or nothing.
    bool skapa_tabell(const QString& tabell, const QList<Faltdef>& falt, const QList<Indexdef>& index = {});
    // Appends a field to a table that may already hold rows. A new auto-increment field numbers the
    // existing rows in the order they were added.
    bool lagg_till_falt(const QString& tabell, const Faltdef& falt);
    bool skapa_index(const QString& tabell, const Indexdef& index);

    // The table as a recordset positioned on its first row; nullptr when the table is missing.
    std::unique_ptr<Recordset> oppna_tabell(const QString& tabell);

    // The rows of the table whose field matches the value, in the order they were added, positioned on the
    // newest (walk with move_previous for newest first). Reads only the matching rows; nullptr when the
    // table or the field is missing or the read fails.
    std::unique_ptr<Recordset> oppna_urval(const QString& tabell, const QString& falt, const QString& varde,
                                           Jamforelse jamforelse = Jamforelse::Trimmad);

    // The named fields of the rows that `urval` takes (every row without one), in the order the rows were
    // added. Reads only those fields of those rows; nullopt when the table or a field is missing or the
    // read fails.
    std::optional<std::vector<Radtexter>> las_texter(const QString& tabell, const QStringList& falt,
                                                     const std::optional<Urval>& urval = std::nullopt);
    // The same rows handed over one at a time (the values are valid during the call only), for a read too
    // large to hold twice; false as nullopt above.
    bool las_texter(const QString& tabell, const QStringList& falt, const std::optional<Urval>& urval,
                    const std::function<void(const Radtexter&)>& rad);
    // Up to `hogst` rows that were added after the row with the id `efter` (0: from the first), each with its
    // id, in the order they were added: a long read made a piece at a time, each piece its own statement.
    bool las_texter_efter(const QString& tabell, const QStringList& falt, qint64 efter, qint64 hogst,
                          const std::function<void(qint64, const Radtexter&)>& rad);
    // The fields of every row of the table in the order the rows were added, read in one go (see
    // utdrag.h); nullopt when the table or a field is missing or the read fails.
    std::optional<Utdrag> las_utdrag(const QString& tabell, const QStringList& falt);
    // The same fields of the rows with these ids, in the order given; an id that no row has gives a row
    // of Null values with the id 0.
    std::optional<Utdrag> las_utdrag(const QString& tabell, const QStringList& falt,
                                     const std::vector<qint64>& radid);
    // The same fields of every row in the order the rows were added, handed over a piece of `stycke` rows
    // at a time until `ta_emot` says no more, so that a long table is never held whole; false as above.
    bool las_utdrag_i_stycken(const QString& tabell, const QStringList& falt, qsizetype stycke,
                              const std::function<bool(const Utdrag&)>& ta_emot);
    // The same fields of up to `hogst` rows added after the row with the id `efter` (0: from the first), in
    // the order they were added: a read of a whole table made a piece at a time, each piece its own
    // statement, so that other work runs between the pieces; nullopt as above.
    std::optional<Utdrag> las_utdrag_efter(const QString& tabell, const QStringList& falt, qint64 efter,
                                           qsizetype hogst);
    // Runs `arbete`, whose reads then see one picture of the file however many statements they take:
    // another installation's write waits until it returns. Inside a transaction already open it simply
    // runs. False when the read cannot start or `arbete` gives false.
    bool i_en_lasning(const std::function<bool()>& arbete);

    // The number order index of a field (the rows whose field holds digits alone, by their number), which
    // a report sorted on the field reads its first rows through. Made when missing (true when it is there
    // afterwards); not listed by index().
    bool skapa_talindex(const QString& tabell, const QString& falt);
    bool har_talindex(const QString& tabell, const QString& falt) const;
    enum class Talordning {
        Tal,   // the rows whose field `sortering` holds digits alone (1 to 15): by that number, then by id
        Ovriga // every other row (Null, any other text): in the order they were added
    };
    // The fields of those rows, read through the field's number order index and handed over a piece of
    // `stycke` rows at a time until `ta_emot` says no more; false when the table, a field or the index is
    // missing or the read fails.
    bool las_utdrag_i_talordning(const QString& tabell, const QString& sortering, const QStringList& falt,
                                 Talordning del, qsizetype stycke,
                                 const std::function<bool(const Utdrag&)>& ta_emot);
    // Up to `hogst` of the rows of Talordning::Tal that come after the row with the number and id `efter`
    // in that order (from the first when none): a long read made a piece at a time, each piece its own
    // statement; nullopt as above.
    std::optional<Utdrag> las_utdrag_i_talordning_efter(const QString& tabell, const QString& sortering,
                                                        const QStringList& falt,
                                                        std::optional<std::pair<qint64, qint64>> efter,
                                                        qsizetype hogst);

    // The newest row of the table alone; nullptr when the table is missing.
    std::unique_ptr<Recordset> oppna_sista(const QString& tabell);
    // The row with this id alone (Recordset::radid), however its fields have changed since; tom() when no
    // row has the id any longer. nullptr when the table is missing or the read fails.
    std::unique_ptr<Recordset> oppna_rad(const QString& tabell, qint64 radid);

    // The index on the trimmed field that oppna_urval's Trimmad comparison reads through. Made when
    // missing (true when it is there afterwards); not listed by index().
    bool skapa_trimindex(const QString& tabell, const QString& falt);
    bool har_trimindex(const QString& tabell, const QString& falt) const;
    // An index on the field as stored, which a search for a part of the field scans instead of the table.
    // Made when missing; not listed by index().
    bool skapa_sokindex(const QString& tabell, const QString& falt);
    bool har_sokindex(const QString& tabell, const QString& falt) const;
    // An index of every three-letter piece of the field, which a search for a part of three letters or
    // more reads instead of the rows, so that its cost follows the hits, not the table. The database keeps
    // it current itself on every write, by whatever program of ours writes. Made with the rows the table
    // has when missing (true when it is there afterwards); not listed by index().
    // The rows go in a piece at a time, each piece a short write of its own with a pause after it, so that
    // other installations read and write the file all through the build; what a piece stored stays, so a
    // build that is stopped or killed goes on from there the next time (here or in another installation).
    // Until the last piece is in, searches compare the rows one by one. `mellan` is called before the
    // first piece and after each one; false from it stops the build there.
    struct Indexbygge {
        qint64 klara = 0; // rows of `alla` in the index
        qint64 alla = 0;  // the rows the table had when the build began
    };
    using Mellan_bitarna = std::function<bool(const Indexbygge&)>;
    bool skapa_delindex(const QString& tabell, const QString& falt, const Mellan_bitarna& mellan = {});
    bool har_delindex(const QString& tabell, const QString& falt) const;
    // Whether the piece index is part-way: begun, not yet complete.
    bool bygger_delindex(const QString& tabell, const QString& falt) const;

    // Runs `arbete` inside one write transaction: committed when it returns true, rolled back otherwise
    // (or when the transaction cannot be started). Used where a read and a write must not be split by
    // another installation that shares the data folder.
    bool i_transaktion(const std::function<bool()>& arbete);

private:
    explicit Databas(std::shared_ptr<Anslutning> a);
    // Opens a new connection to the file and checks it whole.
    static std::unique_ptr<Databas> oppna_ny(const QString& fil, const Filidentitet& identitet);
    std::unique_ptr<Recordset> oppna_dar(const Tabellschema& t, const QString& villkor,
                                         const std::optional<QVariant>& varde);
    // The condition of a selection of rows, with the value to bind as ?1 (none when no row can match).
    std::pair<QString, std::optional<QVariant>>
    urvalsvillkor(const Tabellschema& t, const Faltdef& f, const QString& varde, Jamforelse jamforelse) const;
    // Steps the statement of an extract (the row id, then the fields in the types given) to its end, its rows
    // handed over a piece of `stycke` at a time until `ta_emot` says no more; false when it cannot run or
    // the read fails.
    bool las_i_stycken(intern::Sats& s, const Tabellschema& t, const std::vector<int>& typer,
                       qsizetype stycke, const std::function<bool(const Utdrag&)>& ta_emot);
    // Steps the bound statement of one piece of an extract to its end and resets it; nullopt when the read
    // fails.
    std::optional<Utdrag> las_sida(intern::Sats& s, const Tabellschema& t, const std::vector<int>& typer);
    std::shared_ptr<Anslutning> m_a;
};

// A cursor over the rows of one table, in the order the rows were added. Over a whole table it holds the
// rows the table had when it was opened and those added through it, and reads their ids a window at a
// time as it moves; rows another recordset adds are not in it.
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool bof() const;
    bool eof() const;
    // No row at all (both BOF and EOF on a fresh recordset).
    bool tom() const;

    // Moves discard an edit or an add that was not updated. A move past either end sets EOF or BOF;
    // moving further that way fails and returns false.
    bool move_first();
    bool move_last();
    bool move_next();
    bool move_previous();

    // Find the first row (from the top) or the next row (after the current one) whose field equals the
    // value. The value is always compared as a value, whatever characters it holds. Letter case is
    // not significant. Returns true on a match; otherwise the position is kept and no_match() is true.
    bool find_first(const QString& falt, const QString& varde);
    bool find_next(const QString& falt, const QString& varde);
    bool no_match() const;

    // A field of the current row: nullopt when there is no current row or no such field; a null
    // QVariant for a Null value. Text, Date and Currency fields read as QString (dates "yyyy-mm-dd",
    // "hh:mm:ss" or both; amounts with decimal comma), Long as qlonglong, Boolean as bool.
    std::optional<QVariant> varde(const QString& falt) const;
    // The field as text: "" for Null and for a failed read.
    QString text(const QString& falt) const;
    bool ar_null(const QString& falt) const;

    bool add_new();
    bool edit();
    // Sets one field of the pending row. Fails alone (false, the field keeps its value) for a missing
    // field, an auto-increment field, an empty text, a text longer than its field, a non-date in a Date
    // field, a non-number in a number field.
    bool satt(const QString& falt, const QVariant& varde);
    bool satt_null(const QString& falt);
    // Sets the field, or Null when the field refuses the value, so that an overwritten row never keeps
    // an old value beside new ones. False only when the field itself is missing or auto-numbered.
    bool satt_eller_null(const QString& falt, const QVariant& varde);
    // Writes the pending row. On failure (a unique index refuses it) the pending row is kept until a move.
    bool update();
    // The auto-increment value given to the row most recently added by this recordset (0 when none).
    qint64 senaste_id() const;
    // The id of the current row, which names the row whatever is written in it (0 without a current row).
    qint64 radid() const;
    // Moves to the row most recently added or changed by this recordset.
    bool ga_till_senast_andrad();
    // Deletes the current row; the position stays there (no current row) until the next move.
    bool radera();
    void close();

private:
    friend class Databas;
    struct Data;
    explicit Recordset(std::unique_ptr<Data> d);
    std::unique_ptr<Data> d;
};

// Reads the Jet type name kept in the schema ("TEXT(30)", "LONG", "COUNTER", ...).
std::optional<Faltdef> tolka_typnamn(const QString& namn, const QString& typnamn);
QString typnamn(const Faltdef& f);

} // namespace datastore
