#include "output/rapport.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "output/rapportvisare.h"
#include "output/skrivare.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/kontroller.h"
#include "platform/logg.h"

#include <QCache>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace output
{

namespace
{

// The rows a run orders first when it can order the rest later: a few screens of the viewer.
constexpr qsizetype kForstaRaderna = 256;

bool hogerstalld(Kolumnslag slag)
{
    return slag == Kolumnslag::Tal || slag == Kolumnslag::Belopp;
}

// A sort key: Null first, then numbers by value, then other texts in Swedish order.
struct Sorteringsnyckel {
    int klass = 0;
    double tal = 0;
    QString text;
};

Sorteringsnyckel nyckel_av(const std::optional<QString>& varde)
{
    if (!varde)
        return {};
    if (const auto tal = common::fullt_varde(*varde))
        return {1, *tal, {}};
    return {2, 0, *varde};
}

// A field's key: pure digits, as invoice numbers are, are read as the number they are without making a
// text first; every other value by its text.
Sorteringsnyckel nyckel_i(const datastore::Utdrag& data, qsizetype rad, int falt)
{
    if (const auto b = data.textbytes(rad, falt); b && !b->empty() && b->size() <= 15) {
        double tal = 0;
        bool siffror = true;
        for (const char c : *b) {
            siffror = siffror && c >= '0' && c <= '9';
            tal = tal * 10 + (c - '0');
        }
        if (siffror)
            return {1, tal, {}};
    }
    return nyckel_av(data.text(rad, falt));
}

// The selection over an extract. A value of ASCII characters alone compares by its bytes as it would as a
// text, so it needs no text made.
class Urvalsprov
{
public:
    explicit Urvalsprov(const Urval& u) : m_u(u), m_fran(u.fran.toUtf8()), m_till(u.till.toUtf8()) {}

    bool traffar(const datastore::Utdrag& data, qsizetype rad, int falt) const
    {
        if (const auto b = data.textbytes(rad, falt);
            b && std::all_of(b->begin(), b->end(), [](char c) { return uchar(c) < 0x80; }))
            return b->compare(std::string_view(m_fran.constData(), size_t(m_fran.size()))) >= 0 &&
                   b->compare(std::string_view(m_till.constData(), size_t(m_till.size()))) <= 0;
        return m_u.traffar(data.text(rad, falt));
    }

private:
    const Urval& m_u;
    QByteArray m_fran, m_till;
};

bool mindre(const Sorteringsnyckel& a, const Sorteringsnyckel& b)
{
    if (a.klass != b.klass)
        return a.klass < b.klass;
    if (a.klass == 1)
        return a.tal < b.tal;
    if (a.klass == 2)
        return platform::svensk_mindre(a.text, b.text);
    return false;
}

// A cell of a Belopp column as an amount: a currency field as stored, a text by its full value.
std::optional<common::Belopp> belopp(const datastore::Utdrag& data, qsizetype rad, int falt)
{
    if (const auto enheter = data.valuta(rad, falt))
        return common::Belopp::fran_enheter(*enheter);
    const auto text = data.text(rad, falt);
    return text ? common::Belopp::fran_text(*text) : std::nullopt;
}

// --- Print files ---------------------------------------------------------------------------------------

// A file carries every field whole: text that is longer than its column is never cut.
QString cell(const QString& text, int bredd, bool hoger)
{
    return hoger ? text.rightJustified(bredd) : text.leftJustified(bredd);
}

// Amounts in the data files are plain numbers: no grouping, decimal comma.
QString datavarde(const Rapportkolumn& k, const QString& visad)
{
    if (k.slag != Kolumnslag::Belopp)
        return visad;
    const auto b = common::Belopp::fran_text(visad);
    return b ? common::format_0_00(*b) : visad;
}

QString citerad(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Gathers the lines of a print file and hands them on encoded, a piece of some tens of kilobytes at a
// time, so that no file is ever held whole. Pieces end at line ends, so no character is split.
class Radut
{
public:
    explicit Radut(const std::function<bool(const QByteArray&)>& ut) : m_ut(ut) {}

    void operator<<(const QString& rad)
    {
        m_text += rad;
        m_text += QLatin1String("\r\n");
        if (m_text.size() >= kStycke)
            tom();
    }
    bool klar()
    {
        tom();
        return m_ok;
    }

private:
    static constexpr qsizetype kStycke = 1 << 15;
    void tom()
    {
        if (m_ok && !m_text.isEmpty())
            m_ok = m_ut(platform::koda_1252(m_text));
        m_text.clear();
    }
    const std::function<bool(const QByteArray&)>& m_ut;
    QString m_text;
    bool m_ok = true;
};

QStringList rubriker_av(const Rapportdefinition& def)
{
    QStringList rubriker;
    for (const auto& k : def.kolumner)
        rubriker << k.rubrik;
    return rubriker;
}

// What a print file is written from: the rows in the report's order, handed over one at a time as the
// cells shown, and what a first pass over the same rows found, so that no file needs its rows held.
struct Filunderlag {
    explicit Filunderlag(const Rapportdefinition& d) : def(d) {}
    const Rapportdefinition& def;
    qsizetype antal = 0;
    QList<int> langst_visad; // each column's longest cell as shown
    QList<int> langst_data;  // as a data value (datavarde)
    QStringList summarad;    // empty when no column is summed
    // Hands every row over in order; false when they cannot all be read.
    std::function<bool(const std::function<void(const QStringList&)>&)> rader;
};

// Each column's width in a file: its own width, widened to its longest cell, so that the columns stay in
// line when a field is longer than its column.
QList<int> filbredder(const Rapportdefinition& def, const QList<int>& langst)
{
    QList<int> bredder;
    for (int i = 0; i < def.kolumner.size(); ++i)
        bredder << qMax(def.kolumner[i].bredd, langst.value(i));
    return bredder;
}

bool textrapport(const Filunderlag& f, Radut& ut)
{
    const auto& kol = f.def.kolumner;
    QList<int> bredd = filbredder(f.def, f.langst_visad);
    const QStringList rubriker = rubriker_av(f.def);
    for (int i = 0; i < bredd.size(); ++i)
        bredd[i] = std::max({bredd[i], int(rubriker.value(i).size()), int(f.summarad.value(i).size())});
    // The sum row's label stays at the left like the headings.
    QString rad;
    const auto skriv_rad = [&kol, &bredd, &rad, &ut](const QStringList& celler, bool rubrik, bool summa) {
        rad.clear();
        for (int i = 0; i < kol.size(); ++i) {
            if (i)
                rad += QLatin1Char(' ');
            const QString& c = i < celler.size() ? celler[i] : QString();
            const qsizetype fyll = qMax<qsizetype>(0, bredd[i] - c.size());
            const bool hoger = !rubrik && hogerstalld(kol[i].slag) && !(summa && i == 0);
            if (hoger)
                rad.append(QString(fyll, QLatin1Char(' ')));
            rad += c;
            if (!hoger)
                rad.append(QString(fyll, QLatin1Char(' ')));
        }
        while (rad.endsWith(QLatin1Char(' ')))
            rad.chop(1);
        ut << rad;
    };
    int totalbredd = -1;
    for (const int b : bredd)
        totalbredd += b + 1;
    const QString streck(qMax(totalbredd, 0), QLatin1Char('-'));
    ut << f.def.titel;
    ut << QString();
    skriv_rad(rubriker, true, false);
    ut << streck;
    if (!f.rader([&](const QStringList& celler) { skriv_rad(celler, false, false); }))
        return false;
    if (!f.summarad.isEmpty()) {
        ut << streck;
        skriv_rad(f.summarad, false, !kol.first().summa);
    }
    return true;
}

bool tabbtext(const Filunderlag& f, Radut& ut)
{
    ut << f.def.titel;
    ut << rubriker_av(f.def).join(QLatin1Char('\t'));
    if (!f.rader([&ut](const QStringList& celler) { ut << celler.join(QLatin1Char('\t')); }))
        return false;
    if (!f.summarad.isEmpty())
        ut << f.summarad.join(QLatin1Char('\t'));
    return true;
}

bool avgransad(const Filunderlag& f, QChar skiljetecken, bool citera_allt, Radut& ut)
{
    const auto& kol = f.def.kolumner;
    QStringList rubriker;
    for (const auto& k : kol)
        rubriker << citerad(k.rubrik);
    ut << rubriker.join(skiljetecken);
    return f.rader([&](const QStringList& celler) {
        QStringList delar;
        for (int i = 0; i < kol.size(); ++i) {
            const QString v = datavarde(kol[i], celler.value(i));
            delar << (citera_allt || !hogerstalld(kol[i].slag) ? citerad(v) : v);
        }
        ut << delar.join(skiljetecken);
    });
}

bool poster(const Filunderlag& f, Radut& ut)
{
    const auto& kol = f.def.kolumner;
    const QList<int> bredd = filbredder(f.def, f.langst_data);
    return f.rader([&](const QStringList& celler) {
        QString rad;
        for (int i = 0; i < kol.size(); ++i)
            rad += cell(datavarde(kol[i], celler.value(i)), bredd[i], hogerstalld(kol[i].slag));
        ut << rad;
    });
}

bool dif(const Filunderlag& f, Radut& ut)
{
    const auto& kol = f.def.kolumner;
    for (const QString& rad :
         {QStringLiteral("TABLE"), QStringLiteral("0,1"), QStringLiteral("\"\""), QStringLiteral("VECTORS"),
          QStringLiteral("0,%1").arg(kol.size()), QStringLiteral("\"\""), QStringLiteral("TUPLES"),
          QStringLiteral("0,%1").arg(f.antal + 1), QStringLiteral("\"\""), QStringLiteral("DATA"),
          QStringLiteral("0,0"), QStringLiteral("\"\"")})
        ut << rad;
    const auto text = [&ut](const QString& t) {
        ut << QStringLiteral("1,0");
        ut << citerad(t);
    };
    const auto bot = [&ut] {
        ut << QStringLiteral("-1,0");
        ut << QStringLiteral("BOT");
    };
    bot();
    for (const auto& k : kol)
        text(k.rubrik);
    const bool hela = f.rader([&](const QStringList& celler) {
        bot();
        for (int i = 0; i < kol.size(); ++i) {
            const QString v = celler.value(i);
            // DIF numbers carry a decimal point.
            const bool tal = hogerstalld(kol[i].slag) && common::fullt_varde(v).has_value();
            if (tal) {
                QString siffror = datavarde(kol[i], v).remove(QLatin1Char(' ')).remove(QChar(0x00A0));
                ut << QStringLiteral("0,") + siffror.replace(QLatin1Char(','), QLatin1Char('.'));
                ut << QStringLiteral("V");
            } else {
                text(v);
            }
        }
    });
    ut << QStringLiteral("-1,0");
    ut << QStringLiteral("EOD");
    return hela;
}

// --- The printed report ---------------------------------------------------------------------------------

constexpr double kMellanrum = 2.0;    // mm between columns
constexpr double kStorstaFont = 10.0; // points
constexpr double kMinstaFont = 5.0;

struct Sidlayout {
    QList<double> vanster; // each column's left edge, mm
    QList<double> bredd;   // each column's width, mm
    double fontstorlek = kStorstaFont;
};

// A column is as wide as its characters of data, or as its heading in bold when that is wider, so that
// the heading is never cut.
double kolumnbredd(Skrivare& s, const Rapportkolumn& k)
{
    s.satt_fet(true);
    const double rubrik = s.textbredd(k.rubrik);
    s.satt_fet(false);
    return qMax(s.textbredd(QString(k.bredd, QLatin1Char('0'))), rubrik);
}

Sidlayout berakna_layout(Skrivare& s, const Rapportdefinition& def)
{
    Sidlayout l;
    s.satt_fet(false);
    s.satt_fontstorlek(kStorstaFont);
    double tecken = 0;
    for (const auto& k : def.kolumner)
        tecken += kolumnbredd(s, k);
    const double mellanrum = kMellanrum * qMax(0, int(def.kolumner.size()) - 1);
    const double yta = s.skalbredd() - mellanrum;
    if (tecken > yta && tecken > 0)
        l.fontstorlek = qMax(kMinstaFont, std::floor(kStorstaFont * yta / tecken * 2) / 2);
    s.satt_fontstorlek(l.fontstorlek);
    double x = 0;
    for (const auto& k : def.kolumner) {
        const double b = kolumnbredd(s, k);
        l.vanster << x;
        l.bredd << b;
        x += b + kMellanrum;
    }
    return l;
}

void skriv_vid(Skrivare& s, double x, double y, const QString& text)
{
    if (text.isEmpty())
        return;
    s.satt_position(x, y);
    s.skriv(text);
}

void skriv_celler(Skrivare& s, const Sidlayout& l, const Rapportdefinition& def, const QStringList& celler,
                  double y, bool rubrik)
{
    for (int i = 0; i < def.kolumner.size(); ++i) {
        const QString t = anpassad_text(s, celler.value(i), l.bredd[i]);
        if (!rubrik && hogerstalld(def.kolumner[i].slag))
            skriv_vid(s, l.vanster[i] + l.bredd[i] - s.textbredd(t), y, t);
        else
            skriv_vid(s, l.vanster[i], y, t);
    }
}

// The page's heading; gives the height where the rows begin.
double skriv_sidhuvud(Skrivare& s, const Sidlayout& l, const Rapportdefinition& def)
{
    const double bredd = s.skalbredd();
    s.satt_fontstorlek(14);
    s.satt_fet(true);
    skriv_vid(s, 0, 0, def.titel);
    s.satt_fontstorlek(9);
    s.satt_fet(false);
    const QString sida = QStringLiteral("Sida %1").arg(s.sidnummer());
    skriv_vid(s, bredd - s.textbredd(sida), 1, sida);
    skriv_vid(s, 0, 8, QStringLiteral("Utskriven ") + common::datum_text(common::idag()));

    s.satt_fontstorlek(l.fontstorlek);
    s.satt_fet(true);
    const double y = 15;
    skriv_celler(s, l, def, rubriker_av(def), y, true);
    const double under = y + s.texthojd() + 0.5;
    s.linje(0, under, l.vanster.isEmpty() ? bredd : l.vanster.last() + l.bredd.last(), under);
    s.satt_fet(false);
    return under + 1.5;
}

} // namespace

QString anpassad_text(const Rityta& s, const QString& text, double bredd)
{
    if (text.isEmpty() || s.textbredd(text) <= bredd)
        return text;
    // A beginning is never wider than a longer one, so the longest that fits lies between the longest
    // known to fit and the shortest known not to. Doubling from one character finds that span having
    // measured about twice the characters that fit, and halving it costs as many again for each halving.
    qsizetype passar = 0;
    qsizetype for_lang = text.size();
    for (qsizetype n = 1; n < for_lang; n *= 2) {
        if (s.textbredd(text.left(n)) > bredd) {
            for_lang = n;
            break;
        }
        passar = n;
    }
    while (for_lang - passar > 1) {
        const qsizetype mitt = passar + (for_lang - passar) / 2;
        if (s.textbredd(text.left(mitt)) > bredd)
            for_lang = mitt;
        else
            passar = mitt;
    }
    return text.left(passar);
}

std::optional<Rapportfiltyp> filtyp_av_nummer(int nummer)
{
    switch (nummer) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
        return Rapportfiltyp(nummer);
    default:
        return std::nullopt;
    }
}

// The sums of a report's summed amount columns. Summed exactly, so that a sum that passes the range of
// amounts on its way and comes back is right; one that ends outside it stops at its end. A summed column
// that holds no amounts sums to nothing.
class Summering
{
public:
    explicit Summering(const Rapportdefinition& def) : m_def(def), m_exakta(size_t(def.kolumner.size()), 0) {}
    static bool summeras(const Rapportkolumn& k) { return k.summa && k.slag == Kolumnslag::Belopp; }
    void lagg_till(int kolumn, const datastore::Utdrag& data, qsizetype rad, int falt)
    {
        if (const auto b = belopp(data, rad, falt))
            m_exakta[size_t(kolumn)] += b->enheter;
    }
    QList<std::optional<common::Belopp>> summor() const
    {
        QList<std::optional<common::Belopp>> ut;
        for (int k = 0; k < m_def.kolumner.size(); ++k) {
            const auto summa = common::Belopp::fran_enheter(common::Belopp::mattad(m_exakta[size_t(k)]));
            ut << (m_def.kolumner[k].summa ? std::optional(summa) : std::nullopt);
        }
        return ut;
    }

private:
    const Rapportdefinition& m_def;
    std::vector<__int128> m_exakta;
};

// The rows the selection takes, in the report's order through the sort field's number order index, a
// piece at a time, each piece its own statement, so that a step costs what its piece costs however long
// the table is. The rows whose field is no plain number (few in a journal) are read at the start, held and
// sorted, and merged with the numbers as the index gives them where the sort of every row would place
// them: Null first, other numbers among the index's by value (equal ones by id, the order they were
// added), texts last.
class Talordnare
{
public:
    // `falt` the fields read, `sortk` and `urvalk` the sort and selection fields' places among them.
    Talordnare(datastore::Databas& db, const Rapportdefinition& def, const std::optional<Urval>& urval,
               QStringList falt, int sortk, int urvalk)
        : m_db(db), m_def(def), m_falt(std::move(falt)), m_sortk(sortk), m_urvalk(urvalk)
    {
        if (urval)
            m_prov.emplace(*urval);
    }

    // Reads the rows that are no plain number; false when the index cannot be read.
    bool borja()
    {
        const bool last = m_db.las_utdrag_i_talordning(
            m_def.tabell, m_def.sortering, m_falt, datastore::Databas::Talordning::Ovriga, 1024,
            [&](const datastore::Utdrag& u) {
                bool tagen = false;
                for (qsizetype r = 0; r < u.antal(); ++r)
                    if (!m_prov || m_prov->traffar(u, r, m_urvalk)) {
                        m_ovriga.push_back({nyckel_i(u, r, m_sortk), u.radid(r), m_stycken.size(), r});
                        tagen = true;
                    }
                if (tagen)
                    m_stycken.push_back(u);
                return true;
            });
        std::stable_sort(m_ovriga.begin(), m_ovriga.end(),
                         [](const Post& a, const Post& b) { return mindre(a.nyckel, b.nyckel); });
        return last;
    }

    // Hands the next rows over to `rad` in order until `antal` rows have been passed (the selection's or
    // not) or the rows end, reading `stycke` rows of the index per statement. False when they cannot be
    // read.
    bool nasta(qsizetype antal, qsizetype stycke,
               const std::function<void(const datastore::Utdrag&, qsizetype)>& rad)
    {
        for (qsizetype passerade = 0; passerade < antal;) {
            if (m_pos >= m_tal.antal() && !m_tal_slut) {
                auto u = m_db.las_utdrag_i_talordning_efter(m_def.tabell, m_def.sortering, m_falt, m_efter,
                                                            stycke);
                if (!u)
                    return false;
                m_tal = std::move(*u);
                m_pos = 0;
                m_tal_slut = m_tal.antal() < stycke;
                if (m_tal.antal() > 0)
                    m_efter = std::pair(talet(m_tal, m_tal.antal() - 1), m_tal.radid(m_tal.antal() - 1));
                continue;
            }
            ++passerade;
            if (m_pos < m_tal.antal()) {
                if (m_prov && !m_prov->traffar(m_tal, m_pos, m_urvalk)) {
                    ++m_pos;
                    continue;
                }
                if (fore(nyckel_i(m_tal, m_pos, m_sortk), m_tal.radid(m_pos))) {
                    ge_ovrig(rad);
                    continue;
                }
                rad(m_tal, m_pos++);
                continue;
            }
            if (m_o >= m_ovriga.size())
                break;
            ge_ovrig(rad);
        }
        return true;
    }

    bool slut() const { return m_tal_slut && m_pos >= m_tal.antal() && m_o >= m_ovriga.size(); }

private:
    struct Post {
        Sorteringsnyckel nyckel;
        qint64 id;
        size_t stycke;
        qsizetype rad;
    };

    // A row of the index's part: its field holds digits alone.
    qint64 talet(const datastore::Utdrag& u, qsizetype r) const
    {
        if (const auto b = u.textbytes(r, m_sortk)) {
            qint64 tal = 0;
            for (const char c : *b)
                tal = tal * 10 + (c - '0');
            return tal;
        }
        return u.text(r, m_sortk).value_or(QString()).toLongLong();
    }

    bool fore(const Sorteringsnyckel& tal, qint64 id) const
    {
        if (m_o >= m_ovriga.size())
            return false;
        const Post& o = m_ovriga[m_o];
        return o.nyckel.klass == 0 ||
               (o.nyckel.klass == 1 && (o.nyckel.tal < tal.tal || (o.nyckel.tal == tal.tal && o.id < id)));
    }

    void ge_ovrig(const std::function<void(const datastore::Utdrag&, qsizetype)>& rad)
    {
        const Post& p = m_ovriga[m_o++];
        rad(m_stycken[p.stycke], p.rad);
    }

    datastore::Databas& m_db;
    const Rapportdefinition& m_def;
    const QStringList m_falt;
    const int m_sortk, m_urvalk;
    std::optional<Urvalsprov> m_prov;
    std::vector<datastore::Utdrag> m_stycken;
    std::vector<Post> m_ovriga;
    size_t m_o = 0;
    datastore::Utdrag m_tal;
    qsizetype m_pos = 0;
    bool m_tal_slut = false;
    std::optional<std::pair<qint64, qint64>> m_efter;
};

// The rows of a run. Reads through the data file it keeps open: the columns of a block of rows as the
// block is first shown (the last blocks shown are kept), or every row at once after las_alla().
class Rapportrader
{
public:
    Rapportdefinition def;
    std::unique_ptr<datastore::Databas> db;
    QStringList falt;            // the columns' fields, each once
    QList<int> kolumnfalt;       // each column's place in `falt`
    std::vector<qint64> ordning; // row ids, in the report's order: the first ones until `fullstandig`
    bool fullstandig = true;
    // What selects and orders the rows: read for every row when they are all ordered.
    std::optional<Urval> urval;
    QStringList nyckelfalt;
    int sortfalt = -1;
    int urvalsfalt = -1;
    // Told when more rows are ordered behind those known: before, with the number of rows then known and
    // whether that is all of them; after, once they are.
    std::function<void(qsizetype, bool)> fore_tillagg;
    std::function<void()> efter_tillagg;

    // Every row the selection takes, in the report's order; nullopt when the keys cannot be read.
    std::optional<std::vector<qint64>> ordna_alla()
    {
        const auto nycklar = db ? db->las_utdrag(def.tabell, nyckelfalt) : std::nullopt;
        if (!nycklar)
            return std::nullopt;
        std::vector<qsizetype> valda;
        valda.reserve(size_t(nycklar->antal()));
        const std::optional<Urvalsprov> prov = urval ? std::optional<Urvalsprov>(*urval) : std::nullopt;
        for (qsizetype i = 0; i < nycklar->antal(); ++i)
            if (!prov || prov->traffar(*nycklar, i, urvalsfalt))
                valda.push_back(i);
        if (sortfalt >= 0) {
            std::vector<Sorteringsnyckel> nyckel;
            nyckel.reserve(valda.size());
            for (const qsizetype i : valda)
                nyckel.push_back(nyckel_i(*nycklar, i, sortfalt));
            std::vector<qsizetype> plats(valda.size());
            for (size_t p = 0; p < plats.size(); ++p)
                plats[p] = qsizetype(p);
            const auto fore = [&nyckel](qsizetype a, qsizetype b) {
                return mindre(nyckel[size_t(a)], nyckel[size_t(b)]);
            };
            // A journal is mostly in order already.
            if (!std::is_sorted(plats.begin(), plats.end(), fore)) {
                std::stable_sort(plats.begin(), plats.end(), fore);
                std::vector<qsizetype> sorterad;
                sorterad.reserve(valda.size());
                for (const qsizetype p : plats)
                    sorterad.push_back(valda[size_t(p)]);
                valda = std::move(sorterad);
            }
        }
        std::vector<qint64> ut;
        ut.reserve(valda.size());
        for (const qsizetype i : valda)
            ut.push_back(nycklar->radid(i));
        return ut;
    }

    // The first rows in the report's order, about `antal` of them, through the sort field's number order
    // index, with the summed fields read beside them so that the sums grow with the rows ordered; the rest
    // follow through ordna_mer(). False when the index cannot be read.
    bool ordna_forsta(qsizetype antal)
    {
        m_ordnarfalt = nyckelfalt;
        m_summaplats.clear();
        for (const auto& k : def.kolumner) {
            m_summaplats << -1;
            if (Summering::summeras(k)) {
                m_summaplats.last() = int(m_ordnarfalt.size());
                m_ordnarfalt << k.falt;
            }
        }
        m_ordnare = std::make_unique<Talordnare>(*db, def, urval, m_ordnarfalt, sortfalt, urvalsfalt);
        m_prov.reset();
        if (urval)
            m_prov.emplace(*urval);
        m_lopande.emplace(def);
        ordning.clear();
        if (!m_ordnare->borja() ||
            !m_ordnare->nasta(antal, kBlockrader, [&](const datastore::Utdrag& u, qsizetype r) {
                ordning.push_back(u.radid(r));
                summera(*m_lopande, u, r);
            })) {
            m_ordnare.reset();
            return false;
        }
        fullstandig = false;
        if (m_ordnare->slut())
            avsluta_ordningen();
        else
            m_genomgang.emplace(def);
        return true;
    }

    // Orders about `antal` more rows behind those known: a step that takes as long as that, however many
    // rows there are. A read that fails ends the ordering with the rows known.
    void ordna_mer(qsizetype antal)
    {
        if (fullstandig)
            return;
        if (m_genomgang && !m_genomgang->klar) {
            ga_igenom(antal);
            return;
        }
        std::vector<qint64> nya;
        bool ok = true;
        bool sista = false;
        if (m_genomgang) {
            const auto& valda = m_genomgang->valda;
            const size_t fran = ordning.size();
            const size_t till = std::min(valda.size(), fran + size_t(std::max<qsizetype>(antal, 1)));
            nya.assign(valda.begin() + qsizetype(fran), valda.begin() + qsizetype(till));
            sista = till == valda.size();
        } else {
            ok = m_ordnare && m_ordnare->nasta(antal, kStycke, [&](const datastore::Utdrag& u, qsizetype r) {
                nya.push_back(u.radid(r));
                summera(*m_lopande, u, r);
            });
            if (!ok)
                qCWarning(lcOutput) << "The rows of" << def.tabell
                                    << "could not all be read; the report lists"
                                    << ordning.size() + nya.size() << "of them";
            sista = !ok || m_ordnare->slut();
        }
        if (fore_tillagg)
            fore_tillagg(qsizetype(ordning.size() + nya.size()), sista);
        // The last block read may lack rows that are now known.
        m_block.remove(qsizetype(ordning.size()) / kBlockrader);
        ordning.insert(ordning.end(), nya.begin(), nya.end());
        if (sista)
            avsluta_ordningen();
        if (efter_tillagg)
            efter_tillagg();
    }

    // The fields a pass over the rows reads: the columns' first, then what selects and orders them.
    QStringList lasfalt() const { return falt + nyckelfalt; }
    int i_lasfalt(int nyckel) const { return nyckel < 0 ? -1 : int(falt.size()) + nyckel; }

    // Every row the selection takes, in the order they were added, with the fields of lasfalt(), read a
    // piece at a time.
    bool alla_valda(const std::function<void(const datastore::Utdrag&, qsizetype)>& rad)
    {
        const std::optional<Urvalsprov> prov = urval ? std::optional<Urvalsprov>(*urval) : std::nullopt;
        const int u = i_lasfalt(urvalsfalt);
        return db &&
               db->las_utdrag_i_stycken(def.tabell, lasfalt(), kStycke, [&](const datastore::Utdrag& d) {
                   for (qsizetype r = 0; r < d.antal(); ++r)
                       if (!prov || prov->traffar(d, r, u))
                           rad(d, r);
                   return true;
               });
    }

    // The same rows in the report's order, a piece at a time: through the sort field's number order index
    // when it has one, so that only a piece (and the few rows that are no plain number) is held; otherwise
    // ordered by their keys and read by id.
    bool i_ordning(const std::function<void(const datastore::Utdrag&, qsizetype)>& rad)
    {
        if (!db)
            return false;
        if (sortfalt < 0)
            return alla_valda(rad);
        if (db->har_talindex(def.tabell, def.sortering)) {
            Talordnare ordnare(*db, def, urval, lasfalt(), i_lasfalt(sortfalt), i_lasfalt(urvalsfalt));
            if (!ordnare.borja())
                return false;
            while (!ordnare.slut())
                if (!ordnare.nasta(kStycke * 4, kStycke, rad))
                    return false;
            return true;
        }
        const auto ids = ordna_alla();
        if (!ids)
            return false;
        for (size_t fran = 0; fran < ids->size(); fran += size_t(kStycke)) {
            const std::vector<qint64> del(ids->begin() + qsizetype(fran),
                                          ids->begin() +
                                              qsizetype(qMin(ids->size(), fran + size_t(kStycke))));
            const auto u = db->las_utdrag(def.tabell, lasfalt(), del);
            if (!u)
                return false;
            for (qsizetype r = 0; r < u->antal(); ++r)
                rad(*u, r);
        }
        return true;
    }

    // Orders every row when only the first ones are known.
    void fullborda()
    {
        while (!fullstandig)
            ordna_mer(kStycke * 8);
    }

    QStringList rad(qsizetype i)
    {
        if (i >= qsizetype(ordning.size()))
            fullborda();
        if (i >= qsizetype(ordning.size()))
            return celler(datastore::Utdrag(), -1);
        if (alla) {
            const auto& id = *alla_id;
            const auto it = std::lower_bound(id.begin(), id.end(), ordning[size_t(i)]);
            return celler(*alla,
                          it != id.end() && *it == ordning[size_t(i)] ? qsizetype(it - id.begin()) : -1);
        }
        const qsizetype nummer = i / kBlockrader;
        datastore::Utdrag* block = m_block.object(nummer);
        if (!block) {
            const auto fran = ordning.begin() + nummer * kBlockrader;
            const std::vector<qint64> id(
                fran, fran + qMin<qsizetype>(kBlockrader, qsizetype(ordning.size()) - nummer * kBlockrader));
            auto u = db ? db->las_utdrag(def.tabell, falt, id) : std::nullopt;
            if (!u)
                return celler(datastore::Utdrag(), -1);
            block = new datastore::Utdrag(std::move(*u));
            m_block.insert(nummer, block);
        }
        return celler(*block, i % kBlockrader);
    }

    const QList<std::optional<common::Belopp>>& summor()
    {
        if (m_summor)
            return *m_summor;
        fullborda();
        if (m_summor)
            return *m_summor;
        QStringList summafalt;
        QList<int> plats; // each summed Belopp column's field in the read below
        for (const auto& k : def.kolumner) {
            plats << -1;
            if (k.summa && k.slag == Kolumnslag::Belopp) {
                plats.last() = int(summafalt.size());
                summafalt << k.falt;
            }
        }
        std::optional<datastore::Utdrag> last;
        const datastore::Utdrag* data = nullptr;
        QList<int> dataplats = plats;
        if (alla) {
            data = &*alla;
            for (int k = 0; k < def.kolumner.size(); ++k)
                if (plats[k] >= 0)
                    dataplats[k] = kolumnfalt[k];
        } else if (!summafalt.isEmpty() && db) {
            last = db->las_utdrag(def.tabell, summafalt);
            data = last ? &*last : nullptr;
        }
        // The rows the run took, by id: a row added since is not in the sums.
        std::vector<qint64> valda = ordning;
        std::sort(valda.begin(), valda.end());
        Summering summering(def);
        if (data) {
            auto v = valda.begin();
            for (qsizetype r = 0; r < data->antal() && v != valda.end(); ++r) {
                while (v != valda.end() && *v < data->radid(r))
                    ++v;
                if (v == valda.end() || *v != data->radid(r))
                    continue;
                for (int k = 0; k < def.kolumner.size(); ++k)
                    if (plats[k] >= 0)
                        summering.lagg_till(k, *data, r, dataplats[k]);
            }
        }
        const auto summor = summering.summor();
        m_summor = summor;
        return *m_summor;
    }

    void las_alla()
    {
        fullborda();
        if (alla || !db)
            return;
        alla = db->las_utdrag(def.tabell, falt);
        if (alla) {
            alla_id.emplace();
            alla_id->reserve(size_t(alla->antal()));
            for (qsizetype r = 0; r < alla->antal(); ++r)
                alla_id->push_back(alla->radid(r));
        }
        m_block.clear();
    }

    // A column's cell as shown: amounts "##,#0.00", everything else as stored; "" for Null.
    QString celltext(const datastore::Utdrag& data, qsizetype r, int k) const
    {
        if (def.kolumner[k].slag == Kolumnslag::Belopp)
            if (const auto b = belopp(data, r, kolumnfalt[k]))
                return common::format_belopp(*b);
        return data.text(r, kolumnfalt[k]).value_or(QString());
    }

    QStringList celler(const datastore::Utdrag& data, qsizetype r) const
    {
        QStringList ut;
        ut.reserve(def.kolumner.size());
        for (int k = 0; k < def.kolumner.size(); ++k)
            ut << (r < 0 ? QString() : celltext(data, r, k));
        return ut;
    }

    // What a file needs to know before its first row, in one pass over the rows the selection takes:
    // their number, each column's longest cell as shown and as a data value, and the sums. A cell is
    // measured without being made text where its length shows without: an amount's text is never
    // shorter for a value nearer zero, so only a column's smallest and largest amounts are made text.
    bool mat(Filunderlag& f, QList<std::optional<common::Belopp>>& summor)
    {
        const int n = int(def.kolumner.size());
        QList<int> visad(n, 0), data(n, 0);
        std::vector<std::optional<std::pair<qint64, qint64>>> spann(
            static_cast<size_t>(n)); // smallest, largest
        Summering summering(def);
        const auto langst = [](int& langd, qsizetype ny) { langd = qMax(langd, int(ny)); };
        qsizetype antal = 0;
        const bool hela = alla_valda([&](const datastore::Utdrag& u, qsizetype r) {
            ++antal;
            for (int k = 0; k < n; ++k) {
                const int fi = kolumnfalt[k];
                if (Summering::summeras(def.kolumner[k]))
                    summering.lagg_till(k, u, r, fi);
                if (def.kolumner[k].slag == Kolumnslag::Belopp) {
                    if (const auto v = u.valuta(r, fi)) {
                        auto& s = spann[size_t(k)];
                        s = s ? std::pair(qMin(s->first, *v), qMax(s->second, *v)) : std::pair(*v, *v);
                        continue;
                    }
                    const QString t = celltext(u, r, k);
                    langst(visad[k], t.size());
                    langst(data[k], datavarde(def.kolumner[k], t).size());
                    continue;
                }
                // Stored text of ASCII characters alone is as long as its bytes.
                qsizetype langd = 0;
                if (const auto b = u.textbytes(r, fi);
                    b && std::all_of(b->begin(), b->end(), [](char c) { return uchar(c) < 0x80; }))
                    langd = qsizetype(b->size());
                else if (const auto t = u.text(r, fi))
                    langd = t->size();
                langst(visad[k], langd);
                langst(data[k], langd);
            }
        });
        if (!hela)
            return false;
        for (int k = 0; k < n; ++k)
            if (const auto& s = spann[size_t(k)])
                for (const qint64 v : {s->first, s->second}) {
                    const QString t = common::format_belopp(common::Belopp::fran_enheter(v));
                    langst(visad[k], t.size());
                    langst(data[k], datavarde(def.kolumner[k], t).size());
                }
        f.antal = antal;
        f.langst_visad = visad;
        f.langst_data = data;
        summor = summering.summor();
        return true;
    }

private:
    static constexpr qsizetype kBlockrader = 128;
    // The rows a pass over them all holds at a time.
    static constexpr qsizetype kStycke = 2048;

    std::optional<datastore::Utdrag> alla;
    std::optional<std::vector<qint64>> alla_id;
    // Adds the row's summed fields (their places m_summaplats) to `summering`.
    void summera(Summering& summering, const datastore::Utdrag& u, qsizetype r) const
    {
        for (int k = 0; k < m_summaplats.size(); ++k)
            if (m_summaplats[k] >= 0)
                summering.lagg_till(k, u, r, m_summaplats[k]);
    }
    void avsluta_ordningen()
    {
        fullstandig = true;
        m_summor = m_genomgang ? m_genomgang->summering.summor() : m_lopande->summor();
        m_genomgang.reset();
        m_ordnare.reset();
    }

    // A journal's rows are mostly added in the order of their numbers. Reading them in that order, with
    // what selects them and the summed fields, costs about what a count and sums of them cost, while
    // ordering them through the index reads each row where the index points to it: about three times
    // that. So after the first rows the table is read through once in the order the rows were added, a
    // piece at a time. When the rows the selection takes came in the report's order and begin with the
    // rows known, that is the order, and the sums are theirs; rows added behind them meanwhile are simply
    // among them. At the first row out of order (or when the rows known are no longer the first) the
    // read stops and the ordering through the index goes on from the rows known.
    void ga_igenom(qsizetype antal)
    {
        auto& g = *m_genomgang;
        const qsizetype stycke = std::max<qsizetype>(antal, 1);
        const auto u = db ? db->las_utdrag_efter(def.tabell, m_ordnarfalt, g.efter, stycke) : std::nullopt;
        if (!u) {
            m_genomgang.reset();
            return;
        }
        for (qsizetype r = 0; r < u->antal(); ++r) {
            if (m_prov && !m_prov->traffar(*u, r, urvalsfalt))
                continue;
            auto nyckel = nyckel_i(*u, r, sortfalt);
            if (g.sista && mindre(nyckel, *g.sista)) {
                m_genomgang.reset();
                return;
            }
            g.sista = std::move(nyckel);
            g.valda.push_back(u->radid(r));
            summera(g.summering, *u, r);
        }
        if (u->antal() > 0)
            g.efter = u->radid(u->antal() - 1);
        if (u->antal() >= stycke)
            return;
        g.klar = true;
        if (g.valda.size() < ordning.size() || !std::equal(ordning.begin(), ordning.end(), g.valda.begin()))
            m_genomgang.reset();
    }

    struct Genomgang {
        explicit Genomgang(const Rapportdefinition& def) : summering(def) {}
        qint64 efter = 0;          // the last row read
        std::vector<qint64> valda; // the rows the selection takes, in the order they were added
        std::optional<Sorteringsnyckel> sista;
        Summering summering;
        bool klar = false;
    };

    QCache<qsizetype, datastore::Utdrag> m_block{64};
    std::optional<QList<std::optional<common::Belopp>>> m_summor;
    // The ordering through the index while it lasts: the fields it reads, each summed column's place among
    // them, and the sums of the rows ordered so far.
    std::unique_ptr<Talordnare> m_ordnare;
    QStringList m_ordnarfalt;
    QList<int> m_summaplats;
    std::optional<Summering> m_lopande;
    std::optional<Genomgang> m_genomgang;
    std::optional<Urvalsprov> m_prov;
};

qsizetype Rapportresultat::antal() const
{
    if (!rader)
        return 0;
    rader->fullborda();
    return qsizetype(rader->ordning.size());
}

qsizetype Rapportresultat::kanda() const
{
    return rader ? qsizetype(rader->ordning.size()) : 0;
}

bool Rapportresultat::fullstandig() const
{
    return !rader || rader->fullstandig;
}

void Rapportresultat::fullborda() const
{
    if (rader)
        rader->fullborda();
}

void Rapportresultat::ordna_mer(qsizetype antal) const
{
    if (rader)
        rader->ordna_mer(antal);
}

void Rapportresultat::vid_tillagg(std::function<void(qsizetype, bool)> fore,
                                  std::function<void()> efter) const
{
    if (rader) {
        rader->fore_tillagg = std::move(fore);
        rader->efter_tillagg = std::move(efter);
    }
}

QStringList Rapportresultat::rad(qsizetype i) const
{
    if (!rader || i < 0 || (i >= kanda() && i >= antal()))
        return QStringList();
    return rader->rad(i);
}

QString Rapportresultat::summa(int kolumn) const
{
    if (!rader)
        return QString();
    const auto s = rader->summor().value(kolumn);
    return s ? common::format_belopp(*s) : QString();
}

bool Rapportresultat::har_summor() const
{
    return std::any_of(def.kolumner.begin(), def.kolumner.end(), [](const auto& k) { return k.summa; });
}

namespace
{

QStringList summarad_av(const Rapportdefinition& def, const QList<std::optional<common::Belopp>>& summor)
{
    QStringList celler;
    for (int i = 0; i < def.kolumner.size(); ++i) {
        const auto s = summor.value(i);
        celler << (s ? common::format_belopp(*s) : QString());
    }
    if (!celler.isEmpty() && !def.kolumner.first().summa)
        celler[0] = QStringLiteral("Summa");
    return celler;
}

} // namespace

QStringList Rapportresultat::summarad() const
{
    return summarad_av(def, rader ? rader->summor() : QList<std::optional<common::Belopp>>());
}

void Rapportresultat::las_alla() const
{
    if (rader)
        rader->las_alla();
}

std::variant<Rapportresultat, QString> hamta_rapport(const Rapportdefinition& def, const QString& datafil,
                                                     const std::optional<Urval>& urval)
{
    if (!platform::fil_finns(datafil))
        return QStringLiteral("Datafilen %1 saknas.").arg(datafil);
    auto db = datastore::Databas::oppna(datafil);
    if (!db)
        return QStringLiteral("Datafilen %1 kan inte öppnas.").arg(datafil);
    if (!db->har_tabell(def.tabell))
        return QStringLiteral("Tabellen %1 saknas i %2.").arg(def.tabell, datafil);
    if (urval && urval->tabell.compare(def.tabell, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Urvalsformeln gäller tabellen %1, men rapporten listar %2.")
            .arg(urval->tabell, def.tabell);
    QStringList alla_falt;
    for (const auto& k : def.kolumner)
        alla_falt << k.falt;
    if (!def.sortering.isEmpty())
        alla_falt << def.sortering;
    if (urval)
        alla_falt << urval->falt;
    for (const auto& f : alla_falt)
        if (!db->har_falt(def.tabell, f))
            return QStringLiteral("Fältet %1 saknas i tabellen %2.").arg(f, def.tabell);

    // Each field is read once, however many uses it has.
    const auto plats_i = [](QStringList& lista, const QString& f) {
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].compare(f, Qt::CaseInsensitive) == 0)
                return i;
        lista << f;
        return int(lista.size()) - 1;
    };
    auto rader = std::make_shared<Rapportrader>();
    rader->def = def;
    for (const auto& k : def.kolumner)
        rader->kolumnfalt << plats_i(rader->falt, k.falt);

    // What selects and orders the rows; the rest waits until it is shown.
    rader->sortfalt = def.sortering.isEmpty() ? -1 : plats_i(rader->nyckelfalt, def.sortering);
    rader->urvalsfalt = urval ? plats_i(rader->nyckelfalt, urval->falt) : -1;
    rader->urval = urval;
    rader->db = std::move(db);
    // With a number order index on the sort field the first rows are read through it, and the rest are
    // ordered when first needed; a journal of any length is then on screen at once.
    if (rader->sortfalt >= 0 && rader->db->har_talindex(def.tabell, def.sortering) &&
        rader->ordna_forsta(kForstaRaderna))
        return Rapportresultat{def, std::move(rader)};
    auto ordning = rader->ordna_alla();
    if (!ordning)
        return QStringLiteral("Tabellen %1 i %2 kan inte läsas.").arg(def.tabell, datafil);
    rader->ordning = std::move(*ordning);
    return Rapportresultat{def, std::move(rader)};
}

bool skriv_rapportfil(const Rapportresultat& r, Rapportfiltyp typ,
                      const std::function<bool(const QByteArray&)>& ut)
{
    Radut rader(ut);
    Filunderlag f{r.def};
    const auto skriv = [&] {
        switch (typ) {
        case Rapportfiltyp::Post:
            return poster(f, rader);
        case Rapportfiltyp::Tabb:
            return avgransad(f, QLatin1Char('\t'), false, rader);
        case Rapportfiltyp::Text:
            return textrapport(f, rader);
        case Rapportfiltyp::Dif:
            return dif(f, rader);
        case Rapportfiltyp::Komma:
            return avgransad(f, QLatin1Char(','), true, rader);
        case Rapportfiltyp::Tabbtext:
            return tabbtext(f, rader);
        }
        return false;
    };
    Rapportrader* rr = r.rader.get();
    if (!rr || !rr->db) {
        f.rader = [](const auto&) { return true; };
        if (r.har_summor())
            f.summarad = summarad_av(r.def, {});
        return skriv() && rader.klar();
    }
    // Both passes see the same rows, so the widths, the number and the sums are those of the rows written.
    const bool hel = rr->db->i_en_lasning([&] {
        if (typ != Rapportfiltyp::Tabb && typ != Rapportfiltyp::Komma) {
            QList<std::optional<common::Belopp>> summor;
            if (!rr->mat(f, summor))
                return false;
            if (r.har_summor())
                f.summarad = summarad_av(r.def, summor);
        }
        f.rader = [rr](const std::function<void(const QStringList&)>& rad) {
            return rr->i_ordning([&](const datastore::Utdrag& u, qsizetype i) { rad(rr->celler(u, i)); });
        };
        return skriv();
    });
    if (!hel)
        qCWarning(lcOutput) << "The rows of" << r.def.tabell << "could not be read for the report file";
    return rader.klar() && hel;
}

void skriv_rapport(Skrivare& s, const Rapportresultat& r)
{
    // Other printouts carry the printer's font and unit over from job to job; the report leaves them as
    // it found them.
    const Skala skala = s.skala();
    const QString fontnamn = s.fontnamn();
    const double fontstorlek = s.fontstorlek();
    const bool fet = s.fet();
    const bool kursiv = s.kursiv();

    s.satt_skala(Skala::Millimeter);
    s.satt_fontnamn(QStringLiteral("Arial"));
    s.satt_kursiv(false);
    const Sidlayout l = berakna_layout(s, r.def);
    const double nederkant = s.skalhojd();

    double y = skriv_sidhuvud(s, l, r.def);
    for (qsizetype i = 0; i < r.antal(); ++i) {
        if (y + s.texthojd() > nederkant) {
            s.ny_sida();
            y = skriv_sidhuvud(s, l, r.def);
        }
        skriv_celler(s, l, r.def, r.rad(i), y, false);
        y += s.texthojd();
    }
    if (r.har_summor()) {
        if (y + 1 + s.texthojd() > nederkant) {
            s.ny_sida();
            y = skriv_sidhuvud(s, l, r.def);
        }
        const double hoger = l.vanster.last() + l.bredd.last();
        s.linje(0, y + 0.5, hoger, y + 0.5);
        y += 1;
        s.satt_fet(true);
        QStringList celler = r.summarad();
        if (!r.def.kolumner.first().summa) {
            skriv_vid(s, 0, y, celler.first());
            celler[0].clear();
        }
        skriv_celler(s, l, r.def, celler, y, false);
        s.satt_fet(false);
    }

    s.satt_skala(skala);
    s.satt_fontnamn(fontnamn);
    s.satt_fontstorlek(fontstorlek);
    s.satt_fet(fet);
    s.satt_kursiv(kursiv);
}

// --- The control ----------------------------------------------------------------------------------------

Rapportkontroll::Rapportkontroll() = default;

Rapportkontroll::~Rapportkontroll()
{
    delete m_visare.data();
}

Rapportvisare* Rapportkontroll::visare() const
{
    return m_visare;
}

std::optional<QString> Rapportkontroll::kor()
{
    const auto def = las_rapportdefinition(rapportfil);
    if (const auto* fel = std::get_if<QString>(&def))
        return *fel;
    const auto urval = tolka_urval(urvalsformel);
    if (const auto* fel = std::get_if<QString>(&urval))
        return *fel;

    std::optional<Rapportfiltyp> typ;
    switch (destination) {
    case int(Rapportdestination::Fonster):
    case int(Rapportdestination::Skrivare):
        break;
    case int(Rapportdestination::Fil):
        if (utskriftsfil.trimmed().isEmpty())
            return QStringLiteral("Ingen fil att skriva rapporten till är angiven.");
        typ = filtyp ? filtyp_av_nummer(*filtyp) : std::nullopt;
        if (!typ)
            return QStringLiteral("Ingen giltig filtyp är vald för rapporten.");
        break;
    default:
        return QStringLiteral("Rapporten har ett okänt mål (%1).").arg(destination);
    }

    const auto data =
        hamta_rapport(std::get<Rapportdefinition>(def), datafil, std::get<std::optional<Urval>>(urval));
    if (const auto* fel = std::get_if<QString>(&data))
        return *fel;
    const auto& r = std::get<Rapportresultat>(data);
    // The printout goes through every row; a file reads them a piece at a time as it is written.
    if (destination == int(Rapportdestination::Skrivare))
        r.las_alla();

    switch (Rapportdestination(destination)) {
    case Rapportdestination::Fonster:
        if (!m_visare) {
            m_visare = new Rapportvisare;
            m_visare->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_visare->visa(r);
        break;
    case Rapportdestination::Skrivare: {
        Skrivare& s = skrivare();
        for (int i = 0; i < qMax(1, kopior); ++i) {
            skriv_rapport(s, r);
            s.avsluta_dokument();
        }
        break;
    }
    case Rapportdestination::Fil: {
        platform::Atomiskfil fil(utskriftsfil);
        const bool skriven =
            skriv_rapportfil(r, *typ, [&fil](const QByteArray& bytes) { return fil.skriv(bytes); }) &&
            fil.klar();
        if (!skriven) {
            qCWarning(lcOutput) << "Report file could not be written:" << utskriftsfil;
            return QStringLiteral("Filen %1 kan inte skrivas.").arg(utskriftsfil);
        }
        break;
    }
    }
    return std::nullopt;
}

} // namespace output
