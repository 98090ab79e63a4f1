// A cursor over the rows of one table or of a selection of them.

#include "datastore/databas.h"

#include "datastore/databas_intern.h"

#include "platform/logg.h"

#include <QHash>

#include <vector>

namespace datastore
{

using namespace intern;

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

    // A selection (oppna_urval) holds few rows and reads each whole, kept until anything writes.
    bool urval = false;
    struct Rad {
        quint64 generation = 0;
        bool finns = false;
        std::vector<QVariant> varden;
    };
    QHash<qint64, Rad> rader_lasta;
    std::shared_ptr<Sats> radlasare;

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
        const qint64 rowid = rader[size_t(pos)];
        auto it = rader_lasta.find(rowid);
        if (it == rader_lasta.end() || it->generation != g_skrivgeneration) {
            if (!radlasare)
                radlasare = std::make_shared<Sats>(
                    a->db, QString("SELECT %1 FROM %2 WHERE rowid = ?1").arg(kolumnlista(), citera(t.namn)));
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
        if (urval)
            return jag->las_ur_rad(kol);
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

std::unique_ptr<Recordset> Databas::oppna_urval(const QString& tabell, const QString& falt,
                                                const QString& varde, Jamforelse jamforelse)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return nullptr;
    const int kol = t->kolumn(falt);
    if (kol < 0)
        return nullptr;
    const Faltdef& f = t->falt[kol];
    if (jamforelse == Jamforelse::Trimmad)
        return oppna_dar(*t, "trim(" + citera(f.namn) + ") = ?1", QVariant(varde));
    Recordset::Data prov;
    const auto villkor = prov.som_varde(f, varde);
    if (!villkor)
        return oppna_dar(*t, "0", std::nullopt);
    return oppna_dar(*t, villkor->first, villkor->second);
}

std::unique_ptr<Recordset> Databas::oppna_sista(const QString& tabell)
{
    const auto* t = m_a->tabell(tabell);
    if (!t)
        return nullptr;
    return oppna_dar(*t, "rowid = (SELECT max(rowid) FROM " + citera(t->namn) + ")", std::nullopt);
}

std::unique_ptr<Recordset> Databas::oppna_dar(const Tabellschema& t, const QString& villkor,
                                              const std::optional<QVariant>& varde)
{
    auto d = std::make_unique<Recordset::Data>();
    d->a = m_a;
    d->t = t;
    d->urval = true;
    Sats s(
        m_a->db,
        QString("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(d->kolumnlista(), citera(t.namn), villkor));
    if (!s.ok())
        return nullptr;
    if (varde)
        s.bind(1, *varde);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        d->rader.push_back(s.int64(0));
        d->spara_rad(s.st());
    }
    if (rc != SQLITE_DONE) {
        notera_fel(m_a->db, rc);
        qCWarning(lcDatastore) << "reading" << t.namn << "failed:" << sqlite3_errmsg(m_a->db);
        return nullptr;
    }
    d->raderad.assign(d->rader.size(), false);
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
    const auto lika = d->som_varde(f, varde);
    if (!lika)
        return false;
    Sats s(d->a->db, QString("SELECT rowid FROM %1 WHERE %2 AND rowid >= ?2 ORDER BY rowid")
                         .arg(citera(d->t.namn), lika->first));
    if (!s.ok())
        return false;
    s.bind(1, lika->second);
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
    d->rader_lasta.clear();
    d->radlasare.reset();
    d->rader.clear();
    d->raderad.clear();
    d->pos = 0;
    d->bof = d->eof = true;
}

} // namespace datastore
