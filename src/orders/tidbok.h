#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace output
{
class Skrivare;
}

namespace orders
{

// The rules of the time book: week numbers, the fixed-width rows of the three lists, the sums per hour
// type, and the two layouts of the weekly time report.

// Widths of the row fields.
constexpr int kTidbokDatum = 16;
constexpr int kTidbokOrder = 14;
constexpr int kTidbokAdress = 38;
constexpr int kTidbokTimmar = 4;
constexpr int kTidbokTyp = 20;
constexpr int kTidbokText = 200;

// The time book's week of a date: weeks run from Monday to Sunday and week 1 is the week that holds the
// year's first Thursday, so the first days of January may belong to the last week of the year before and
// the last days of December to week 1 of the next.
struct Tidboksvecka {
    int vecka = 0; // 1 to 53; 0 for an invalid date
    int ar = 0;    // the year the week belongs to
    bool operator==(const Tidboksvecka&) const = default;
};
Tidboksvecka tidboksvecka(const QDate& datum);

// The week box after the up or down arrow: 53 goes round to 1, 1 to 52. A box without a number is left as
// it is.
QString vecka_upp(const QString& vecka);
QString vecka_ner(const QString& vecka);

// One stored time line with what its order's row adds.
struct Tidboksrad {
    QString datum; // as stored, "yyyy-mm-dd"
    QString order;
    QString adress;
    QString antal;
    QString timme;
    QString beskrivning;
    QString info;
};

// The date field: "yy-mm-dd", a blank and the weekday ("Mån"), in 16 characters. A text that is no date is
// kept as it is.
QString datumfalt(const QString& datum);
// The rows of the three lists: by date (List1), by order (List2), and by order with description and note
// (List3).
QString rad_efter_datum(const Tidboksrad& r);
QString rad_efter_order(const Tidboksrad& r);
QString rad_med_texter(const Tidboksrad& r);

// Adds a line's hours to the sum items of their type (the type in 20 characters, a blank, the sum). The
// first line of a type shows its hours field as it is; from the second on, the item shows the sum of the
// full values, hours that are no number counting as 0.
void summera_timmar(QStringList& summor, const QString& timme, const QString& antal);

// A company for which the menu prints on the pre-printed time-report form.
bool har_fortryckt_blankett(const QString& firmanamn);

// "yy-mm-dd" (the date of a List3 row) read back as a date; two-digit years 00-29 are 2000-2029, 30-99
// 1930-1999.
std::optional<QDate> las_kortdatum(const QString& text);
// Where a weekday's hours go on the pre-printed form, in inches from the top; 0 for an invalid date.
double dagposition(const QDate& datum);
// The description in lines for the pre-printed form: line breaks become blanks and a line ends at the first
// blank after more than 30 characters.
QStringList radbryt_tidrapport(const QString& beskrivning);

// The types of List3's rows that the overtime question asks about, in order: every row after the first
// whose type differs from the row before it and is not the marked overtime type.
QStringList overtidsfragor(const QStringList& rader, const QString& overtidstyp);

// The plain list, in millimetres and Courier New, as one print job.
void skriv_tidrapport_lista(output::Skrivare& s, const QString& vecka, const QString& ar,
                            const QString& montor, const QStringList& rader, const QStringList& summor);

struct Utskriftsjustering {
    QString vanster, hoger, upp, ner; // millimetres as typed
};

// The pre-printed form, in inches, one page per order of List3's rows, as one print job. Offsets move every
// position left, right, up and down.
void skriv_tidrapport_blankett(output::Skrivare& s, const QStringList& rader, const QString& anstnr,
                               const QString& montor, const QString& vecka, const QString& overtidstyp,
                               const Utskriftsjustering& justering);

} // namespace orders
