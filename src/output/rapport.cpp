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

#include <algorithm>
#include <cmath>

namespace output
{

namespace
{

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

std::optional<QString> las(const datastore::Recordset& rs, const QString& falt)
{
    const auto v = rs.varde(falt);
    if (!v || v->isNull())
        return std::nullopt;
    return v->toString();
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

bool har_summor(const Rapportresultat& r)
{
    return std::any_of(r.summor.begin(), r.summor.end(), [](const auto& s) { return s.has_value(); });
}

// The sum row's cells: the sums, and "Summa" in the first column when that one has no sum.
QStringList summarad(const Rapportresultat& r)
{
    QStringList celler;
    for (int i = 0; i < r.def.kolumner.size(); ++i)
        celler << r.summa(i);
    if (!celler.isEmpty() && !r.summor.first())
        celler[0] = QStringLiteral("Summa");
    return celler;
}

QString utan_slutblanker(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Each column's width in a file: its own width, widened to its longest cell, so that the columns stay
// in line when a field is longer than its column.
QList<int> filbredder(const Rapportresultat& r, const QList<QStringList>& rader)
{
    QList<int> bredder;
    for (const auto& k : r.def.kolumner)
        bredder << k.bredd;
    for (const auto& celler : rader)
        for (int i = 0; i < bredder.size(); ++i)
            bredder[i] = qMax(bredder[i], int(celler.value(i).size()));
    return bredder;
}

QStringList textrapport(const Rapportresultat& r)
{
    const auto& kol = r.def.kolumner;
    QStringList rubriker;
    for (const auto& k : kol)
        rubriker << k.rubrik;
    QList<QStringList> alla = r.rader;
    alla << rubriker;
    if (har_summor(r))
        alla << summarad(r);
    const QList<int> bredd = filbredder(r, alla);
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
    QStringList ut{r.def.titel, QString(), rad(rubriker, true), streck};
    for (const auto& celler : r.rader)
        ut << rad(celler, false);
    if (har_summor(r))
        ut << streck << rad(summarad(r), false, !r.summor.first());
    return ut;
}

QStringList tabbtext(const Rapportresultat& r)
{
    QStringList rubriker;
    for (const auto& k : r.def.kolumner)
        rubriker << k.rubrik;
    QStringList ut{r.def.titel, rubriker.join(QLatin1Char('\t'))};
    for (const auto& celler : r.rader)
        ut << celler.join(QLatin1Char('\t'));
    if (har_summor(r))
        ut << summarad(r).join(QLatin1Char('\t'));
    return ut;
}

QStringList avgransad(const Rapportresultat& r, QChar skiljetecken, bool citera_allt)
{
    const auto& kol = r.def.kolumner;
    QStringList rubriker;
    for (const auto& k : kol)
        rubriker << citerad(k.rubrik);
    QStringList ut{rubriker.join(skiljetecken)};
    for (const auto& celler : r.rader) {
        QStringList delar;
        for (int i = 0; i < kol.size(); ++i) {
            const QString v = datavarde(kol[i], celler.value(i));
            delar << (citera_allt || !hogerstalld(kol[i].slag) ? citerad(v) : v);
        }
        ut << delar.join(skiljetecken);
    }
    return ut;
}

QStringList poster(const Rapportresultat& r)
{
    const auto& kol = r.def.kolumner;
    QList<QStringList> varden;
    for (const auto& celler : r.rader) {
        QStringList v;
        for (int i = 0; i < kol.size(); ++i)
            v << datavarde(kol[i], celler.value(i));
        varden << v;
    }
    const QList<int> bredd = filbredder(r, varden);
    QStringList ut;
    for (const auto& v : varden) {
        QString rad;
        for (int i = 0; i < kol.size(); ++i)
            rad += cell(v.value(i), bredd[i], hogerstalld(kol[i].slag));
        ut << rad;
    }
    return ut;
}

QStringList dif(const Rapportresultat& r)
{
    const auto& kol = r.def.kolumner;
    QStringList ut{QStringLiteral("TABLE"),
                   QStringLiteral("0,1"),
                   QStringLiteral("\"\""),
                   QStringLiteral("VECTORS"),
                   QStringLiteral("0,%1").arg(kol.size()),
                   QStringLiteral("\"\""),
                   QStringLiteral("TUPLES"),
                   QStringLiteral("0,%1").arg(r.rader.size() + 1),
                   QStringLiteral("\"\""),
                   QStringLiteral("DATA"),
                   QStringLiteral("0,0"),
                   QStringLiteral("\"\"")};
    const auto text = [&ut](const QString& t) { ut << QStringLiteral("1,0") << citerad(t); };
    ut << QStringLiteral("-1,0") << QStringLiteral("BOT");
    for (const auto& k : kol)
        text(k.rubrik);
    for (const auto& celler : r.rader) {
        ut << QStringLiteral("-1,0") << QStringLiteral("BOT");
        for (int i = 0; i < kol.size(); ++i) {
            const QString v = celler.value(i);
            // DIF numbers carry a decimal point.
            const bool tal = hogerstalld(kol[i].slag) && common::fullt_varde(v).has_value();
            if (tal) {
                QString siffror = datavarde(kol[i], v).remove(QLatin1Char(' ')).remove(QChar(0x00A0));
                ut << QStringLiteral("0,") + siffror.replace(QLatin1Char(','), QLatin1Char('.'))
                   << QStringLiteral("V");
            } else {
                text(v);
            }
        }
    }
    ut << QStringLiteral("-1,0") << QStringLiteral("EOD");
    return ut;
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

// The text cut to fit the width.
QString anpassad(const Skrivare& s, QString text, double bredd)
{
    while (!text.isEmpty() && s.textbredd(text) > bredd)
        text.chop(1);
    return text;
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
        const QString t = anpassad(s, celler.value(i), l.bredd[i]);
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
    QStringList rubriker;
    for (const auto& k : def.kolumner)
        rubriker << k.rubrik;
    const double y = 15;
    skriv_celler(s, l, def, rubriker, y, true);
    const double under = y + s.texthojd() + 0.5;
    s.linje(0, under, l.vanster.isEmpty() ? bredd : l.vanster.last() + l.bredd.last(), under);
    s.satt_fet(false);
    return under + 1.5;
}

} // namespace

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

QString Rapportresultat::summa(int kolumn) const
{
    const auto s = summor.value(kolumn);
    return s ? common::format_belopp(*s) : QString();
}

std::variant<Rapportresultat, QString> hamta_rapport(const Rapportdefinition& def, const QString& datafil,
                                                     const std::optional<Urval>& urval)
{
    if (!platform::fil_finns(datafil))
        return QStringLiteral("Datafilen %1 saknas.").arg(datafil);
    const auto db = datastore::Databas::oppna(datafil);
    if (!db)
        return QStringLiteral("Datafilen %1 kan inte öppnas.").arg(datafil);
    if (!db->har_tabell(def.tabell))
        return QStringLiteral("Tabellen %1 saknas i %2.").arg(def.tabell, datafil);
    if (urval && urval->tabell.compare(def.tabell, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Urvalsformeln gäller tabellen %1, men rapporten listar %2.")
            .arg(urval->tabell, def.tabell);
    QStringList falt;
    for (const auto& k : def.kolumner)
        falt << k.falt;
    if (!def.sortering.isEmpty())
        falt << def.sortering;
    if (urval)
        falt << urval->falt;
    for (const auto& f : falt)
        if (!db->har_falt(def.tabell, f))
            return QStringLiteral("Fältet %1 saknas i tabellen %2.").arg(f, def.tabell);

    const auto rs = db->oppna_tabell(def.tabell);
    if (!rs)
        return QStringLiteral("Tabellen %1 i %2 kan inte läsas.").arg(def.tabell, datafil);

    Rapportresultat r;
    r.def = def;
    for (const auto& k : def.kolumner)
        r.summor << (k.summa ? std::optional<common::Belopp>(common::Belopp{}) : std::nullopt);
    struct Rad {
        Sorteringsnyckel nyckel;
        QStringList celler;
    };
    std::vector<Rad> rader;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (urval && !urval->traffar(las(*rs, urval->falt)))
            continue;
        Rad rad;
        rad.celler.reserve(def.kolumner.size());
        for (int i = 0; i < def.kolumner.size(); ++i) {
            const auto& k = def.kolumner[i];
            QString text = las(*rs, k.falt).value_or(QString());
            if (k.slag == Kolumnslag::Belopp) {
                if (const auto b = common::Belopp::fran_text(text)) {
                    text = common::format_belopp(*b);
                    if (r.summor[i])
                        *r.summor[i] += *b;
                }
            }
            rad.celler << text;
        }
        if (!def.sortering.isEmpty())
            rad.nyckel = nyckel_av(las(*rs, def.sortering));
        rader.push_back(std::move(rad));
    }
    if (!def.sortering.isEmpty())
        std::stable_sort(rader.begin(), rader.end(),
                         [](const Rad& a, const Rad& b) { return mindre(a.nyckel, b.nyckel); });
    r.rader.reserve(qsizetype(rader.size()));
    for (auto& rad : rader)
        r.rader << std::move(rad.celler);
    return r;
}

QByteArray rapportfil(const Rapportresultat& r, Rapportfiltyp typ)
{
    QStringList rader;
    switch (typ) {
    case Rapportfiltyp::Post:
        rader = poster(r);
        break;
    case Rapportfiltyp::Tabb:
        rader = avgransad(r, QLatin1Char('\t'), false);
        break;
    case Rapportfiltyp::Text:
        rader = textrapport(r);
        break;
    case Rapportfiltyp::Dif:
        rader = dif(r);
        break;
    case Rapportfiltyp::Komma:
        rader = avgransad(r, QLatin1Char(','), true);
        break;
    case Rapportfiltyp::Tabbtext:
        rader = tabbtext(r);
        break;
    }
    QString text;
    for (const auto& rad : rader)
        text += rad + QLatin1String("\r\n");
    return platform::koda_1252(text);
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
    for (const auto& celler : r.rader) {
        if (y + s.texthojd() > nederkant) {
            s.ny_sida();
            y = skriv_sidhuvud(s, l, r.def);
        }
        skriv_celler(s, l, r.def, celler, y, false);
        y += s.texthojd();
    }
    if (har_summor(r)) {
        if (y + 1 + s.texthojd() > nederkant) {
            s.ny_sida();
            y = skriv_sidhuvud(s, l, r.def);
        }
        const double hoger = l.vanster.last() + l.bredd.last();
        s.linje(0, y + 0.5, hoger, y + 0.5);
        y += 1;
        s.satt_fet(true);
        QStringList celler = summarad(r);
        if (!r.summor.first()) {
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
    case Rapportdestination::Fil:
        if (!platform::skriv_fil_atomiskt(utskriftsfil, output::rapportfil(r, *typ))) {
            qCWarning(lcOutput) << "Report file could not be written:" << utskriftsfil;
            return QStringLiteral("Filen %1 kan inte skrivas.").arg(utskriftsfil);
        }
        break;
    }
    return std::nullopt;
}

} // namespace output
