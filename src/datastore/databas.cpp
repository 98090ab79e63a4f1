// The connection to one database file, its schema, and the operations on tables, fields and indexes.

#include "datastore/databas.h"

#include "datastore/databas_intern.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>

#include <pthread.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datastore
{

using namespace intern;

namespace intern
{

quint64 g_skrivgeneration = 1;

namespace
{
thread_local Fel g_fel = Fel::Inget;
} // namespace

void notera_fel(sqlite3* db, int rc)
{
    const int grund = rc & 0xff;
    const int sys = db ? sqlite3_system_errno(db) : 0;
    if (grund == SQLITE_BUSY || grund == SQLITE_LOCKED) {
        g_fel = Fel::Upptagen;
        qCWarning(lcDatastore) << (db ? sqlite3_db_filename(db, "main") : "")
                               << "is busy: another program holds it locked";
    } else if (grund == SQLITE_CONSTRAINT)
        g_fel = Fel::Vagrad;
    else if (grund == SQLITE_READONLY || grund == SQLITE_CANTOPEN || grund == SQLITE_PERM ||
             grund == SQLITE_AUTH ||
             (grund == SQLITE_IOERR && (sys == EACCES || sys == EROFS || sys == EPERM)))
        g_fel = Fel::Skrivskyddad;
    else if (grund == SQLITE_CORRUPT || grund == SQLITE_NOTADB)
        g_fel = Fel::Skadad;
    else if (grund == SQLITE_FULL ||
             (grund == SQLITE_IOERR && (sys == ENOSPC || sys == EFBIG || sys == EDQUOT)))
        g_fel = Fel::Full;
    else
        g_fel = Fel::Annat;
}

bool kor_sql(sqlite3* db, const QString& sql)
{
    ++g_skrivgeneration;
    char* fel = nullptr;
    if (const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &fel); rc != SQLITE_OK) {
        notera_fel(db, rc);
        qCWarning(lcDatastore) << "sql failed:" << (fel ? fel : "") << sql;
        sqlite3_free(fel);
        return false;
    }
    return true;
}

bool skriv_tillats(sqlite3* db, Transaktionslage& tx)
{
    if (tx.oppen && !tx.brusten && sqlite3_get_autocommit(db) != 0) {
        // SQLite has rolled the transaction back by itself; what comes now would be stored on its own.
        tx.brusten = true;
        tx.orsak = g_fel == Fel::Inget ? Fel::Annat : g_fel;
        qCWarning(lcDatastore) << "the transaction was ended by the database; nothing more is written";
    }
    if (tx.brusten) {
        g_fel = tx.orsak;
        return false;
    }
    return true;
}

void notera_skrivfel(sqlite3* db, Transaktionslage& tx)
{
    if (!tx.oppen || tx.brusten)
        return;
    if (g_fel == Fel::Vagrad && sqlite3_get_autocommit(db) == 0)
        return;
    tx.brusten = true;
    tx.orsak = g_fel == Fel::Inget ? Fel::Annat : g_fel;
}

} // namespace intern

Skrivning::Skrivning(Anslutning& a, bool exklusiv) : m_a(a)
{
    if (a.tx.oppen) {
        m_ok = skriv_tillats(a.db, a.tx);
        return;
    }
    m_egen = true;
    m_ok = kor_sql(a.db, exklusiv ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    if (m_ok)
        a.tx = Transaktionslage{true, false, Fel::Inget};
}

Skrivning::~Skrivning()
{
    if (m_egen && m_ok && !m_klar)
        avsluta(false);
}

bool Skrivning::avsluta(bool lyckades)
{
    m_klar = true;
    if (!m_ok)
        return false;
    if (!m_egen)
        return lyckades && skriv_tillats(m_a.db, m_a.tx);
    const bool hel = skriv_tillats(m_a.db, m_a.tx);
    m_a.tx = Transaktionslage{};
    if (lyckades && hel && kor_sql(m_a.db, "COMMIT"))
        return true;
    // The reason the work failed is what the user is told, not the rollback's own complaint (such as
    // "no transaction is active" after SQLite rolled back by itself).
    const Fel orsak = g_fel;
    if (sqlite3_get_autocommit(m_a.db) == 0)
        kor_sql(m_a.db, "ROLLBACK");
    g_fel = orsak;
    return false;
}

bool Anslutning::kor(const QString& sql)
{
    if (!skriv_tillats(db, tx))
        return false;
    if (kor_sql(db, sql))
        return true;
    notera_skrivfel(db, tx);
    return false;
}

namespace
{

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

// Whether the text holds the part once upper-cased; the part comes upper-cased already. Texts of plain
// ASCII (nearly every address and name) are compared in place, without a conversion per row: their upper
// case is ASCII, so an ASCII part is compared letter by letter and any other part is not held.
void innehaller_versalt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
    const int textlangd = sqlite3_value_bytes(argv[0]);
    const auto* del = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[1]));
    const int dellangd = sqlite3_value_bytes(argv[1]);
    const auto ascii = [](const unsigned char* p, int n) {
        for (int i = 0; i < n; ++i)
            if (p[i] >= 0x80)
                return false;
        return true;
    };
    if (ascii(text, textlangd)) {
        if (!ascii(del, dellangd)) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        const auto versal = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        for (int i = 0; i + dellangd <= textlangd; ++i) {
            int j = 0;
            while (j < dellangd && versal(text[i + j]) == del[j])
                ++j;
            if (j == dellangd) {
                sqlite3_result_int(ctx, 1);
                return;
            }
        }
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QString stor = QString::fromUtf8(reinterpret_cast<const char*>(text), textlangd).toUpper();
    sqlite3_result_int(
        ctx, stor.contains(QString::fromUtf8(reinterpret_cast<const char*>(del), dellangd)) ? 1 : 0);
}

} // namespace

namespace
{
std::atomic<int> g_lasvantan{5000};
} // namespace

void satt_lasvantan(int millisekunder)
{
    g_lasvantan = millisekunder;
}

int lasvantan()
{
    return g_lasvantan;
}

Fel senaste_fel()
{
    return g_fel;
}

void nollstall_fel()
{
    g_fel = Fel::Inget;
}

Databas::Databas(std::shared_ptr<Anslutning> a) : m_a(std::move(a)) {}
Databas::~Databas() = default;

QString Databas::sokvag() const
{
    return m_a->sokvag;
}

namespace
{

// The id of this process, asked of the system once and again in each child that fork() makes: every open
// and every release asks for it.
std::atomic<pid_t> g_process{0};

void notera_process()
{
    g_process = ::getpid();
}

pid_t denna_process()
{
    static const bool registrerad = [] {
        pthread_atfork(nullptr, nullptr, &notera_process);
        notera_process();
        return true;
    }();
    (void)registrerad;
    return g_process;
}

std::unique_ptr<Anslutning> anslut(const QString& fil, int flaggor)
{
    auto a = std::make_unique<Anslutning>();
    a->sokvag = fil;
    a->process = denna_process();
    // A connection is used by one database at a time, on one thread, so SQLite need not lock it for each
    // call: a read of a long table makes several calls for every row.
    if (sqlite3_open_v2(QFile::encodeName(fil).constData(), &a->db, flaggor | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        qCWarning(lcDatastore) << "cannot open" << fil << (a->db ? sqlite3_errmsg(a->db) : "");
        return nullptr;
    }
    sqlite3_busy_timeout(a->db, g_lasvantan);
    sqlite3_extended_result_codes(a->db, 1);
    sqlite3_create_function_v2(a->db, "jet_lika", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &jet_lika,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(a->db, "vx_innehaller_versalt", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &innehaller_versalt, nullptr, nullptr, nullptr);
    return a;
}

// A number of the database header: two bytes, or four, big-endian.
quint32 storlek_i_huvud(const char* h, int i)
{
    return (quint32(quint8(h[i])) << 8) | quint8(h[i + 1]);
}

quint32 tal_i_huvud(const char* h, int i)
{
    return (storlek_i_huvud(h, i) << 16) | storlek_i_huvud(h, i + 2);
}

// The first bytes of every SQLite file; an Access file or an empty file never starts so. A file cut short
// (a copy broken off, a full disk) is refused too: its size must be whole pages, as many as the header
// says, or the first write would fill the missing part in and change a damaged file. Read through the
// connection's own file handle: a second descriptor on the file would, once closed, drop every lock this
// process holds on it, SQLite's included, and let another installation write inside our transaction. The
// size is the handle's own unless known (`kand_storlek`); `h` takes the header.
bool ar_hel_sqlite_fil(sqlite3* db, const QString& fil, std::optional<qint64> kand_storlek, char (&h)[100])
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return false;
    sqlite3_int64 storlek = kand_storlek.value_or(0);
    if (f->pMethods->xRead(f, h, sizeof h, 0) != SQLITE_OK ||
        (!kand_storlek && f->pMethods->xFileSize(f, &storlek) != SQLITE_OK))
        return false;
    if (std::memcmp(h, "SQLite format 3\0", 16) != 0)
        return false;
    const qint64 sidstorlek = storlek_i_huvud(h, 16) == 1 ? 65536 : storlek_i_huvud(h, 16);
    if (sidstorlek < 512 || (sidstorlek & (sidstorlek - 1)) != 0)
        return false;
    // The page count in the header is valid when its change counter matches "version valid for".
    const qint64 sidor = tal_i_huvud(h, 28);
    if (storlek % sidstorlek == 0 &&
        (sidor == 0 || tal_i_huvud(h, 24) != tal_i_huvud(h, 92) || storlek == sidor * sidstorlek))
        return true;
    // After a crash in the middle of a write the file may have any size; SQLite puts it right from the
    // journal beside it at the next open.
    return QFileInfo(fil + "-journal").size() > 0;
}

// A value of a statement that reads one (a pragma): nullopt, noted and logged, when the file cannot be
// read now.
std::optional<qint64> las_tal(Anslutning& a, const QString& sql)
{
    const auto s = a.sats(sql);
    const int rc = s->step();
    if (rc == SQLITE_ROW)
        return s->int64(0);
    notera_fel(a.db, rc);
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        qCWarning(lcDatastore) << a.sokvag << "cannot be read:" << sqlite3_errmsg(a.db);
    return std::nullopt;
}

// True where the file's times cannot tell its versions apart: a FAT disk (and some shares) keeps them
// in whole seconds, and its time of status change is the time of change, which a copy sets back at will.
// A file system that keeps the time of status change to less than a millisecond sets it itself at every
// change.
bool grova_tider(const Filidentitet& identitet)
{
    constexpr qint64 ns_per_ms = 1'000'000;
    return identitet.status_ns % ns_per_ms == 0;
}

// The file a path names, found the way windows find it (see los_sokvag). A path of this machine's own
// form that names a file as it stands is that file already: every part of it is there in exactly that
// spelling, and the spelling found first is always the exact one; resolving it again would only ask the
// system for each folder once more.
std::optional<std::pair<QString, Filidentitet>> hitta_fil(const QString& sokvag)
{
    const bool egen_form = sokvag.startsWith(u'/') && !sokvag.contains(u'\\') && !sokvag.contains(u"//") &&
                           !sokvag.contains(u"/./") && !sokvag.contains(u"/../") && !sokvag.endsWith(u"/.") &&
                           !sokvag.endsWith(u"/..") && !sokvag.endsWith(u'/');
    if (egen_form)
        if (const auto identitet = filidentitet(sokvag))
            return std::pair{sokvag, *identitet};
    const QString fil = platform::los_sokvag(sokvag);
    if (fil.isEmpty())
        return std::nullopt;
    if (const auto identitet = filidentitet(fil))
        return std::pair{fil, *identitet};
    return std::nullopt;
}

// Whether the file is in write-ahead mode (its read and write versions are 2).
bool ar_wal(const char (&huvud)[100])
{
    return huvud[18] == 2 || huvud[19] == 2;
}

// A file in write-ahead mode keeps its newest pages in a -wal file beside it and the readers' and
// writers' marks in a -shm file mapped into memory, which network shares do not keep safely between
// computers: we only ever write with a rollback journal. The file is put back into that mode, with the
// pages of its -wal file, when no other connection has it open; otherwise it is refused (Fel::Wal) and
// nothing is written.
bool tillbaka_fran_wal(Anslutning& a)
{
    Sats lage(a.db, QStringLiteral("PRAGMA journal_mode = DELETE"));
    const int rc = lage.step();
    if (rc == SQLITE_ROW && lage.text(0).compare(u"delete", Qt::CaseInsensitive) == 0) {
        qCInfo(lcDatastore) << a.sokvag << "was in write-ahead mode and is back to a rollback journal";
        return true;
    }
    // Another connection's hold on the file is what keeps it in that mode; any other failure (a file that
    // cannot be written) is told as itself.
    const int grund = rc & 0xff;
    if (grund == SQLITE_BUSY || grund == SQLITE_LOCKED) {
        qCWarning(lcDatastore) << a.sokvag
                               << "is in write-ahead mode and another program has it open; refused";
        g_fel = Fel::Wal;
    } else {
        if (rc != SQLITE_ROW)
            notera_fel(a.db, rc);
        else
            g_fel = Fel::Annat;
        qCWarning(lcDatastore) << a.sokvag
                               << "is in write-ahead mode and cannot be put back:" << sqlite3_errmsg(a.db)
                               << "; refused";
    }
    return false;
}

// What makes an empty file one of our databases: its mark and the layer's own two tables.
QString grundschema_sql()
{
    return QString("PRAGMA application_id = %1;"
                   "CREATE TABLE %2 (tabell TEXT, namn TEXT, falt TEXT, primar INTEGER, unik INTEGER);"
                   "CREATE TABLE %3 (tabell TEXT, falt TEXT, senaste INTEGER);")
        .arg(kApplikationsId)
        .arg(kIndexTabell, kRaknarTabell);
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
    const auto identitet = filidentitet(fil);
    const bool ok = a && identitet &&
                    kor_sql(a->db, "PRAGMA journal_mode = DELETE; BEGIN;" + grundschema_sql() + "COMMIT;");
    if (!ok || !a->las_schema()) {
        a.reset();
        QFile::remove(fil);
        return nullptr;
    }
    a->identitet = *identitet;
    return std::unique_ptr<Databas>(new Databas(dela(std::move(a))));
}

std::unique_ptr<Databas> Databas::oppna_eller_skapa(const QString& sokvag,
                                                    const std::function<bool(Databas&)>& bygg)
{
    const QString fil = platform::los_sokvag(sokvag);
    if (fil.isEmpty())
        return nullptr;
    // A file with content was made whole by someone (or is no file of ours): the open tells which. The
    // half-made file of a creator that died lies beside its journal, from which SQLite puts it back to
    // empty once the lock below is taken: such a file is built here.
    const auto har_innehall = [&fil] {
        const auto finns = filidentitet(fil, false);
        return finns && finns->storlek > 0;
    };
    if (har_innehall()) {
        if (auto db = oppna(sokvag))
            return db;
        if (har_innehall() && QFileInfo(fil + QStringLiteral("-journal")).size() == 0)
            return nullptr;
    }
    const int fd = ::open(QFile::encodeName(fil).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        qCWarning(lcDatastore) << "cannot create" << fil << strerror(errno);
        return nullptr;
    }
    ::close(fd);
    auto a = anslut(fil, SQLITE_OPEN_READWRITE);
    const auto identitet = filidentitet(fil);
    if (!a || !identitet)
        return nullptr;
    a->identitet = *identitet;
    std::unique_ptr<Databas> db(new Databas(dela(std::move(a))));
    Anslutning& an = *db->m_a;
    {
        // The file is built inside its own exclusive transaction: of two creators the second waits here
        // until the first has committed, and then finds the file built. A creator that dies part-way
        // leaves an empty file, or a journal from which SQLite puts the file back to empty.
        Skrivning skrivning(an, true);
        if (!skrivning.startad())
            return nullptr;
        // The size through the connection's own handle: its transaction has a first page already, which
        // the file gets only at the commit.
        sqlite3_file* f = nullptr;
        sqlite3_int64 storlek = -1;
        if (sqlite3_file_control(an.db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
            !f->pMethods || f->pMethods->xFileSize(f, &storlek) != SQLITE_OK)
            return nullptr;
        if (storlek == 0) {
            const bool ok = an.kor(grundschema_sql()) && an.las_schema() && bygg(*db);
            // On failure the reason stays the build's: a schema read of the rolled-back file would replace
            // it.
            if (!skrivning.avsluta(ok)) {
                qCWarning(lcDatastore) << "cannot build" << fil;
                return nullptr;
            }
            an.las_schema();
            if (const auto byggd = filidentitet(fil))
                an.identitet = *byggd;
            return db;
        }
        skrivning.avsluta(false);
    }
    db.reset();
    return oppna(sokvag);
}

std::unique_ptr<Databas> Databas::oppna(const QString& sokvag)
{
    const auto funnen = hitta_fil(sokvag);
    if (!funnen || !S_ISREG(funnen->second.rattigheter))
        return nullptr;
    const auto& [fil, identitet] = *funnen;
    // A connection of an earlier open of the same file keeps what it has read; SQLite itself reads again
    // whatever another connection has changed since.
    auto a = ta_vantande(fil, identitet);
    if (!a)
        return oppna_ny(fil, identitet);
    // Where the folder's times are coarse, a copy in place may keep size and times: the pages read
    // before are read again, from the file as it is now. Where they are fine, the system sets the time
    // of status change at every write to the file, so an unchanged identity is an unchanged file and the
    // pages stay.
    if (grova_tider(identitet))
        sqlite3_db_release_memory(a->db);
    sqlite3_busy_timeout(a->db, g_lasvantan);
    // The file is the one the connection let go, unchanged in size: its header tells the rest.
    char huvud[100];
    if (!ar_hel_sqlite_fil(a->db, fil, identitet.storlek, huvud)) {
        qCWarning(lcDatastore) << fil << "is no whole SQLite file";
        intern::notera_fel(nullptr, SQLITE_NOTADB);
        return nullptr;
    }
    if (qint32(tal_i_huvud(huvud, 68)) != kApplikationsId) {
        qCWarning(lcDatastore) << fil << "is not a database of this program";
        intern::notera_fel(nullptr, SQLITE_NOTADB);
        return nullptr;
    }
    // Put in write-ahead mode by another program since the connection let it go: a new connection puts
    // it back, or refuses it.
    if (ar_wal(huvud)) {
        a.reset();
        return oppna_ny(fil, identitet);
    }
    // Another connection may have added a table or a field meanwhile. The header just read holds the
    // schema counter of what is committed in a file with a rollback journal, the only kind we use. A
    // header read in the middle of another's commit at worst shows a new counter early, and the schema
    // is then read under the lock. A file another program holds busy is found so by the first statement.
    const qint64 version = qint32(tal_i_huvud(huvud, 40));
    if (version != a->schemaversion && !a->las_schema())
        return nullptr;
    return std::unique_ptr<Databas>(new Databas(dela(std::move(a))));
}

std::unique_ptr<Databas> Databas::oppna_ny(const QString& fil, const Filidentitet& identitet)
{
    auto a = anslut(fil, SQLITE_OPEN_READWRITE);
    if (!a)
        return nullptr;
    a->identitet = identitet;
    char huvud[100];
    if (!ar_hel_sqlite_fil(a->db, fil, std::nullopt, huvud)) {
        qCWarning(lcDatastore) << fil << "is no whole SQLite file";
        intern::notera_fel(nullptr, SQLITE_NOTADB);
        return nullptr;
    }
    if (ar_wal(huvud) && !tillbaka_fran_wal(*a))
        return nullptr;
    const auto id = las_tal(*a, QStringLiteral("PRAGMA application_id"));
    if (!id)
        return nullptr;
    if (*id != kApplikationsId) {
        qCWarning(lcDatastore) << fil << "is not a database of this program";
        intern::notera_fel(nullptr, SQLITE_NOTADB);
        return nullptr;
    }
    if (!a->las_schema())
        return nullptr;
    return std::unique_ptr<Databas>(new Databas(dela(std::move(a))));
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
    Skrivning skrivning(*m_a);
    if (!skrivning.startad())
        return false;
    bool ok = m_a->kor("CREATE TABLE " + citera(tabell) + " (" + kolumner.join(", ") + ")");
    for (const auto& f : falt) {
        if (ok && f.autoraknare) {
            Sats s(m_a->db,
                   QString("INSERT INTO %1 (tabell, falt, senaste) VALUES (?1, ?2, 0)").arg(kRaknarTabell),
                   &m_a->tx);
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
    Skrivning skrivning(*m_a);
    if (!skrivning.startad())
        return false;
    bool ok = m_a->kor("ALTER TABLE " + citera(tnamn) + " ADD COLUMN " + kolumndefinition(f));
    if (ok && f.autoraknare) {
        ok = m_a->kor(QString("UPDATE %1 SET %2 = n.nr FROM (SELECT rowid AS rad, row_number() OVER "
                              "(ORDER BY rowid) AS nr FROM %1) AS n WHERE %1.rowid = n.rad")
                          .arg(citera(tnamn), citera(f.namn)));
        Sats s(m_a->db,
               QString("INSERT INTO %1 (tabell, falt, senaste) VALUES (?1, ?2, (SELECT count(*) FROM %2))")
                   .arg(kRaknarTabell, citera(tnamn)),
               &m_a->tx);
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
    bool ok =
        m_a->kor(QString("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg(i.unik || i.primar ? "UNIQUE " : "", citera(sqlnamn), citera(t->namn), kolumn));
    if (ok) {
        Sats s(m_a->db,
               QString("INSERT INTO %1 (tabell, namn, falt, primar, unik) VALUES (?1, ?2, ?3, ?4, ?5)")
                   .arg(kIndexTabell),
               &m_a->tx);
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
    Skrivning skrivning(*m_a);
    if (!skrivning.startad())
        return false;
    const bool ok = arbete();
    return skrivning.avsluta(ok);
}

namespace
{

// The layer's own indexes: on the trimmed field, or on the field as stored.
QString eget_indexnamn(const QString& tabell, const QString& falt, bool trimmat)
{
    return QString(trimmat ? "_vx_trim.%1.%2" : "_vx_sok.%1.%2").arg(tabell, falt);
}

bool har_eget_index(sqlite3* db, const Tabellschema* t, const QString& falt, bool trimmat)
{
    if (!t || t->kolumn(falt) < 0)
        return false;
    Sats s(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1");
    s.bind(1, eget_indexnamn(t->namn, t->falt[t->kolumn(falt)].namn, trimmat));
    return s.step() == SQLITE_ROW;
}

bool skapa_eget_index(Anslutning& a, const Tabellschema* t, const QString& falt, bool trimmat)
{
    if (har_eget_index(a.db, t, falt, trimmat))
        return true;
    if (!t || t->kolumn(falt) < 0)
        return false;
    const QString fnamn = citera(t->falt[t->kolumn(falt)].namn);
    return a.kor(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                     .arg(citera(eget_indexnamn(t->namn, t->falt[t->kolumn(falt)].namn, trimmat)),
                          citera(t->namn), trimmat ? "trim(" + fnamn + ")" : fnamn));
}

} // namespace

bool Databas::har_trimindex(const QString& tabell, const QString& falt) const
{
    return har_eget_index(m_a->db, m_a->tabell(tabell), falt, true);
}

bool Databas::skapa_trimindex(const QString& tabell, const QString& falt)
{
    return skapa_eget_index(*m_a, m_a->tabell(tabell), falt, true);
}

bool Databas::har_sokindex(const QString& tabell, const QString& falt) const
{
    return har_eget_index(m_a->db, m_a->tabell(tabell), falt, false);
}

bool Databas::skapa_sokindex(const QString& tabell, const QString& falt)
{
    return skapa_eget_index(*m_a, m_a->tabell(tabell), falt, false);
}

Anslutning::~Anslutning()
{
    m_lediga.clear();
    if (db)
        sqlite3_close_v2(db);
}

bool Anslutning::las_schema()
{
    schema.clear();
    schemaversion = -1;
    Sats version(db, "PRAGMA schema_version");
    if (version.step() != SQLITE_ROW)
        return false;
    const qint64 las_version = version.int64(0);
    egna.clear();
    Sats tab(db, "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'trigger') ORDER BY rowid");
    if (!tab.ok())
        return false;
    int rc;
    while ((rc = tab.step()) == SQLITE_ROW) {
        const QString namn = tab.text(0);
        if (ar_intern(namn) || tab.text(1) != u"table") {
            egna.insert(namn);
            continue;
        }
        Tabellschema t{namn, {}, {}};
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
    if (rc != SQLITE_DONE)
        return false;
    Sats nyckel(db, QString("SELECT tabell, falt FROM %1 WHERE primar <> 0").arg(kIndexTabell));
    while (nyckel.step() == SQLITE_ROW)
        for (auto& t : schema)
            if (lika_namn(t.namn, nyckel.text(0)))
                if (const int kol = t.kolumn(nyckel.text(1)); kol >= 0 && !t.nycklar.contains(kol))
                    t.nycklar.append(kol);
    schemaversion = las_version;
    return true;
}

std::shared_ptr<Sats> Anslutning::sats(const QString& sql)
{
    // Enough for every statement the program repeats; past it the kept ones are let go.
    constexpr qsizetype kHogst = 256;
    std::unique_ptr<Sats> s;
    auto it = m_lediga.find(sql);
    if (it != m_lediga.end() && !it->second.empty()) {
        s = std::move(it->second.back());
        it->second.pop_back();
    } else {
        s = std::make_unique<Sats>(db, sql, &tx);
    }
    return std::shared_ptr<Sats>(s.release(), [this, sql](Sats* lanad) {
        std::unique_ptr<Sats> tillbaka(lanad);
        if (!tillbaka->ok())
            return;
        tillbaka->aterstall();
        if (m_lediga.size() >= size_t(kHogst) && !m_lediga.contains(sql))
            m_lediga.clear();
        m_lediga[sql].push_back(std::move(tillbaka));
    });
}

namespace
{

// Connections that nothing holds, newest first, for the next open of the same file. A process made by
// fork() never uses its parent's connections: SQLite's locks belong to the process that took them.
bool g_vantande_borta = false; // at exit, after the list below is gone

struct Vantande {
    std::mutex las;
    pid_t process = denna_process();
    std::list<std::unique_ptr<Anslutning>> anslutningar;

    ~Vantande()
    {
        g_vantande_borta = true;
        if (process != denna_process())
            for (auto& a : anslutningar)
                (void)a.release();
    }
};

constexpr size_t kVantandeHogst = 8;

Vantande& vantande()
{
    static Vantande v;
    return v;
}

// In a process made by fork() the waiting connections are the parent's: forgotten, never closed here
// (their locks belong to the parent). Tells whether the list was the parent's. Under v.las.
bool glom_annan_process(Vantande& v)
{
    if (v.process == denna_process())
        return false;
    for (auto& gammal : v.anslutningar)
        (void)gammal.release();
    v.anslutningar.clear();
    v.process = denna_process();
    return true;
}

void slapp(Anslutning* a)
{
    if (a->process != denna_process())
        return; // the parent's, left to it
    std::unique_ptr<Anslutning> ansl(a);
    // Only a connection at rest waits: no transaction open, no statement part-way.
    if (g_vantande_borta || !ansl->db || ansl->tx.oppen || sqlite3_get_autocommit(ansl->db) == 0)
        return;
    for (sqlite3_stmt* st = sqlite3_next_stmt(ansl->db, nullptr); st; st = sqlite3_next_stmt(ansl->db, st))
        if (sqlite3_stmt_busy(st))
            return;
    // The file as this connection leaves it, its own writes included; another file at the name by now
    // is none of its business. Whether it may be written is kept from the open: a change since then
    // differs from what the next open finds, and that open asks again.
    auto nu = filidentitet(ansl->sokvag, false);
    if (!nu || !nu->samma_fil(ansl->identitet))
        return;
    nu->skrivbar = ansl->identitet.skrivbar;
    ansl->identitet = *nu;
    Vantande& v = vantande();
    std::unique_ptr<Anslutning> over;
    {
        const std::lock_guard<std::mutex> lasning(v.las);
        glom_annan_process(v);
        v.anslutningar.push_front(std::move(ansl));
        if (v.anslutningar.size() > kVantandeHogst) {
            over = std::move(v.anslutningar.back());
            v.anslutningar.pop_back();
        }
    }
}

} // namespace

std::shared_ptr<Anslutning> dela(std::unique_ptr<Anslutning> a)
{
    return std::shared_ptr<Anslutning>(a.release(), &slapp);
}

std::unique_ptr<Anslutning> ta_vantande(const QString& sokvag, const Filidentitet& identitet)
{
    if (g_vantande_borta)
        return nullptr;
    Vantande& v = vantande();
    std::list<std::unique_ptr<Anslutning>> gamla;
    std::unique_ptr<Anslutning> hittad;
    {
        const std::lock_guard<std::mutex> lasning(v.las);
        if (glom_annan_process(v))
            return nullptr;
        for (auto it = v.anslutningar.begin(); it != v.anslutningar.end();) {
            if ((*it)->sokvag != sokvag) {
                ++it;
                continue;
            }
            // Another file now has the name, its rights changed or someone wrote to it: the old connection
            // is let go.
            auto denna = it++;
            if (!hittad && (*denna)->identitet == identitet)
                hittad = std::move(*denna);
            else
                gamla.push_back(std::move(*denna));
            v.anslutningar.erase(denna);
        }
    }
    return hittad;
}

std::optional<Filidentitet> filidentitet(const QString& sokvag, bool fraga_skrivbar)
{
    const QByteArray namn = QFile::encodeName(sokvag);
    struct stat st {
    };
    if (::stat(namn.constData(), &st) != 0)
        return std::nullopt;
    Filidentitet id;
    id.enhet = quint64(st.st_dev);
    id.inod = quint64(st.st_ino);
    id.rattigheter = quint32(st.st_mode);
    id.agare = quint32(st.st_uid);
    id.grupp = quint32(st.st_gid);
    id.skrivbar = fraga_skrivbar && ::access(namn.constData(), W_OK) == 0;
    id.storlek = qint64(st.st_size);
    id.andrad_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.status_ns = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return id;
}

} // namespace datastore
