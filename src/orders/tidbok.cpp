/*
 * Builds the time book's fixed-width list rows, adds up hours per hour type, and prints the weekly
 * time report either as a plain list or on a pre-printed form. A row is its fields joined in a
 * fixed order, each set to a width from tidbok.h by common::fast_bredd. The form printer reads
 * fields back out of List3 rows at the kLista offsets, so the field order of rad_med_texter and
 * those offsets must change together. Both print functions end their job with avsluta_dokument.
 */
#include "orders/tidbok.h"

#include "common/datum.h"
#include "common/tal.h"
#include "common/text.h"
#include "output/skrivare.h"

#include <QRegularExpression>

namespace orders
{

namespace
{

// A description line of the pre-printed form ends at the first blank after this many characters.
constexpr int kBlankettrad = 30;

// Where each field of a List3 row begins (1-based).
constexpr int kListaDatum = kTidbokOrder + 1;
// With the widths of tidbok.h the fields begin at: order 1, date 15, address 31, hours 69, type
// 73, description 93.
constexpr int kListaAdress = kListaDatum + kTidbokDatum;
constexpr int kListaTimmar = kListaAdress + kTidbokAdress;
constexpr int kListaTyp = kListaTimmar + kTidbokTimmar;
constexpr int kListaBeskrivning = kListaTyp + kTidbokTyp;

// Reads the box by its full value; a box that is no number gives nullopt, and the arrows then
// leave it as it is.
std::optional<double> veckotal(const QString& vecka)
{
    return common::fullt_varde(vecka);
}

} // namespace

Tidboksvecka tidboksvecka(const QDate& datum)
{
    if (!datum.isValid())
        return {};
    Tidboksvecka v;
    v.vecka = datum.weekNumber(&v.ar);
    return v;
}

QString vecka_upp(const QString& vecka)
{
    const auto tal = veckotal(vecka);
    if (!tal)
        return vecka;
    // Any other number steps by one, so 52 goes up to 53 and only 53 wraps to 1.
    return *tal == 53 ? QStringLiteral("1") : common::tal_text(*tal + 1);
}

QString vecka_ner(const QString& vecka)
{
    const auto tal = veckotal(vecka);
    if (!tal)
        return vecka;
    // Going down from 1 lands on 52, so week 53 is reached only by stepping up.
    return *tal == 1 ? QStringLiteral("52") : common::tal_text(*tal - 1);
}

QString datumfalt(const QString& datum)
{
    const auto dag = common::las_datum(datum);
    // A text that is no date is still set to the field's width, so the fields after it keep their
    // positions.
    if (!dag)
        return common::fast_bredd(datum, kTidbokDatum);
    // The first 8 characters, "yy-MM-dd", are what las_kortdatum reads back from a List3 row.
    return common::fast_bredd(dag->toString(QStringLiteral("yy-MM-dd")) + QLatin1Char(' ') +
                                  common::veckodag_namn(common::veckodag(*dag)),
                              kTidbokDatum);
}

QString rad_efter_datum(const Tidboksrad& r)
{
    return datumfalt(r.datum) + common::fast_bredd(r.order, kTidbokOrder) +
           common::fast_bredd(r.adress, kTidbokAdress) + common::fast_bredd(r.antal, kTidbokTimmar) +
           common::fast_bredd(r.timme, kTidbokTyp);
}

QString rad_efter_order(const Tidboksrad& r)
{
    return common::fast_bredd(r.order, kTidbokOrder) + datumfalt(r.datum) +
           common::fast_bredd(r.adress, kTidbokAdress) + common::fast_bredd(r.antal, kTidbokTimmar) +
           common::fast_bredd(r.timme, kTidbokTyp);
}

QString rad_med_texter(const Tidboksrad& r)
{
    // The List3 layout that the kLista offsets and the form printer depend on.
    return rad_efter_order(r) + common::fast_bredd(r.beskrivning, kTidbokText) +
           common::fast_bredd(r.info, kTidbokText);
}

void summera_timmar(QStringList& summor, const QString& timme, const QString& antal)
{
    const QString typ = common::fast_bredd(timme, kTidbokTyp);
    for (QString& post : summor) {
        if (common::vanster(post, kTidbokTyp) != typ)
            continue;
        // An item holds the type in 20 characters, a blank, then the sum from position 22
        // (1-based). For example, a sum of "8" plus antal "2,5" is rewritten as 10.5 in tal_text's
        // form.
        const double summa = common::fullt_varde_eller_noll(common::mitt(post, kTidbokTyp + 2)) +
                             common::fullt_varde_eller_noll(antal);
        post = typ + QLatin1Char(' ') + common::tal_text(summa);
        return;
    }
    // The first line of a type keeps its hours text as typed, in 4 characters, without reading it
    // as a number.
    summor << typ + QLatin1Char(' ') + common::fast_bredd(antal, kTidbokTimmar);
}

bool har_fortryckt_blankett(const QString& firmanamn)
{
    return firmanamn.toUpper().contains(QStringLiteral("Ulvhagens rör").toUpper());
}

std::optional<QDate> las_kortdatum(const QString& text)
{
    // Anchored, so only exactly "dd-dd-dd" matches; the weekday that follows in a List3 date field
    // must be cut off before this is called.
    static const QRegularExpression monster(QStringLiteral(R"(^(\d{2})-(\d{2})-(\d{2})$)"));
    const QRegularExpressionMatch traff = monster.match(text);
    if (!traff.hasMatch())
        return std::nullopt;
    const int yy = traff.captured(1).toInt();
    const QDate dag(yy < 30 ? 2000 + yy : 1900 + yy, traff.captured(2).toInt(), traff.captured(3).toInt());
    // Digits that make no calendar date, such as month 13 in "99-13-01", give nullopt rather than
    // an invalid QDate.
    if (!dag.isValid())
        return std::nullopt;
    return dag;
}

// Monday is at 2.6 inches and each later day 0.3 further down: Wednesday (day 3) gives 3.2 and
// Sunday 4.4.
double dagposition(const QDate& datum)
{
    if (!datum.isValid())
        return 0;
    // Monday's row first, 0.3 inch a day.
    return 2.6 + 0.3 * (datum.dayOfWeek() - 1);
}

QStringList radbryt_tidrapport(const QString& beskrivning)
{
    QString text = beskrivning;
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    auto utan_inledande_blank = [](const QString& t) {
        return t.startsWith(QLatin1Char(' ')) ? t.mid(1) : t;
    };
    QStringList rader;
    QString samlat;
    for (const QChar c : text) {
        // The break comes only at a blank once more than 30 characters are collected; that blank
        // starts the next line and is stripped there. A word longer than 30 characters is never
        // split.
        if (c == QLatin1Char(' ') && samlat.size() > kBlankettrad) {
            rader << utan_inledande_blank(samlat);
            samlat.clear();
        }
        samlat += c;
    }
    if (!samlat.isEmpty())
        rader << utan_inledande_blank(samlat);
    return rader;
}

QStringList overtidsfragor(const QStringList& rader, const QString& overtidstyp)
{
    QStringList typer;
    // Starting at 1 means the first row is never asked about. Types are compared exactly as cut
    // from the rows, so a type that comes back after another type is listed again.
    for (int i = 1; i < rader.size(); ++i) {
        const QString typ = common::mitt(rader[i], kListaTyp, kTidbokTyp);
        if (typ != common::mitt(rader[i - 1], kListaTyp, kTidbokTyp) && typ != overtidstyp)
            typer << typ;
    }
    return typer;
}

void skriv_tidrapport_lista(output::Skrivare& s, const QString& vecka, const QString& ar,
                            const QString& montor, const QStringList& rader, const QStringList& summor)
{
    constexpr double x = 10;
    auto skriv_rad = [&s](const QString& text) {
        s.satt_aktuell_x(x);
        s.skriv(text);
    };
    s.satt_skala(output::Skala::Millimeter);
    s.satt_fontnamn(QStringLiteral("Courier New"));
    s.satt_fontstorlek(14);
    skriv_rad(QStringLiteral("Tidrapport Vecka ") + vecka + QLatin1Char(' ') + ar);
    skriv_rad(QStringLiteral("Montör ") + montor);
    s.satt_fontstorlek(10);
    for (const QString& rad : rader)
        skriv_rad(rad);
    // An empty write separates the rows from the "Summa" heading.
    s.skriv(QString());
    skriv_rad(QStringLiteral("Summa"));
    for (const QString& summa : summor)
        skriv_rad(summa);
    s.avsluta_dokument();
}

void skriv_tidrapport_blankett(output::Skrivare& s, const QStringList& rader, const QString& anstnr,
                               const QString& montor, const QString& vecka, const QString& overtidstyp,
                               const Utskriftsjustering& justering)
{
    // The form's offsets are typed in millimetres and taken as 25 to the inch, as the forms were set up.
    const double dx = (common::prefix_varde(justering.hoger) - common::prefix_varde(justering.vanster)) / 25;
    const double dy = (common::prefix_varde(justering.ner) - common::prefix_varde(justering.upp)) / 25;
    // Every position on the form goes through here. For example, hoger "10" and vanster "5" give
    // dx = (10 - 5) / 25 = 0.2 inch to the right.
    auto plats = [&](double x, double y) { s.satt_position(x + dx, y + dy); };
    auto skriv_vid = [&](double x, double y, const QString& text) {
        plats(x, y);
        s.skriv(text);
    };

    double normaltid = 0;
    double overtid = 0;
    // The two totals go at 4.9 inches, below Sunday's row at 4.4.
    auto skriv_summor = [&] {
        plats(1.15, 4.9);
        s.skriv_tal(normaltid);
        plats(2.75, 4.9);
        s.skriv_tal(overtid);
    };

    s.satt_skala(output::Skala::Tum);
    QString forra_order;
    for (int i = 0; i < rader.size(); ++i) {
        const QString& rad = rader[i];
        const QString order = common::vanster(rad, kTidbokOrder);
        // A page starts whenever the order field changes, so rows of one order must be next to
        // each other or that order gets several pages. Each page's header, address and description
        // come from its first row only.
        if (i == 0 || order != forra_order) {
            if (i > 0) {
                // The finished order's totals are written before the page break and reset before
                // the next order's hours are added.
                skriv_summor();
                normaltid = 0;
                overtid = 0;
                s.ny_sida();
            }
            s.satt_fontstorlek(12);
            skriv_vid(0.3, 0.6, anstnr);
            skriv_vid(1.4, 0.6, montor);
            skriv_vid(4.15, 0.6, order);
            skriv_vid(0.3, 1.2, common::mitt(rad, kListaAdress, kTidbokAdress));
            // Puts the description lines at 1 inch down, plus the offset; each wrapped line is
            // then set to 2.7 inches across.
            plats(0, 1);
            s.satt_fontstorlek(8);
            for (const QString& beskrivning :
                 radbryt_tidrapport(common::mitt(rad, kListaBeskrivning, kTidbokText))) {
                s.satt_aktuell_x(2.7 + dx);
                s.skriv(beskrivning);
            }
        }
        forra_order = order;

        skriv_vid(0.3, 2.0, vecka);
        // A row whose date cannot be read still opens its order's page, but its hours are neither
        // written nor added to the totals.
        const auto dag = las_kortdatum(common::mitt(rad, kListaDatum, 8));
        if (!dag)
            continue;
        const double y = dagposition(*dag);
        skriv_vid(0.6, y, dag->toString(QStringLiteral("dd/MM")));
        const QString timmar = common::mitt(rad, kListaTimmar, kTidbokTimmar);
        const double antal = common::fullt_varde_eller_noll(timmar);
        // Only rows whose type field equals overtidstyp exactly go in the overtime column; every
        // other type counts as normal time.
        if (common::mitt(rad, kListaTyp, kTidbokTyp) == overtidstyp) {
            skriv_vid(2.75, y, timmar);
            overtid += antal;
        } else {
            skriv_vid(1.15, y, timmar);
            normaltid += antal;
        }
    }
    skriv_summor();
    s.avsluta_dokument();
}

} // namespace orders
