// A cursor over the rows of one table or of a selection of them.

#include "datastore/databas.h"

#include "datastore/databas_intern.h"

#include "platform/logg.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

namespace datastore
{

using namespace intern;

namespace
{

// The position before the first row and after the last.
constexpr qint64 kFore = std::numeric_limits<qint64>::min();
constexpr qint64 kEfter = std::numeric_limits<qint64>::max();

} // namespace

struct Recordset::Data {
    std::shared_ptr<Anslutning> a;
    Tabellschema t;

    // Which rows the recordset holds. A table holds the rows it had when it was opened (row id up to
    // `grans`) and the rows added through it (`egna`), read a window of row ids at a time. A selection
    // holds the rows it read when it was opened and those added through it, all in the window, which is
    // then never read again (`fast`); so does a closed recordset. Rows deleted through the recordset are
    // in `raderade`. A row someone else deletes is gone from the next window read; until then it is
    // still visited, with no fields.
    bool urval = false;
    bool fast = false;
    qint64 grans = kFore;
    std::vector<qint64> egna; // ascending, each above grans
    std::unordered_set<qint64> raderade;

    // Every row of the recordset whose row id lies in [fran, till] is in `rader`, ascending. The first
    // window is small, for the many opens that read a row or two; each further one is larger, for walks.
    static constexpr qint64 kForstaFonster = 64;
    static constexpr qint64 kStorstaFonster = 4096;
    qint64 fonsterstorlek = kForstaFonster;
    void vidga() { fonsterstorlek = qMin(fonsterstorlek * 2, kStorstaFonster); }
    struct Fonster {
        qint64 fran = 1;
        qint64 till = 0;
        std::vector<qint64> rader;
        quint64 serie = 0;
    } f;
    quint64 serier = 0;

    // The current row's id, or kFore (BOF) or kEfter (after the last row). A deleted row keeps its place
    // until the next move.
    qint64 rad = kEfter;
    size_t rad_index = 0; // where `rad` is in f.rader when rad_serie is f.serie
    quint64 rad_serie = 0;
    bool bof = true;
    bool eof = true;
    bool no_match = false;

    enum class Lage { Ingen, Ny, Andra } lage = Lage::Ingen;
    QList<QVariant> buffert;
    QList<bool> satt;
    qint64 redigerad_rad = 0;
    qint64 senaste_id = 0;
    qint64 senast_andrad = 0;

    // A selection holds few rows and reads each whole, kept until anything writes.
    struct Rad {
        quint64 generation = 0;
        bool finns = false;
        std::vector<QVariant> varden;
    };
    QHash<qint64, Rad> rader_lasta;
    std::shared_ptr<Sats> radlasare;

    // A table reads one field for a block of rows of the window at a time.
    QHash<int, std::shared_ptr<Sats>> lasare;
    struct Block {
        quint64 serie = 0;
        qint64 nummer = -1;
        quint64 generation = 0;
        std::vector<std::optional<QVariant>> varden;
    };
    QHash<int, Block> block;
    std::shared_ptr<Sats> framat, bakat;

    QString kolumnlista() const
    {
        QStringList k{"rowid"};
        for (const auto& f : t.falt)
            k << citera(f.namn);
        return k.join(", ");
    }

    void spara_rad(sqlite3_stmt* st)
    {
        Rad r;
        r.generation = g_skrivgeneration;
        r.finns = true;
        r.varden.reserve(size_t(t.falt.size()));
        for (int i = 0; i < t.falt.size(); ++i)
            r.varden.push_back(kolumnvarde(st, i + 1, t.falt[i]));
        rader_lasta.insert(sqlite3_column_int64(st, 0), std::move(r));
    }

    std::optional<QVariant> las_ur_rad(int kol)
    {
        const qint64 rowid = rad;
        auto it = rader_lasta.find(rowid);
        if (it == rader_lasta.end() || it->generation != g_skrivgeneration) {
            if (!radlasare)
                radlasare =
                    a->sats(QString("SELECT %1 FROM %2 WHERE rowid = ?1").arg(kolumnlista(), citera(t.namn)));
            if (!radlasare->ok())
                return std::nullopt;
            sqlite3_reset(radlasare->st());
            sqlite3_bind_int64(radlasare->st(), 1, rowid);
            const int rc = radlasare->step();
            if (rc == SQLITE_ROW) {
                spara_rad(radlasare->st());
            } else if (rc == SQLITE_DONE) {
                rader_lasta.insert(rowid, Rad{g_skrivgeneration, false, {}}); // deleted meanwhile
            } else {
                notera_fel(a->db, rc);
                sqlite3_reset(radlasare->st());
                return std::nullopt;
            }
            sqlite3_reset(radlasare->st());
            it = rader_lasta.find(rowid);
        }
        if (!it->finns)
            return std::nullopt;
        return it->varden[size_t(kol)];
    }

    bool ar_pa_rad() const { return rad != kFore && rad != kEfter; }
    bool har_aktuell() const { return ar_pa_rad() && !raderade.contains(rad); }

    // Whether the row id belongs to the recordset, wherever the window is.
    bool hor_till(qint64 rowid) const
    {
        if (raderade.contains(rowid))
            return false;
        if (fast)
            return std::binary_search(f.rader.begin(), f.rader.end(), rowid);
        return rowid <= grans || std::binary_search(egna.begin(), egna.end(), rowid);
    }

    void nytt_fonster(qint64 fran, qint64 till)
    {
        f.fran = fran;
        f.till = till;
        f.serie = ++serier;
    }

    bool las_radnummer(std::shared_ptr<Sats>& s, const char* sql, qint64 fran, qint64 till,
                       std::vector<qint64>& ut)
    {
        if (!s)
            s = a->sats(QString::fromLatin1(sql).arg(citera(t.namn)));
        if (!s->ok())
            return false;
        sqlite3_reset(s->st());
        sqlite3_bind_int64(s->st(), 1, fran);
        sqlite3_bind_int64(s->st(), 2, till);
        sqlite3_bind_int64(s->st(), 3, fonsterstorlek);
        int rc;
        while ((rc = s->step()) == SQLITE_ROW)
            ut.push_back(s->int64(0));
        sqlite3_reset(s->st());
        if (rc != SQLITE_DONE) {
            qCWarning(lcDatastore) << "reading the rows of" << t.namn << "failed:" << sqlite3_errmsg(a->db);
            return false;
        }
        return true;
    }

    // The window of the rows after `efter`: a block of the table's rows, and past the table's last the
    // rows added through the recordset.
    bool ladda_framat(qint64 efter)
    {
        f.rader.clear();
        nytt_fonster(1, 0);
        if (efter < grans &&
            !las_radnummer(framat,
                           "SELECT rowid FROM %1 WHERE rowid > ?1 AND rowid <= ?2 ORDER BY rowid LIMIT ?3",
                           efter, grans, f.rader))
            return false;
        const qint64 fran = efter == kFore ? kFore : efter + 1;
        const bool hel = qint64(f.rader.size()) == fonsterstorlek;
        vidga();
        if (hel) {
            nytt_fonster(fran, f.rader.back());
            return true;
        }
        f.rader.insert(f.rader.end(), std::upper_bound(egna.begin(), egna.end(), efter), egna.end());
        nytt_fonster(fran, kEfter);
        return true;
    }

    // The window of the rows before `fore`, read from the end.
    bool ladda_bakat(qint64 fore)
    {
        f.rader.clear();
        nytt_fonster(1, 0);
        const auto egna_slut = std::lower_bound(egna.begin(), egna.end(), fore);
        std::vector<qint64> tabell;
        const qint64 hogst = fore <= grans ? fore - 1 : grans;
        if (grans != kFore && hogst != kFore &&
            !las_radnummer(bakat,
                           "SELECT rowid FROM %1 WHERE rowid >= ?1 AND rowid <= ?2 ORDER BY rowid DESC "
                           "LIMIT ?3",
                           kFore, hogst, tabell))
            return false;
        const bool hela = qint64(tabell.size()) < fonsterstorlek;
        vidga();
        f.rader.assign(tabell.rbegin(), tabell.rend());
        f.rader.insert(f.rader.end(), egna.begin(), egna_slut);
        nytt_fonster(hela ? kFore : f.rader.front(), fore == kEfter ? kEfter : fore - 1);
        return true;
    }

    using Traff = std::pair<qint64, size_t>;

    // Moves to the row found, or to `annars` (kFore or kEfter) when there is none; true on a row.
    bool stall_pa(const std::optional<Traff>& traff, qint64 annars)
    {
        if (!traff) {
            rad = annars;
            return false;
        }
        rad = traff->first;
        rad_index = traff->second;
        rad_serie = f.serie;
        return true;
    }

    // The next row after `fran` and its place in the window, moving the window as needed; nullopt past
    // the last. The position is left as it was.
    std::optional<Traff> nasta(qint64 fran)
    {
        if (fran == kEfter)
            return std::nullopt;
        for (;;) {
            if (f.fran <= f.till && (f.fran == kFore || f.fran - 1 <= fran) && fran < f.till) {
                for (auto it = std::upper_bound(f.rader.begin(), f.rader.end(), fran); it != f.rader.end();
                     ++it)
                    if (!raderade.contains(*it))
                        return Traff{*it, size_t(it - f.rader.begin())};
                if (f.till == kEfter)
                    return std::nullopt;
                fran = f.till;
            }
            if (fast || !ladda_framat(fran))
                return std::nullopt;
        }
    }

    // The row before `fore`; nullopt before the first.
    std::optional<Traff> foregaende(qint64 fore)
    {
        if (fore == kFore)
            return std::nullopt;
        for (;;) {
            if (f.fran <= f.till && f.fran < fore && (f.till == kEfter || fore - 1 <= f.till)) {
                auto it = std::lower_bound(f.rader.begin(), f.rader.end(), fore);
                while (it != f.rader.begin()) {
                    --it;
                    if (!raderade.contains(*it))
                        return Traff{*it, size_t(it - f.rader.begin())};
                }
                if (f.fran == kFore)
                    return std::nullopt;
                fore = f.fran;
            }
            if (fast || !ladda_bakat(fore))
                return std::nullopt;
        }
    }

    // Where the current row is in the window, reading the window around it when it is elsewhere; nullopt
    // when the row is gone.
    std::optional<size_t> aktuellt_index()
    {
        if (!(f.fran <= rad && rad <= f.till)) {
            if (fast || !ladda_framat(rad - 1))
                return std::nullopt;
        }
        if (rad_serie != f.serie) {
            rad_index = size_t(std::lower_bound(f.rader.begin(), f.rader.end(), rad) - f.rader.begin());
            rad_serie = f.serie;
        }
        if (rad_index >= f.rader.size() || f.rader[rad_index] != rad)
            return std::nullopt;
        return rad_index;
    }

    // A row just added through the recordset belongs to it from now on.
    void lagg_till_egen(qint64 rowid)
    {
        raderade.erase(rowid);
        auto lagg_in = [rowid](std::vector<qint64>& v) {
            const auto it = std::lower_bound(v.begin(), v.end(), rowid);
            if (it == v.end() || *it != rowid)
                v.insert(it, rowid);
        };
        if (!fast && rowid > grans)
            lagg_in(egna);
        if (f.fran <= rowid && rowid <= f.till) {
            lagg_in(f.rader);
            f.serie = ++serier;
        }
    }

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
    std::optional<QVariant> las(int kol)
    {
        if (urval)
            return las_ur_rad(kol);
        const auto index = aktuellt_index();
        if (!index)
            return std::nullopt; // deleted meanwhile by someone else
        const qint64 nummer = qint64(*index) / kBlockstorlek;
        Block& b = block[kol];
        if (b.serie != f.serie || b.nummer != nummer || b.generation != g_skrivgeneration ||
            b.varden.empty()) {
            if (!hamta_block(kol, nummer))
                return std::nullopt;
        }
        const auto& v = b.varden[size_t(qint64(*index) - nummer * kBlockstorlek)];
        if (!v)
            return std::nullopt; // deleted meanwhile by someone else
        return v;
    }

    bool hamta_block(int kol, qint64 nummer)
    {
        auto& s = lasare[kol];
        if (!s)
            s = a->sats(QString("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid")
                            .arg(citera(t.falt[kol].namn), citera(t.namn)));
        if (!s->ok())
            return false;
        const qint64 forsta = nummer * kBlockstorlek;
        const qint64 sista = qMin(forsta + kBlockstorlek, qint64(f.rader.size())) - 1;
        Block& b = block[kol];
        b.serie = f.serie;
        b.nummer = nummer;
        b.generation = g_skrivgeneration;
        b.varden.assign(size_t(sista - forsta + 1), std::nullopt);
        sqlite3_reset(s->st());
        sqlite3_bind_int64(s->st(), 1, f.rader[size_t(forsta)]);
        sqlite3_bind_int64(s->st(), 2, f.rader[size_t(sista)]);
        qint64 i = forsta;
        int rc;
        while ((rc = s->step()) == SQLITE_ROW) {
            const qint64 rowid = s->int64(0);
            while (i <= sista && f.rader[size_t(i)] < rowid)
                ++i;
            if (i > sista)
                break;
            if (f.rader[size_t(i)] == rowid)
                b.varden[size_t(i - forsta)] = kolumnvarde(s->st(), 1, t.falt[kol]);
        }
        sqlite3_reset(s->st());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            b.varden.clear();
            return false;
        }
        return true;
    }

    // The condition "the field equals the value" as a find compares, with the value to bind as ?1; nullopt
    // when the value can never equal the field (no number for a number field). ASCII values compare under
    // NOCASE, which the index on the field can answer; other letters need the full case folding of
    // jet_lika.
    std::optional<std::pair<QString, QVariant>> som_varde(const Faltdef& f, const QString& varde) const
    {
        const QString villkor = f.typ != Falttyp::Text ? citera(f.namn) + " = ?1"
                                : ar_ascii(varde)      ? citera(f.namn) + " = ?1 COLLATE NOCASE"
                                                       : "jet_lika(" + citera(f.namn) + ", ?1)";
        if (f.typ == Falttyp::Text)
            return std::pair{villkor, QVariant(varde)};
        if (f.typ == Falttyp::Date)
            return std::pair{villkor, QVariant(normalisera_datum(varde).value_or(varde))};
        if (const auto v = konvertera(f, QVariant(varde)))
            return std::pair{villkor, *v};
        return std::nullopt;
    }

    std::optional<QVariant> konvertera(const Faltdef& f, const QVariant& v) const
    {
        return intern::konvertera(f, v);
    }

    // Whether the row as it would be stored leaves a field of a primary index without a value: a new
    // row where it was never set or set to Null, a changed row where it is set to Null now.
    bool saknar_nyckel() const
    {
        for (const int kol : t.nycklar)
            if (satt[kol] ? buffert[kol].isNull() : lage == Lage::Ny)
                return true;
        return false;
    }

    bool skriv()
    {
        if (saknar_nyckel()) {
            notera_fel(nullptr, SQLITE_CONSTRAINT);
            qCInfo(lcDatastore) << "a row of" << t.namn << "without its key is not stored";
            return false;
        }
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
            const auto s = a->sats(QString("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                       .arg(citera(t.namn), tilldelning.join(", "))
                                       .arg(namn.size() + 1));
            for (int i = 0; i < varden.size(); ++i)
                s->bind(i + 1, varden[i]);
            sqlite3_bind_int64(s->st(), int(varden.size() + 1), redigerad_rad);
            if (!s->kor())
                return false;
            senast_andrad = redigerad_rad;
            return true;
        }

        // A new row: the auto-increment number and the row are written together.
        const int auto_kol = autokolumn();
        Skrivning skrivning(*a);
        if (!skrivning.startad())
            return false;
        ++g_skrivgeneration;
        qint64 id = 0;
        bool ok = true;
        if (auto_kol >= 0) {
            const auto upp =
                a->sats(QString("UPDATE %1 SET senaste = senaste + 1 WHERE tabell = ?1 AND falt = ?2")
                            .arg(kRaknarTabell));
            upp->bind(1, t.namn);
            upp->bind(2, t.falt[auto_kol].namn);
            ok = upp->kor();
            if (ok && sqlite3_changes(a->db) > 0) {
                const auto las = a->sats(
                    QString("SELECT senaste FROM %1 WHERE tabell = ?1 AND falt = ?2").arg(kRaknarTabell));
                las->bind(1, t.namn);
                las->bind(2, t.falt[auto_kol].namn);
                ok = las->step() == SQLITE_ROW;
                id = las->int64(0);
            } else if (ok) {
                // No counter row (a table made by hand): number after the highest stored value.
                const auto max = a->sats(QString("SELECT coalesce(max(%1), 0) + 1 FROM %2")
                                             .arg(citera(t.falt[auto_kol].namn), citera(t.namn)));
                ok = max->step() == SQLITE_ROW;
                id = max->int64(0);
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
            const auto s = a->sats(sql);
            for (int i = 0; i < varden.size(); ++i)
                s->bind(i + 1, varden[i]);
            ok = s->kor();
        }
        const qint64 rowid = sqlite3_last_insert_rowid(a->db);
        if (!skrivning.avsluta(ok))
            return false;
        // The position stays where it was before the add; past the end stays past the end.
        lagg_till_egen(rowid);
        senaste_id = id;
        senast_andrad = rowid;
        return true;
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
    // The rows the table has now; their ids are read a window at a time as the recordset moves.
    const auto s = m_a->sats("SELECT max(rowid) FROM " + citera(t->namn));
    if (!s->ok())
        return nullptr;
    if (s->step() == SQLITE_ROW && sqlite3_column_type(s->st(), 0) != SQLITE_NULL)
        d->grans = s->int64(0);
    s->aterstall();
    std::unique_ptr<Recordset> rs(new Recordset(std::move(d)));
    rs->move_first();
    return rs;
}

// The condition of a selection over the table, with the value to bind as ?1 (none when no row can match).
std::pair<QString, std::optional<QVariant>> Databas::urvalsvillkor(const Tabellschema& t, const Faltdef& f,
                                                                   const QString& varde,
                                                                   Jamforelse jamforelse) const
{
    const QString falt = citera(f.namn);
    switch (jamforelse) {
    case Jamforelse::Trimmad:
        return {"trim(" + falt + ") = ?1", QVariant(varde)};
    case Jamforelse::Exakt:
        // The first comparison lets the field's index (which ignores ASCII case) find the rows.
        if (f.typ == Falttyp::Text)
            return {falt + " = ?1 COLLATE NOCASE AND " + falt + " = ?1 COLLATE BINARY", QVariant(varde)};
        break;
    case Jamforelse::InnehallerVersalt: {
        const QString versal = varde.toUpper();
        if (const auto genom_delar = delvillkor(*m_a, t, f, versal))
            return {*genom_delar, QVariant(versal)};
        // The rows are picked on the search index alone, which is far smaller than the rows it names.
        return {"rowid IN (SELECT rowid FROM " + citera(t.namn) + " WHERE vx_innehaller_versalt(" + falt +
                    ", ?1))",
                QVariant(versal)};
    }
    case Jamforelse::SomVarde:
        break;
    }
    Recordset::Data prov;
    if (const auto villkor = prov.som_varde(f, varde))
        return {villkor->first, villkor->second};
    return {"0", std::nullopt};
}

std::unique_ptr<Recordset> Databas::oppna_urval(const QString& tabell, const QString& falt,
                                                const QString& varde, Jamforelse jamforelse)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return nullptr;
    const int kol = t->kolumn(falt);
    if (kol < 0)
        return nullptr;
    const auto [villkor, bunden] = urvalsvillkor(*t, t->falt[kol], varde, jamforelse);
    return oppna_dar(*t, villkor, bunden);
}

std::optional<std::vector<Radtexter>> Databas::las_texter(const QString& tabell, const QStringList& falt,
                                                          const std::optional<Urval>& urval)
{
    std::vector<Radtexter> rader;
    if (!las_texter(tabell, falt, urval, [&rader](const Radtexter& rad) { rader.push_back(rad); }))
        return std::nullopt;
    return rader;
}

namespace
{

// The fields of the rows that the condition takes (its value bound as ?1), in the order they were added:
// those after the row id `efter` (every row when it is 0), at most `hogst` of them (all when below 0).
// A whole read is asked without the two, so that the condition alone chooses how it is answered.
bool las_texter_dar(Anslutning& a, const Tabellschema& t, const QStringList& falt,
                    const std::pair<QString, std::optional<QVariant>>& villkor, qint64 efter, qint64 hogst,
                    const std::function<void(qint64, const Radtexter&)>& ta_emot)
{
    QList<Faltdef> lasta;
    QStringList kolumner{QStringLiteral("rowid")};
    for (const QString& namn : falt) {
        const int kol = t.kolumn(namn);
        if (kol < 0)
            return false;
        lasta << t.falt[kol];
        kolumner << citera(t.falt[kol].namn);
    }
    const QString dar = efter > 0 ? "(" + villkor.first + ") AND rowid > ?2" : villkor.first;
    const auto s = a.sats(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid%4")
                              .arg(kolumner.join(", "), citera(t.namn), dar,
                                   hogst >= 0 ? QStringLiteral(" LIMIT ?3") : QString()));
    if (!s->ok())
        return false;
    if (villkor.second)
        s->bind(1, *villkor.second);
    if (efter > 0)
        sqlite3_bind_int64(s->st(), 2, efter);
    if (hogst >= 0)
        sqlite3_bind_int64(s->st(), 3, hogst);
    Radtexter rad(size_t(lasta.size()));
    int rc;
    while ((rc = s->step()) == SQLITE_ROW) {
        for (int i = 0; i < lasta.size(); ++i) {
            auto& v = rad[size_t(i)];
            const int kol = i + 1;
            if (sqlite3_column_type(s->st(), kol) == SQLITE_NULL) {
                v.reset();
            } else if (lasta[i].typ == Falttyp::Text) {
                v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s->st(), kol)),
                                      sqlite3_column_bytes(s->st(), kol));
            } else {
                const QVariant varde = kolumnvarde(s->st(), kol, lasta[i]);
                if (varde.typeId() == QMetaType::Bool)
                    v = varde.toBool() ? QStringLiteral("True") : QStringLiteral("False");
                else
                    v = varde.toString();
            }
        }
        ta_emot(sqlite3_column_int64(s->st(), 0), rad);
    }
    s->aterstall();
    if (rc != SQLITE_DONE) {
        notera_fel(a.db, rc);
        qCWarning(lcDatastore) << "reading" << t.namn << "failed:" << sqlite3_errmsg(a.db);
        return false;
    }
    return true;
}

} // namespace

bool Databas::las_texter(const QString& tabell, const QStringList& falt, const std::optional<Urval>& urval,
                         const std::function<void(const Radtexter&)>& ta_emot)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return false;
    std::pair<QString, std::optional<QVariant>> villkor{"1", std::nullopt};
    if (urval) {
        const int kol = t->kolumn(urval->falt);
        if (kol < 0)
            return false;
        villkor = urvalsvillkor(*t, t->falt[kol], urval->varde, urval->jamforelse);
    }
    return las_texter_dar(*m_a, *t, falt, villkor, 0, -1,
                          [&ta_emot](qint64, const Radtexter& rad) { ta_emot(rad); });
}

bool Databas::las_texter_efter(const QString& tabell, const QStringList& falt, qint64 efter, qint64 hogst,
                               const std::function<void(qint64, const Radtexter&)>& ta_emot)
{
    const auto* t = m_a->tabell(tabell);
    return t && las_texter_dar(*m_a, *t, falt, {"1", std::nullopt}, efter, hogst, ta_emot);
}

std::unique_ptr<Recordset> Databas::oppna_sista(const QString& tabell)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return nullptr;
    return oppna_dar(*t, "rowid = (SELECT max(rowid) FROM " + citera(t->namn) + ")", std::nullopt);
}

std::unique_ptr<Recordset> Databas::oppna_rad(const QString& tabell, qint64 radid)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return nullptr;
    return oppna_dar(*t, QStringLiteral("rowid = ?1"), QVariant(radid));
}

std::unique_ptr<Recordset> Databas::oppna_dar(const Tabellschema& t, const QString& villkor,
                                              const std::optional<QVariant>& varde)
{
    auto d = std::make_unique<Recordset::Data>();
    d->a = m_a;
    d->t = t;
    d->urval = true;
    d->fast = true;
    {
        const auto s = m_a->sats(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                                     .arg(d->kolumnlista(), citera(t.namn), villkor));
        if (!s->ok())
            return nullptr;
        if (varde)
            s->bind(1, *varde);
        int rc;
        while ((rc = s->step()) == SQLITE_ROW) {
            d->f.rader.push_back(s->int64(0));
            d->spara_rad(s->st());
        }
        if (rc != SQLITE_DONE) {
            notera_fel(m_a->db, rc);
            qCWarning(lcDatastore) << "reading" << t.namn << "failed:" << sqlite3_errmsg(m_a->db);
            return nullptr;
        }
    }
    d->nytt_fonster(kFore, kEfter);
    std::unique_ptr<Recordset> rs(new Recordset(std::move(d)));
    rs->move_last();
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
    return !d->har_aktuell() && !d->nasta(kFore);
}

bool Recordset::move_first()
{
    d->slapp_redigering();
    const bool finns = d->stall_pa(d->nasta(kFore), kEfter);
    d->bof = d->eof = !finns;
    return finns;
}

bool Recordset::move_last()
{
    d->slapp_redigering();
    const bool finns = d->stall_pa(d->foregaende(kEfter), kEfter);
    d->bof = d->eof = !finns;
    return finns;
}

bool Recordset::move_next()
{
    if (d->eof)
        return false;
    d->slapp_redigering();
    d->bof = false;
    d->eof = !d->stall_pa(d->nasta(d->rad), kEfter);
    return !d->eof;
}

bool Recordset::move_previous()
{
    if (d->bof)
        return false;
    d->slapp_redigering();
    d->eof = false;
    d->bof = !d->stall_pa(d->foregaende(d->rad), kFore);
    return !d->bof;
}

bool Recordset::find_next(const QString& falt, const QString& varde)
{
    d->no_match = true;
    const int kol = d->t.kolumn(falt);
    if (kol < 0)
        return false;
    const Faltdef& f = d->t.falt[kol];
    const qint64 efter = d->bof ? kFore : d->rad;
    if (efter == kEfter)
        return false;
    const auto lika = d->som_varde(f, varde);
    if (!lika)
        return false;
    const auto s = d->a->sats(QString("SELECT rowid FROM %1 WHERE %2 AND rowid > ?2 ORDER BY rowid")
                                  .arg(citera(d->t.namn), lika->first));
    if (!s->ok())
        return false;
    s->bind(1, lika->second);
    sqlite3_bind_int64(s->st(), 2, efter);
    while (s->step() == SQLITE_ROW) {
        const qint64 rowid = s->int64(0);
        if (!d->hor_till(rowid))
            continue;
        s->aterstall();
        d->slapp_redigering();
        d->rad = rowid;
        d->rad_serie = 0;
        d->bof = d->eof = false;
        d->no_match = false;
        return true;
    }
    return false;
}

bool Recordset::find_first(const QString& falt, const QString& varde)
{
    const qint64 rad = d->rad;
    const bool bof = d->bof, eof = d->eof;
    d->bof = true;
    if (find_next(falt, varde))
        return true;
    d->rad = rad;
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
    d->redigerad_rad = d->rad;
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

qint64 Recordset::radid() const
{
    return d->bof || d->eof || d->rad == kFore || d->rad == kEfter ? 0 : d->rad;
}

bool Recordset::ga_till_senast_andrad()
{
    if (d->senast_andrad == 0 || !d->hor_till(d->senast_andrad))
        return false;
    d->slapp_redigering();
    d->rad = d->senast_andrad;
    d->rad_serie = 0;
    d->bof = d->eof = false;
    return true;
}

bool Recordset::radera()
{
    if (!d->har_aktuell())
        return false;
    d->slapp_redigering();
    const auto s = d->a->sats("DELETE FROM " + citera(d->t.namn) + " WHERE rowid = ?1");
    sqlite3_bind_int64(s->st(), 1, d->rad);
    if (!s->kor())
        return false;
    d->raderade.insert(d->rad);
    return true;
}

void Recordset::close()
{
    d->slapp_redigering();
    d->lasare.clear();
    d->block.clear();
    d->rader_lasta.clear();
    d->radlasare.reset();
    d->framat.reset();
    d->bakat.reset();
    d->fast = true;
    d->egna.clear();
    d->raderade.clear();
    d->f.rader.clear();
    d->nytt_fonster(kFore, kEfter);
    d->rad = kEfter;
    d->bof = d->eof = true;
}

} // namespace datastore
