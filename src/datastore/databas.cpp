#include "datastore/databas.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace datastore
{

namespace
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
quint64 g_skrivgeneration = 1;

QString citera(const QString& namn)
{
    QString s = namn;
    s.replace('"', "\"\"");
    return '"' + s + '"';
}

bool lika_namn(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

bool ar_intern(const QString& tabell)
{
    return tabell.startsWith("_vx_") || tabell.startsWith("sqlite_");
}

// Jet's text comparison ignores letter case, also for å, ä and ö.
void jet_lika(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto text = [](sqlite3_value* v) {
        const void* p = sqlite3_value_text16(v);
        if (!p)
            return QString();
        return QString(static_cast<const QChar*>(p), sqlite3_value_bytes16(v) / 2);
    };
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, text(argv[0]).toCaseFolded() == text(argv[1]).toCaseFolded() ? 1 : 0);
}

class Sats
{
public:
    Sats(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &m_st, nullptr) != SQLITE_OK) {
            qCWarning(lcDatastore) << "prepare failed:" << sqlite3_errmsg(db) << sql;
            m_st = nullptr;
        }
    }
    ~Sats() { sqlite3_finalize(m_st); }
    Sats(const Sats&) = delete;
    Sats& operator=(const Sats&) = delete;

    bool ok() const { return m_st != nullptr; }
    sqlite3_stmt* st() const { return m_st; }
    void bind(int i, const QVariant& v) { bind_varde(m_st, i, v); }
    int step() { return m_st ? sqlite3_step(m_st) : SQLITE_ERROR; }
    bool kor()
    {
        ++g_skrivgeneration;
        const int rc = step();
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            qCWarning(lcDatastore) << "statement failed:" << sqlite3_errmsg(m_db);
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
    sqlite3_stmt* m_st = nullptr;
};

bool kor_sql(sqlite3* db, const QString& sql)
{
    ++g_skrivgeneration;
    char* fel = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &fel) != SQLITE_OK) {
        qCWarning(lcDatastore) << "sql failed:" << (fel ? fel : "") << sql;
        sqlite3_free(fel);
        return false;
    }
    return true;
}

QVariant kolumnvarde(sqlite3_stmt* st, int col, const Faltdef& f)
{
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return QVariant();
    switch (f.typ) {
    case Falttyp::Long:
        return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case Falttyp::Boolean:
        return QVariant(sqlite3_column_int64(st, col) != 0);
    case Falttyp::Currency: {
        const qint64 enheter = sqlite3_column_int64(st, col);
        QString s = QString::number(qAbs(enheter) / kValutaSkala);
        qint64 rest = qAbs(enheter) % kValutaSkala;
        if (rest) {
            QString dec = QString::number(rest).rightJustified(4, '0');
            while (dec.endsWith('0'))
                dec.chop(1);
            s += ',' + dec;
        }
        return QVariant(enheter < 0 ? '-' + s : s);
    }
    case Falttyp::Text:
    case Falttyp::Date:
        break;
    }
    const void* p = sqlite3_column_text16(st, col);
    return QVariant(QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, col) / 2));
}

// Jet takes dates as "1998-1-1", "1998-01-01 12:30:00" or a bare time "12:30:00" (a time on no day).
std::optional<QString> normalisera_datum(const QString& text)
{
    static const QRegularExpression re(
        R"(^\s*(?:(\d{4})-(\d{1,2})-(\d{1,2}))?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    QString ut;
    if (!m.captured(1).isEmpty()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid())
            return std::nullopt;
        ut = d.toString("yyyy-MM-dd");
    }
    if (!m.captured(4).isEmpty()) {
        const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!t.isValid())
            return std::nullopt;
        // A date at midnight is shown as the date alone.
        if (ut.isEmpty() || t != QTime(0, 0))
            ut += (ut.isEmpty() ? "" : " ") + t.toString("hh:mm:ss");
    }
    return ut;
}

// An exact decimal text ("12,5", "-3", "1 234,50") as 1/10000 units; nullopt when it is no number.
std::optional<qint64> las_valuta(const QString& text)
{
    QString s = text.trimmed();
    s.remove(' ').remove(QChar(0x00A0));
    s.replace(QChar(0x2212), '-');
    static const QRegularExpression re(R"(^([+-]?)(\d*)(?:[,.](\d*))?$)");
    const auto m = re.match(s);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    bool ok = true;
    const qint64 hel = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
    if (!ok || hel > 900000000000000LL)
        return std::nullopt;
    QString dec = m.captured(3);
    qint64 frak = 0;
    if (!dec.isEmpty()) {
        const bool uppat = dec.size() > 4 && dec[4] >= '5';
        dec = dec.left(4).leftJustified(4, '0');
        frak = dec.toLongLong() + (uppat ? 1 : 0);
    }
    const qint64 v = hel * kValutaSkala + frak;
    return m.captured(1) == "-" ? -v : v;
}

// A write transaction of our own, or nothing when the caller already holds one.
class Skrivning
{
public:
    explicit Skrivning(sqlite3* db) : m_db(db)
    {
        m_egen = sqlite3_get_autocommit(db) != 0;
        m_ok = !m_egen || kor_sql(db, "BEGIN IMMEDIATE");
    }
    ~Skrivning()
    {
        if (m_egen && m_ok && !m_klar)
            kor_sql(m_db, "ROLLBACK");
    }
    bool startad() const { return m_ok; }
    bool avsluta(bool lyckades)
    {
        m_klar = true;
        if (!m_egen || !m_ok)
            return lyckades && m_ok;
        if (lyckades && kor_sql(m_db, "COMMIT"))
            return true;
        kor_sql(m_db, "ROLLBACK");
        return false;
    }

private:
    sqlite3* m_db;
    bool m_egen = false;
    bool m_ok = false;
    bool m_klar = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Type names kept in the schema

QString typnamn(const Faltdef& f)
{
    switch (f.typ) {
    case Falttyp::Text:
        return QString("TEXT(%1)").arg(f.storlek);
    case Falttyp::Long:
        return f.autoraknare ? "COUNTER" : "LONG";
    case Falttyp::Currency:
        return "CURRENCY";
    case Falttyp::Date:
        return "DATETIME";
    case Falttyp::Boolean:
        return "BIT";
    }
    return {};
}

std::optional<Faltdef> tolka_typnamn(const QString& namn, const QString& typ)
{
    const QString t = typ.trimmed().toUpper();
    static const QRegularExpression text(R"(^TEXT\s*\(\s*(\d+)\s*\)$)");
    if (const auto m = text.match(t); m.hasMatch())
        return text_falt(namn, m.captured(1).toInt());
    if (t == "LONG")
        return long_falt(namn);
    if (t == "COUNTER")
        return long_falt(namn, true);
    if (t == "CURRENCY")
        return falt_av_typ(namn, Falttyp::Currency);
    if (t == "DATETIME")
        return falt_av_typ(namn, Falttyp::Date);
    if (t == "BIT")
        return falt_av_typ(namn, Falttyp::Boolean);
    return std::nullopt;
}

Faltdef text_falt(const QString& namn, int storlek)
{
    return Faltdef{namn, Falttyp::Text, storlek, false};
}

Faltdef long_falt(const QString& namn, bool autoraknare)
{
    return Faltdef{namn, Falttyp::Long, 0, autoraknare};
}

Faltdef falt_av_typ(const QString& namn, Falttyp typ)
{
    return Faltdef{namn, typ, 0, false};
}

// ---------------------------------------------------------------------------------------------------
// The connection and its schema

struct Tabellschema {
    QString namn;
    QList<Faltdef> falt;

    int kolumn(const QString& faltnamn) const
    {
        for (int i = 0; i < falt.size(); ++i)
            if (lika_namn(falt[i].namn, faltnamn))
                return i;
        return -1;
    }
};

struct Anslutning {
    sqlite3* db = nullptr;
    QString sokvag;
    QList<Tabellschema> schema; // creation order

    ~Anslutning()
    {
        if (db)
            sqlite3_close_v2(db);
    }

    const Tabellschema* tabell(const QString& namn) const
    {
        for (const auto& t : schema)
            if (lika_namn(t.namn, namn))
                return &t;
        return nullptr;
    }

    bool las_schema()
    {
        schema.clear();
        Sats tab(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        if (!tab.ok())
            return false;
        int rc;
        while ((rc = tab.step()) == SQLITE_ROW) {
            const QString namn = tab.text(0);
            if (ar_intern(namn))
                continue;
            Tabellschema t{namn, {}};
            Sats info(db, "PRAGMA table_info(" + citera(namn) + ")");
            while (info.step() == SQLITE_ROW) {
                if (info.text(1) == kRadkolumn)
                    continue;
                const auto f = tolka_typnamn(info.text(1), info.text(2));
                if (!f) {
                    qCWarning(lcDatastore) << "unknown field type" << info.text(2) << "in" << namn;
                    return false;
                }
                t.falt.append(*f);
            }
            schema.append(t);
        }
        return rc == SQLITE_DONE;
    }
};

Databas::Databas(std::shared_ptr<Anslutning> a) : m_a(std::move(a)) {}
Databas::~Databas() = default;

QString Databas::sokvag() const
{
    return m_a->sokvag;
}

namespace
{

std::shared_ptr<Anslutning> anslut(const QString& fil, int flaggor)
{
    auto a = std::make_shared<Anslutning>();
    a->sokvag = fil;
    if (sqlite3_open_v2(QFile::encodeName(fil).constData(), &a->db, flaggor, nullptr) != SQLITE_OK) {
        qCWarning(lcDatastore) << "cannot open" << fil << (a->db ? sqlite3_errmsg(a->db) : "");
        return nullptr;
    }
    sqlite3_busy_timeout(a->db, 5000);
    sqlite3_extended_result_codes(a->db, 1);
    sqlite3_create_function_v2(a->db, "jet_lika", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &jet_lika,
                               nullptr, nullptr, nullptr);
    return a;
}

// The first bytes of every SQLite file; an Access file or an empty file never starts so. A file cut short
// (a copy broken off, a full disk) is refused too: its size must be whole pages, as many as the header
// says, or the first write would fill the missing part in and change a damaged file.
bool ar_hel_sqlite_fil(const QString& fil)
{
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    auto u16 = [&](int i) { return (quint32(quint8(h[i])) << 8) | quint8(h[i + 1]); };
    auto u32 = [&](int i) { return (u16(i) << 16) | u16(i + 2); };
    const qint64 sidstorlek = u16(16) == 1 ? 65536 : u16(16);
    if (sidstorlek < 512 || (sidstorlek & (sidstorlek - 1)) != 0)
        return false;
    // After a crash in the middle of a write the file may have any size; SQLite puts it right from the
    // journal beside it at the next open.
    if (QFileInfo(fil + "-journal").size() > 0)
        return true;
    const qint64 storlek = f.size();
    if (storlek % sidstorlek != 0)
        return false;
    // The page count in the header is valid when its change counter matches "version valid for".
    const qint64 sidor = u32(28);
    if (sidor > 0 && u32(24) == u32(92) && storlek != sidor * sidstorlek)
        return false;
    return true;
}

} // namespace

std::unique_ptr<Databas> Databas::skapa(const QString& sokvag)
{
    const QString fil = platform::los_sokvag(sokvag);
    if (QFileInfo::exists(fil))
        return nullptr;
    // Claim the name first, so that two creators can never both believe they made the file.
    const int fd = ::open(QFile::encodeName(fil).constData(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    if (fd < 0) {
        qCWarning(lcDatastore) << "cannot create" << fil;
        return nullptr;
    }
    ::close(fd);
    auto a = anslut(fil, SQLITE_OPEN_READWRITE);
    const bool ok = a && kor_sql(a->db, QString("PRAGMA application_id = %1;"
                                                "PRAGMA journal_mode = DELETE;"
                                                "BEGIN;"
                                                "CREATE TABLE %2 (tabell TEXT, namn TEXT, falt TEXT,"
                                                " primar INTEGER, unik INTEGER);"
                                                "CREATE TABLE %3 (tabell TEXT, falt TEXT, senaste INTEGER);"
                                                "COMMIT;")
                                            .arg(kApplikationsId)
                                            .arg(kIndexTabell, kRaknarTabell));
    if (!ok) {
        a.reset();
        QFile::remove(fil);
        return nullptr;
    }
    return std::unique_ptr<Databas>(new Databas(a));
}

std::unique_ptr<Databas> Databas::oppna(const QString& sokvag)
{
    const QString fil = platform::los_sokvag(sokvag);
    if (!QFileInfo(fil).isFile() || !ar_hel_sqlite_fil(fil))
        return nullptr;
    auto a = anslut(fil, SQLITE_OPEN_READWRITE);
    if (!a)
        return nullptr;
    Sats id(a->db, "PRAGMA application_id");
    if (id.step() != SQLITE_ROW || id.int64(0) != kApplikationsId) {
        qCWarning(lcDatastore) << fil << "is not a database of this program";
        return nullptr;
    }
    if (!a->las_schema())
        return nullptr;
    return std::unique_ptr<Databas>(new Databas(a));
}

QStringList Databas::tabeller() const
{
    QStringList ut;
    for (const auto& t : m_a->schema)
        ut << t.namn;
    return ut;
}

bool Databas::har_tabell(const QString& tabell) const
{
    return m_a->tabell(tabell) != nullptr;
}

QList<Faltdef> Databas::falt(const QString& tabell) const
{
    const auto* t = m_a->tabell(tabell);
    return t ? t->falt : QList<Faltdef>{};
}

bool Databas::har_falt(const QString& tabell, const QString& falt) const
{
    const auto* t = m_a->tabell(tabell);
    return t && t->kolumn(falt) >= 0;
}

QList<Indexdef> Databas::index(const QString& tabell) const
{
    QList<Indexdef> ut;
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return ut;
    Sats s(m_a->db, QString("SELECT namn, falt, primar, unik FROM %1 WHERE tabell = ?1 ORDER BY rowid")
                        .arg(kIndexTabell));
    s.bind(1, t->namn);
    while (s.step() == SQLITE_ROW)
        ut.append(Indexdef{s.text(0), s.text(1), s.int64(2) != 0, s.int64(3) != 0});
    return ut;
}

namespace
{

bool giltigt_namn(const QString& namn)
{
    return !namn.trimmed().isEmpty() && !ar_intern(namn) && !namn.contains(QChar(0));
}

QString kolumndefinition(const Faltdef& f)
{
    return citera(f.namn) + ' ' + typnamn(f);
}

} // namespace

bool Databas::skapa_tabell(const QString& tabell, const QList<Faltdef>& falt, const QList<Indexdef>& index)
{
    if (!giltigt_namn(tabell) || har_tabell(tabell) || falt.isEmpty())
        return false;
    // The hidden row number keeps the order of adding and is never given out twice, also after the
    // newest row was deleted.
    QStringList kolumner{citera(kRadkolumn) + " INTEGER PRIMARY KEY AUTOINCREMENT"};
    QSet<QString> sedda;
    for (const auto& f : falt) {
        if (!giltigt_namn(f.namn) || sedda.contains(f.namn.toCaseFolded()) ||
            (f.typ == Falttyp::Text && (f.storlek < 1 || f.storlek > 255)) ||
            (f.autoraknare && f.typ != Falttyp::Long))
            return false;
        sedda.insert(f.namn.toCaseFolded());
        kolumner << kolumndefinition(f);
    }
    Skrivning skrivning(m_a->db);
    if (!skrivning.startad())
        return false;
    bool ok = kor_sql(m_a->db, "CREATE TABLE " + citera(tabell) + " (" + kolumner.join(", ") + ")");
    for (const auto& f : falt) {
        if (ok && f.autoraknare) {
            Sats s(m_a->db,
                   QString("INSERT INTO %1 (tabell, falt, senaste) VALUES (?1, ?2, 0)").arg(kRaknarTabell));
            s.bind(1, tabell);
            s.bind(2, f.namn);
            ok = s.kor();
        }
    }
    if (ok) {
        ok = m_a->las_schema();
        for (const auto& i : index)
            ok = ok && skapa_index(tabell, i);
    }
    ok = skrivning.avsluta(ok);
    m_a->las_schema();
    return ok;
}

bool Databas::lagg_till_falt(const QString& tabell, const Faltdef& f)
{
    const auto* t = m_a->tabell(tabell);
    if (!t || !giltigt_namn(f.namn) || t->kolumn(f.namn) >= 0 ||
        (f.typ == Falttyp::Text && (f.storlek < 1 || f.storlek > 255)) ||
        (f.autoraknare && f.typ != Falttyp::Long))
        return false;
    const QString tnamn = t->namn;
    Skrivning skrivning(m_a->db);
    if (!skrivning.startad())
        return false;
    bool ok = kor_sql(m_a->db, "ALTER TABLE " + citera(tnamn) + " ADD COLUMN " + kolumndefinition(f));
    if (ok && f.autoraknare) {
        ok = kor_sql(m_a->db, QString("UPDATE %1 SET %2 = n.nr FROM (SELECT rowid AS rad, row_number() OVER "
                                      "(ORDER BY rowid) AS nr FROM %1) AS n WHERE %1.rowid = n.rad")
                                  .arg(citera(tnamn), citera(f.namn)));
        Sats s(m_a->db,
               QString("INSERT INTO %1 (tabell, falt, senaste) VALUES (?1, ?2, (SELECT count(*) FROM %2))")
                   .arg(kRaknarTabell, citera(tnamn)));
        s.bind(1, tnamn);
        s.bind(2, f.namn);
        ok = ok && s.kor();
    }
    ok = skrivning.avsluta(ok);
    m_a->las_schema();
    return ok;
}

bool Databas::skapa_index(const QString& tabell, const Indexdef& i)
{
    const auto* t = m_a->tabell(tabell);
    if (!t || i.namn.trimmed().isEmpty())
        return false;
    const int kol = t->kolumn(i.falt);
    if (kol < 0)
        return false;
    for (const auto& finns : index(tabell))
        if (lika_namn(finns.namn, i.namn))
            return false;
    const Faltdef& f = t->falt[kol];
    // SQLite's index names are global; the table's name keeps two tables' "order" indexes apart.
    const QString sqlnamn = t->namn + '.' + i.namn;
    const QString kolumn = citera(f.namn) + (f.typ == Falttyp::Text ? " COLLATE NOCASE" : "");
    bool ok = kor_sql(
        m_a->db, QString("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg(i.unik || i.primar ? "UNIQUE " : "", citera(sqlnamn), citera(t->namn), kolumn));
    if (ok) {
        Sats s(m_a->db,
               QString("INSERT INTO %1 (tabell, namn, falt, primar, unik) VALUES (?1, ?2, ?3, ?4, ?5)")
                   .arg(kIndexTabell));
        s.bind(1, t->namn);
        s.bind(2, i.namn);
        s.bind(3, f.namn);
        s.bind(4, i.primar ? 1 : 0);
        s.bind(5, i.unik || i.primar ? 1 : 0);
        ok = s.kor();
    }
    return ok;
}

bool Databas::i_transaktion(const std::function<bool()>& arbete)
{
    Skrivning skrivning(m_a->db);
    if (!skrivning.startad())
        return false;
    const bool ok = arbete();
    return skrivning.avsluta(ok);
}

// ---------------------------------------------------------------------------------------------------
// Recordset

struct Recordset::Data {
    std::shared_ptr<Anslutning> a;
    Tabellschema t;
    std::vector<qint64> rader; // rowids in the order the rows were added
    std::vector<bool> raderad;
    qint64 pos = 0; // -1 before the first row (BOF), rader.size() after the last (EOF)
    bool bof = false;
    bool eof = false;
    bool no_match = false;

    enum class Lage { Ingen, Ny, Andra } lage = Lage::Ingen;
    QList<QVariant> buffert;
    QList<bool> satt;
    qint64 redigerad_rad = 0;
    qint64 senaste_id = 0;
    qint64 senast_andrad = 0;

    QHash<int, std::shared_ptr<Sats>> lasare;
    struct Block {
        qint64 nummer = -1;
        quint64 generation = 0;
        std::vector<std::optional<QVariant>> varden;
    };
    QHash<int, Block> block;

    bool har_aktuell() const { return pos >= 0 && pos < qint64(rader.size()) && !raderad[size_t(pos)]; }

    void slapp_redigering()
    {
        lage = Lage::Ingen;
        buffert.clear();
        satt.clear();
    }

    int autokolumn() const
    {
        for (int i = 0; i < t.falt.size(); ++i)
            if (t.falt[i].autoraknare)
                return i;
        return -1;
    }

    // A field of the current row. Values are fetched a block of rows at a time for one field: every
    // statement outside a transaction takes and releases the file lock, which would otherwise dominate a
    // walk over a large table. A block is dropped whenever anything of ours writes to a database.
    std::optional<QVariant> las(int kol) const
    {
        auto* jag = const_cast<Data*>(this);
        const qint64 block = pos / kBlockstorlek;
        Block& b = jag->block[kol];
        if (b.nummer != block || b.generation != g_skrivgeneration || b.varden.empty()) {
            if (!jag->hamta_block(kol, block))
                return std::nullopt;
        }
        const auto& v = b.varden[size_t(pos - block * kBlockstorlek)];
        if (!v)
            return std::nullopt; // deleted meanwhile by someone else
        return v;
    }

    bool hamta_block(int kol, qint64 block)
    {
        auto& s = lasare[kol];
        if (!s)
            s = std::make_shared<Sats>(a->db,
                                       QString("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ?1 AND ?2 "
                                               "ORDER BY rowid")
                                           .arg(citera(t.falt[kol].namn), citera(t.namn)));
        if (!s->ok())
            return false;
        const qint64 forsta = block * kBlockstorlek;
        const qint64 sista = qMin(forsta + kBlockstorlek, qint64(rader.size())) - 1;
        Block& b = this->block[kol];
        b.nummer = block;
        b.generation = g_skrivgeneration;
        b.varden.assign(size_t(sista - forsta + 1), std::nullopt);
        sqlite3_reset(s->st());
        sqlite3_bind_int64(s->st(), 1, rader[size_t(forsta)]);
        sqlite3_bind_int64(s->st(), 2, rader[size_t(sista)]);
        qint64 i = forsta;
        int rc;
        while ((rc = s->step()) == SQLITE_ROW) {
            const qint64 rowid = s->int64(0);
            while (i <= sista && rader[size_t(i)] < rowid)
                ++i;
            if (i > sista)
                break;
            if (rader[size_t(i)] == rowid)
                b.varden[size_t(i - forsta)] = kolumnvarde(s->st(), 1, t.falt[kol]);
        }
        sqlite3_reset(s->st());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            b.varden.clear();
            return false;
        }
        return true;
    }

    // Validates and converts a value for a field; nullopt when the field refuses it.
    std::optional<QVariant> konvertera(const Faltdef& f, const QVariant& v) const
    {
        const bool ar_text = v.typeId() == QMetaType::QString;
        switch (f.typ) {
        case Falttyp::Text: {
            const QString s = ar_text ? v.toString()
                              : v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                                  ? QString::number(v.toDouble(), 'g', 15).replace('.', ',')
                                  : v.toString();
            if (s.isEmpty() || s.size() > f.storlek)
                return std::nullopt;
            return QVariant(s);
        }
        case Falttyp::Date: {
            if (v.typeId() == QMetaType::QDate)
                return QVariant(v.toDate().toString("yyyy-MM-dd"));
            if (v.typeId() == QMetaType::QDateTime)
                return normalisera_datum(v.toDateTime().toString("yyyy-MM-dd hh:mm:ss"));
            if (v.typeId() == QMetaType::QTime)
                return QVariant(v.toTime().toString("hh:mm:ss"));
            if (const auto d = normalisera_datum(v.toString()))
                return QVariant(*d);
            return std::nullopt;
        }
        case Falttyp::Long: {
            if (ar_text) {
                const auto u = las_valuta(v.toString());
                if (!u)
                    return std::nullopt;
                // Jet rounds a fraction to the nearest whole number.
                return QVariant(
                    qlonglong((*u + (*u >= 0 ? kValutaSkala / 2 : -kValutaSkala / 2)) / kValutaSkala));
            }
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                return std::nullopt;
            return QVariant(qlonglong(qRound64(d)));
        }
        case Falttyp::Currency: {
            if (ar_text) {
                const auto u = las_valuta(v.toString());
                return u ? std::optional<QVariant>(QVariant(qlonglong(*u))) : std::nullopt;
            }
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                return std::nullopt;
            return QVariant(qlonglong(qRound64(d * kValutaSkala)));
        }
        case Falttyp::Boolean: {
            if (v.typeId() == QMetaType::Bool)
                return v;
            const QString s = v.toString().trimmed().toLower();
            if (s == "true" || s == "sant" || s == "-1" || s == "1")
                return QVariant(true);
            if (s == "false" || s == "falskt" || s == "0")
                return QVariant(false);
            return std::nullopt;
        }
        }
        return std::nullopt;
    }

    bool skriv()
    {
        QStringList namn;
        QList<QVariant> varden;
        for (int i = 0; i < t.falt.size(); ++i) {
            if (!satt[i])
                continue;
            namn << citera(t.falt[i].namn);
            const Faltdef& f = t.falt[i];
            QVariant v = buffert[i];
            if (f.typ == Falttyp::Currency && !v.isNull())
                v = QVariant(v.toLongLong()); // already units
            varden << v;
        }
        if (lage == Lage::Andra) {
            if (namn.isEmpty())
                return true;
            QStringList tilldelning;
            for (int i = 0; i < namn.size(); ++i)
                tilldelning << namn[i] + " = ?" + QString::number(i + 1);
            Sats s(a->db, QString("UPDATE %1 SET %2 WHERE rowid = ?%3")
                              .arg(citera(t.namn), tilldelning.join(", "))
                              .arg(namn.size() + 1));
            for (int i = 0; i < varden.size(); ++i)
                s.bind(i + 1, varden[i]);
            sqlite3_bind_int64(s.st(), int(varden.size() + 1), redigerad_rad);
            if (!s.kor())
                return false;
            senast_andrad = redigerad_rad;
            return true;
        }

        // A new row: the auto-increment number and the row are written together.
        const int auto_kol = autokolumn();
        Skrivning skrivning(a->db);
        if (!skrivning.startad())
            return false;
        ++g_skrivgeneration;
        qint64 id = 0;
        bool ok = true;
        if (auto_kol >= 0) {
            Sats upp(a->db, QString("UPDATE %1 SET senaste = senaste + 1 WHERE tabell = ?1 AND falt = ?2 "
                                    "RETURNING senaste")
                                .arg(kRaknarTabell));
            upp.bind(1, t.namn);
            upp.bind(2, t.falt[auto_kol].namn);
            if (upp.step() == SQLITE_ROW) {
                id = upp.int64(0);
            } else {
                // No counter row (a table made by hand): number after the highest stored value.
                Sats max(a->db, QString("SELECT coalesce(max(%1), 0) + 1 FROM %2")
                                    .arg(citera(t.falt[auto_kol].namn), citera(t.namn)));
                ok = max.step() == SQLITE_ROW;
                id = max.int64(0);
            }
            namn << citera(t.falt[auto_kol].namn);
            varden << QVariant(qlonglong(id));
        }
        QString sql;
        if (namn.isEmpty()) {
            sql = "INSERT INTO " + citera(t.namn) + " DEFAULT VALUES";
        } else {
            QStringList platser;
            for (int i = 0; i < namn.size(); ++i)
                platser << "?" + QString::number(i + 1);
            sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(citera(t.namn), namn.join(", "), platser.join(", "));
        }
        if (ok) {
            Sats s(a->db, sql);
            for (int i = 0; i < varden.size(); ++i)
                s.bind(i + 1, varden[i]);
            ok = s.kor();
        }
        const qint64 rowid = sqlite3_last_insert_rowid(a->db);
        if (!skrivning.avsluta(ok))
            return false;
        // The position stays where it was before the add; past the end stays past the end.
        const bool var_eof = pos >= qint64(rader.size());
        rader.push_back(rowid);
        raderad.push_back(false);
        if (var_eof)
            pos = qint64(rader.size());
        senaste_id = id;
        senast_andrad = rowid;
        return true;
    }

    qint64 nasta_fran(qint64 fran) const
    {
        while (fran < qint64(rader.size()) && raderad[size_t(fran)])
            ++fran;
        return fran;
    }

    qint64 foregaende_fran(qint64 fran) const
    {
        while (fran >= 0 && raderad[size_t(fran)])
            --fran;
        return fran;
    }
};

Recordset::Recordset(std::unique_ptr<Data> data) : d(std::move(data)) {}
Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Databas::oppna_tabell(const QString& tabell)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return nullptr;
    auto d = std::make_unique<Recordset::Data>();
    d->a = m_a;
    d->t = *t;
    Sats s(m_a->db, "SELECT rowid FROM " + citera(t->namn) + " ORDER BY rowid");
    if (!s.ok())
        return nullptr;
    while (s.step() == SQLITE_ROW)
        d->rader.push_back(s.int64(0));
    d->raderad.assign(d->rader.size(), false);
    std::unique_ptr<Recordset> rs(new Recordset(std::move(d)));
    rs->move_first();
    return rs;
}

bool Recordset::bof() const
{
    return d->bof;
}

bool Recordset::eof() const
{
    return d->eof;
}

bool Recordset::tom() const
{
    return d->nasta_fran(0) >= qint64(d->rader.size());
}

bool Recordset::move_first()
{
    d->slapp_redigering();
    d->pos = d->nasta_fran(0);
    const bool tomt = d->pos >= qint64(d->rader.size());
    d->bof = d->eof = tomt;
    return !tomt;
}

bool Recordset::move_last()
{
    d->slapp_redigering();
    d->pos = d->foregaende_fran(qint64(d->rader.size()) - 1);
    const bool tomt = d->pos < 0;
    d->bof = d->eof = tomt;
    if (tomt)
        d->pos = qint64(d->rader.size());
    return !tomt;
}

bool Recordset::move_next()
{
    if (d->eof)
        return false;
    d->slapp_redigering();
    d->pos = d->nasta_fran(d->pos + 1);
    d->bof = false;
    d->eof = d->pos >= qint64(d->rader.size());
    return !d->eof;
}

bool Recordset::move_previous()
{
    if (d->bof)
        return false;
    d->slapp_redigering();
    d->pos = d->foregaende_fran(qMin(d->pos, qint64(d->rader.size())) - 1);
    d->eof = false;
    d->bof = d->pos < 0;
    if (d->bof)
        d->pos = -1;
    return !d->bof;
}

namespace
{

bool ar_ascii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

bool Recordset::find_next(const QString& falt, const QString& varde)
{
    d->no_match = true;
    const int kol = d->t.kolumn(falt);
    if (kol < 0)
        return false;
    const Faltdef& f = d->t.falt[kol];
    const qint64 start = d->bof ? 0 : d->pos + 1;
    if (start >= qint64(d->rader.size()))
        return false;
    // ASCII values compare under NOCASE, which the index on the field can answer; other letters need
    // the full case folding of jet_lika.
    const QString villkor = f.typ != Falttyp::Text ? citera(f.namn) + " = ?1"
                            : ar_ascii(varde)      ? citera(f.namn) + " = ?1 COLLATE NOCASE"
                                                   : "jet_lika(" + citera(f.namn) + ", ?1)";
    Sats s(d->a->db, QString("SELECT rowid FROM %1 WHERE %2 AND rowid >= ?2 ORDER BY rowid")
                         .arg(citera(d->t.namn), villkor));
    if (!s.ok())
        return false;
    if (f.typ == Falttyp::Text || f.typ == Falttyp::Date) {
        s.bind(1,
               f.typ == Falttyp::Date ? QVariant(normalisera_datum(varde).value_or(varde)) : QVariant(varde));
    } else if (const auto v = d->konvertera(f, QVariant(varde))) {
        s.bind(1, *v);
    } else {
        return false;
    }
    sqlite3_bind_int64(s.st(), 2, d->rader[size_t(start)]);
    // The rowids only grow, so walk our own list alongside the matches.
    qint64 i = start;
    while (s.step() == SQLITE_ROW) {
        const qint64 rowid = s.int64(0);
        while (i < qint64(d->rader.size()) && d->rader[size_t(i)] < rowid)
            ++i;
        if (i >= qint64(d->rader.size()))
            break;
        if (d->rader[size_t(i)] == rowid && !d->raderad[size_t(i)]) {
            d->slapp_redigering();
            d->pos = i;
            d->bof = d->eof = false;
            d->no_match = false;
            return true;
        }
    }
    return false;
}

bool Recordset::find_first(const QString& falt, const QString& varde)
{
    const qint64 pos = d->pos;
    const bool bof = d->bof, eof = d->eof;
    d->pos = -1;
    d->bof = true;
    if (find_next(falt, varde))
        return true;
    d->pos = pos;
    d->bof = bof;
    d->eof = eof;
    return false;
}

bool Recordset::no_match() const
{
    return d->no_match;
}

std::optional<QVariant> Recordset::varde(const QString& falt) const
{
    const int kol = d->t.kolumn(falt);
    if (kol < 0)
        return std::nullopt;
    if (d->lage != Data::Lage::Ingen && d->satt[kol]) {
        const Faltdef& f = d->t.falt[kol];
        const QVariant v = d->buffert[kol];
        if (f.typ == Falttyp::Currency && !v.isNull()) {
            // Show a pending amount the way a stored one reads.
            const qint64 u = v.toLongLong();
            QString s = QString::number(qAbs(u) / kValutaSkala);
            if (const qint64 rest = qAbs(u) % kValutaSkala) {
                QString dec = QString::number(rest).rightJustified(4, '0');
                while (dec.endsWith('0'))
                    dec.chop(1);
                s += ',' + dec;
            }
            return QVariant(u < 0 ? '-' + s : s);
        }
        return v;
    }
    if (d->lage == Data::Lage::Ny)
        return QVariant();
    if (!d->har_aktuell())
        return std::nullopt;
    return d->las(kol);
}

QString Recordset::text(const QString& falt) const
{
    const auto v = varde(falt);
    if (!v || v->isNull())
        return QString();
    if (v->typeId() == QMetaType::Bool)
        return v->toBool() ? "True" : "False";
    return v->toString();
}

bool Recordset::ar_null(const QString& falt) const
{
    const auto v = varde(falt);
    return v && v->isNull();
}

bool Recordset::add_new()
{
    d->slapp_redigering();
    d->lage = Data::Lage::Ny;
    d->buffert = QList<QVariant>(d->t.falt.size());
    d->satt = QList<bool>(d->t.falt.size(), false);
    return true;
}

bool Recordset::edit()
{
    d->slapp_redigering();
    if (!d->har_aktuell())
        return false;
    d->lage = Data::Lage::Andra;
    d->redigerad_rad = d->rader[size_t(d->pos)];
    d->buffert = QList<QVariant>(d->t.falt.size());
    d->satt = QList<bool>(d->t.falt.size(), false);
    return true;
}

bool Recordset::satt(const QString& falt, const QVariant& varde)
{
    if (d->lage == Data::Lage::Ingen)
        return false;
    const int kol = d->t.kolumn(falt);
    if (kol < 0 || d->t.falt[kol].autoraknare)
        return false;
    if (varde.isNull() && varde.typeId() != QMetaType::QString)
        return satt_null(falt);
    const auto v = d->konvertera(d->t.falt[kol], varde);
    if (!v)
        return false;
    d->buffert[kol] = *v;
    d->satt[kol] = true;
    return true;
}

bool Recordset::satt_null(const QString& falt)
{
    if (d->lage == Data::Lage::Ingen)
        return false;
    const int kol = d->t.kolumn(falt);
    if (kol < 0 || d->t.falt[kol].autoraknare)
        return false;
    d->buffert[kol] = QVariant();
    d->satt[kol] = true;
    return true;
}

bool Recordset::satt_eller_null(const QString& falt, const QVariant& varde)
{
    return satt(falt, varde) || satt_null(falt);
}

bool Recordset::update()
{
    if (d->lage == Data::Lage::Ingen)
        return false;
    if (!d->skriv())
        return false;
    d->slapp_redigering();
    return true;
}

qint64 Recordset::senaste_id() const
{
    return d->senaste_id;
}

bool Recordset::ga_till_senast_andrad()
{
    for (qint64 i = 0; i < qint64(d->rader.size()); ++i) {
        if (d->rader[size_t(i)] == d->senast_andrad && !d->raderad[size_t(i)]) {
            d->slapp_redigering();
            d->pos = i;
            d->bof = d->eof = false;
            return true;
        }
    }
    return false;
}

bool Recordset::radera()
{
    if (!d->har_aktuell())
        return false;
    d->slapp_redigering();
    Sats s(d->a->db, "DELETE FROM " + citera(d->t.namn) + " WHERE rowid = ?1");
    sqlite3_bind_int64(s.st(), 1, d->rader[size_t(d->pos)]);
    if (!s.kor())
        return false;
    d->raderad[size_t(d->pos)] = true;
    return true;
}

void Recordset::close()
{
    d->slapp_redigering();
    d->lasare.clear();
    d->block.clear();
    d->rader.clear();
    d->raderad.clear();
    d->pos = 0;
    d->bof = d->eof = true;
}

} // namespace datastore
