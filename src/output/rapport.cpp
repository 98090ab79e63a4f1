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

QString utan_slutblanker(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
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

// Each column's width in a file: its own width, widened to its longest cell (as `varde` gives it), so that
// the columns stay in line when a field is longer than its column.
QList<int> filbredder(const Rapportresultat& r, const std::function<QString(int, const QString&)>& varde,
                      const QList<QStringList>& ovriga = {})
{
    QList<int> bredder;
    for (const auto& k : r.def.kolumner)
        bredder << k.bredd;
    const auto vidga = [&](const QStringList& celler) {
        for (int i = 0; i < bredder.size(); ++i)
            bredder[i] = qMax(bredder[i], int(varde(i, celler.value(i)).size()));
    };
    for (qsizetype i = 0; i < r.antal(); ++i)
        vidga(r.rad(i));
    for (const auto& celler : ovriga)
        vidga(celler);
    return bredder;
}

void textrapport(const Rapportresultat& r, Radut& ut)
{
    const auto& kol = r.def.kolumner;
    QList<QStringList> ovriga{rubriker_av(r.def)};
    if (r.har_summor())
        ovriga << r.summarad();
    const QList<int> bredd = filbredder(
        r, [](int, const QString& v) { return v; }, ovriga);
    // The sum row's label stays at the left like the headings.
    const auto rad = [&kol, &bredd](const QStringList& celler, bool rubrik, bool summa = false) {
        QStringList delar;
        for (int i = 0; i < kol.size(); ++i) {
            const bool hoger = !rubrik && hogerstalld(kol[i].slag) && !(summa && i == 0);
            delar << cell(celler.value(i), bredd[i], hoger);
        }
        return utan_slutblanker(delar.join(QLatin1Char(' ')));
    };
    int totalbredd = -1;
    for (const int b : bredd)
        totalbredd += b + 1;
    const QString streck(qMax(totalbredd, 0), QLatin1Char('-'));
    ut << r.def.titel;
    ut << QString();
    ut << rad(rubriker_av(r.def), true);
    ut << streck;
    for (qsizetype i = 0; i < r.antal(); ++i)
        ut << rad(r.rad(i), false);
    if (r.har_summor()) {
        ut << streck;
        ut << rad(r.summarad(), false, !r.def.kolumner.first().summa);
    }
}

void tabbtext(const Rapportresultat& r, Radut& ut)
{
    ut << r.def.titel;
    ut << rubriker_av(r.def).join(QLatin1Char('\t'));
    for (qsizetype i = 0; i < r.antal(); ++i)
        ut << r.rad(i).join(QLatin1Char('\t'));
    if (r.har_summor())
        ut << r.summarad().join(QLatin1Char('\t'));
}

void avgransad(const Rapportresultat& r, QChar skiljetecken, bool citera_allt, Radut& ut)
{
    const auto& kol = r.def.kolumner;
    QStringList rubriker;
    for (const auto& k : kol)
        rubriker << citerad(k.rubrik);
    ut << rubriker.join(skiljetecken);
    for (qsizetype r_i = 0; r_i < r.antal(); ++r_i) {
        const QStringList celler = r.rad(r_i);
        QStringList delar;
        for (int i = 0; i < kol.size(); ++i) {
            const QString v = datavarde(kol[i], celler.value(i));
            delar << (citera_allt || !hogerstalld(kol[i].slag) ? citerad(v) : v);
        }
        ut << delar.join(skiljetecken);
    }
}

void poster(const Rapportresultat& r, Radut& ut)
{
    const auto& kol = r.def.kolumner;
    const auto varde = [&kol](int i, const QString& v) { return datavarde(kol[i], v); };
    const QList<int> bredd = filbredder(r, varde);
    for (qsizetype r_i = 0; r_i < r.antal(); ++r_i) {
        const QStringList celler = r.rad(r_i);
        QString rad;
        for (int i = 0; i < kol.size(); ++i)
            rad += cell(varde(i, celler.value(i)), bredd[i], hogerstalld(kol[i].slag));
        ut << rad;
    }
}

void dif(const Rapportresultat& r, Radut& ut)
{
    const auto& kol = r.def.kolumner;
    for (const QString& rad :
         {QStringLiteral("TABLE"), QStringLiteral("0,1"), QStringLiteral("\"\""), QStringLiteral("VECTORS"),
          QStringLiteral("0,%1").arg(kol.size()), QStringLiteral("\"\""), QStringLiteral("TUPLES"),
          QStringLiteral("0,%1").arg(r.antal() + 1), QStringLiteral("\"\""), QStringLiteral("DATA"),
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
    for (qsizetype r_i = 0; r_i < r.antal(); ++r_i) {
        const QStringList celler = r.rad(r_i);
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
    }
    ut << QStringLiteral("-1,0");
    ut << QStringLiteral("EOD");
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
    // Told when the rows are all ordered: before, with their number and whether the rows known until then
    // kept their places; after, with the same answer.
    std::function<void(qsizetype, bool)> fore_fullbordan;
    std::function<void(bool)> efter_fullbordan;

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

    // The first `antal` rows in the report's order, read through the sort field's number order index: the
    // rows whose field is no plain number first (few in a journal, and sorted here), then the numbers as
    // the index gives them, the two merged as the sort of every row would place them. `fullstandig` when
    // that reached the last row. False when the index cannot be read.
    bool ordna_forsta(qsizetype antal)
    {
        using datastore::Databas;
        struct Post {
            Sorteringsnyckel nyckel;
            qint64 id;
        };
        const std::optional<Urvalsprov> prov = urval ? std::optional<Urvalsprov>(*urval) : std::nullopt;
        std::vector<Post> ovriga;
        if (!db->las_utdrag_i_talordning(def.tabell, def.sortering, nyckelfalt, Databas::Talordning::Ovriga,
                                         kBlockrader * 8, [&](const datastore::Utdrag& u) {
                                             for (qsizetype r = 0; r < u.antal(); ++r)
                                                 if (!prov || prov->traffar(u, r, urvalsfalt))
                                                     ovriga.push_back({nyckel_i(u, r, sortfalt), u.radid(r)});
                                             return true;
                                         }))
            return false;
        std::stable_sort(ovriga.begin(), ovriga.end(),
                         [](const Post& a, const Post& b) { return mindre(a.nyckel, b.nyckel); });

        std::vector<qint64> forsta;
        size_t o = 0;
        // Null sorts first; other numbers go in among the index's by value, equal ones by id (the order
        // they were added); texts come last.
        const auto fore = [&](const Sorteringsnyckel& tal, qint64 id) {
            return o < ovriga.size() && forsta.size() < size_t(antal) &&
                   (ovriga[o].nyckel.klass == 0 ||
                    (ovriga[o].nyckel.klass == 1 &&
                     (ovriga[o].nyckel.tal < tal.tal ||
                      (ovriga[o].nyckel.tal == tal.tal && ovriga[o].id < id))));
        };
        bool stoppad = false;
        if (!db->las_utdrag_i_talordning(def.tabell, def.sortering, nyckelfalt, Databas::Talordning::Tal,
                                         kBlockrader, [&](const datastore::Utdrag& u) {
                                             for (qsizetype r = 0; r < u.antal(); ++r) {
                                                 if (prov && !prov->traffar(u, r, urvalsfalt))
                                                     continue;
                                                 const auto nyckel = nyckel_i(u, r, sortfalt);
                                                 while (fore(nyckel, u.radid(r)))
                                                     forsta.push_back(ovriga[o++].id);
                                                 if (forsta.size() >= size_t(antal)) {
                                                     stoppad = true;
                                                     return false;
                                                 }
                                                 forsta.push_back(u.radid(r));
                                             }
                                             return true;
                                         }))
            return false;
        fullstandig = !stoppad;
        if (fullstandig)
            for (; o < ovriga.size(); ++o)
                forsta.push_back(ovriga[o].id);
        ordning = std::move(forsta);
        return true;
    }

    // Orders every row when only the first ones are known.
    void fullborda()
    {
        if (fullstandig)
            return;
        auto alla = ordna_alla();
        if (!alla) {
            qCWarning(lcOutput) << "The rows of" << def.tabell << "could not be read again; the report lists"
                                << ordning.size() << "of them";
            alla = ordning;
        }
        const bool samma =
            alla->size() >= ordning.size() && std::equal(ordning.begin(), ordning.end(), alla->begin());
        if (fore_fullbordan)
            fore_fullbordan(qsizetype(alla->size()), samma);
        ordning = std::move(*alla);
        fullstandig = true;
        m_block.clear();
        if (efter_fullbordan)
            efter_fullbordan(samma);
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
        // Summed exactly, so that a sum that passes the range of amounts on its way and comes back is
        // right; one that ends outside it stops at its end.
        std::vector<__int128> exakta(size_t(def.kolumner.size()), 0);
        if (data) {
            auto v = valda.begin();
            for (qsizetype r = 0; r < data->antal() && v != valda.end(); ++r) {
                while (v != valda.end() && *v < data->radid(r))
                    ++v;
                if (v == valda.end() || *v != data->radid(r))
                    continue;
                for (int k = 0; k < def.kolumner.size(); ++k)
                    if (plats[k] >= 0)
                        if (const auto b = belopp(*data, r, dataplats[k]))
                            exakta[size_t(k)] += b->enheter;
            }
        }
        QList<std::optional<common::Belopp>> summor;
        for (int k = 0; k < def.kolumner.size(); ++k) {
            const auto summa = common::Belopp::fran_enheter(common::Belopp::mattad(exakta[size_t(k)]));
            summor << (def.kolumner[k].summa ? std::optional(summa) : std::nullopt);
        }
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

private:
    static constexpr qsizetype kBlockrader = 128;

    QStringList celler(const datastore::Utdrag& data, qsizetype r) const
    {
        QStringList ut;
        ut.reserve(def.kolumner.size());
        for (int k = 0; k < def.kolumner.size(); ++k) {
            if (r < 0) {
                ut << QString();
                continue;
            }
            if (def.kolumner[k].slag == Kolumnslag::Belopp) {
                if (const auto b = belopp(data, r, kolumnfalt[k])) {
                    ut << common::format_belopp(*b);
                    continue;
                }
            }
            ut << data.text(r, kolumnfalt[k]).value_or(QString());
        }
        return ut;
    }

    std::optional<datastore::Utdrag> alla;
    std::optional<std::vector<qint64>> alla_id;
    QCache<qsizetype, datastore::Utdrag> m_block{64};
    std::optional<QList<std::optional<common::Belopp>>> m_summor;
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

void Rapportresultat::vid_fullbordan(std::function<void(qsizetype, bool)> fore,
                                     std::function<void(bool)> efter) const
{
    if (rader) {
        rader->fore_fullbordan = std::move(fore);
        rader->efter_fullbordan = std::move(efter);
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

QStringList Rapportresultat::summarad() const
{
    QStringList celler;
    for (int i = 0; i < def.kolumner.size(); ++i)
        celler << summa(i);
    if (!celler.isEmpty() && !def.kolumner.first().summa)
        celler[0] = QStringLiteral("Summa");
    return celler;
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
    switch (typ) {
    case Rapportfiltyp::Post:
        poster(r, rader);
        break;
    case Rapportfiltyp::Tabb:
        avgransad(r, QLatin1Char('\t'), false, rader);
        break;
    case Rapportfiltyp::Text:
        textrapport(r, rader);
        break;
    case Rapportfiltyp::Dif:
        dif(r, rader);
        break;
    case Rapportfiltyp::Komma:
        avgransad(r, QLatin1Char(','), true, rader);
        break;
    case Rapportfiltyp::Tabbtext:
        tabbtext(r, rader);
        break;
    }
    return rader.klar();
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
    if (destination != int(Rapportdestination::Fonster))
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
