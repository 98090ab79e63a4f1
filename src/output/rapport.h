#pragma once

#include "common/pengar.h"
#include "output/rapportdefinition.h"
#include "output/urval.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace output
{

class Rityta;
class Skrivare;
class Rapportvisare;

// The program's report engine: a report definition (rapportdefinition.h) run over one table of a data
// file, to a window, the printer or a file.

enum class Rapportdestination { Fonster = 0, Skrivare = 1, Fil = 2 };

// The print-file types, by their numbers.
enum class Rapportfiltyp {
    Post = 0,     // fixed-width records, no headings
    Tabb = 1,     // tab-separated values, texts in quotes, a heading row first
    Text = 2,     // the report as plain text: title, headings, rows and sums in columns
    Dif = 3,      // Data Interchange Format
    Komma = 4,    // comma-separated values, every value in quotes, a heading row first
    Tabbtext = 6, // the plain-text report with tabs between the columns
};
// The type of that number; nullopt for a number that is no type.
std::optional<Rapportfiltyp> filtyp_av_nummer(int nummer);

class Rapportrader;

// What a run lists: the rows the selection took, in the report's order, and the sum of each summed column.
// A run reads only what it needs to select and order the rows (or only its first rows, see kanda()); each row
// is read and made text when it is first shown (through the data file kept open while the result lives), and
// the sums when first asked for, so a report of a few hundred thousand rows is on screen at once. las_alla()
// reads every row in one go for a run that goes through them all. Copies share the rows.
struct Rapportresultat {
    Rapportdefinition def;
    std::shared_ptr<Rapportrader> rader;

    // Every row the run lists; orders them all first when only the first ones are known.
    qsizetype antal() const;
    // The rows ordered so far, at the start: all of them once fullstandig(). A run whose sort field has a
    // number order index orders only its first rows, and the rest a step at a time through ordna_mer(), or
    // all at once when anything needs them.
    qsizetype kanda() const;
    bool fullstandig() const;
    void fullborda() const;
    // Orders about `antal` more rows behind those known, in a step whose length follows `antal`, not the
    // report's; the sums are known with the last of them. A step may add no row while it reads what
    // orders them.
    void ordna_mer(qsizetype antal) const;
    // Who is told when more rows are ordered: `fore` with the number of rows then known and whether that is
    // all of them, before they are added; `efter` after.
    void vid_tillagg(std::function<void(qsizetype, bool)> fore, std::function<void()> efter) const;
    // The row's cells as shown, one text per column: amounts "##,#0.00", everything else as stored.
    QStringList rad(qsizetype i) const;
    // The sum of a column as shown; "" where the column is not summed.
    QString summa(int kolumn) const;
    bool har_summor() const;
    // The sum row's cells: the sums, and "Summa" in the first column when that one has no sum.
    QStringList summarad() const;
    void las_alla() const;
};

// Reads the definition's table from the data file, keeps the rows the selection takes and sorts them by
// the definition's sort field (numbers by value, other texts in Swedish order, Null first; rows that
// compare equal keep their order). An error text when the file, the table or a field is missing.
std::variant<Rapportresultat, QString> hamta_rapport(const Rapportdefinition& def, const QString& datafil,
                                                     const std::optional<Urval>& urval);

// Writes a print file of the type, Windows-1252 text with CR LF line ends, a piece at a time through
// `ut`; stops at the first piece `ut` refuses and gives false. The rows are read a piece at a time as they
// are written, after a first pass for what the file needs before them (column widths, sums), both within
// one read of the data file: a file of any length is written in memory that does not grow with it.
bool skriv_rapportfil(const Rapportresultat& r, Rapportfiltyp typ,
                      const std::function<bool(const QByteArray&)>& ut);

// The longest beginning of the text that is no wider than `bredd` in the drawing surface's font and unit;
// "" when not even its first character is. Beyond one measurement of the whole text, it measures a few
// times the characters that fit, however long the text.
QString anpassad_text(const Rityta& s, const QString& text, double bredd);

// Prints the report as one job on A4: a heading with the title, the date and the page number on every
// page, the column headings, the rows, and the sums at the end. The font is made small enough for the
// columns to fit the width of the page.
void skriv_rapport(Skrivare& skrivare, const Rapportresultat& r);

// The report control of a window: the settings of the next run, then kor(). Settings keep their values
// from run to run.
class Rapportkontroll
{
public:
    Rapportkontroll();
    ~Rapportkontroll();
    Rapportkontroll(const Rapportkontroll&) = delete;
    Rapportkontroll& operator=(const Rapportkontroll&) = delete;

    int destination = 0;       // Rapportdestination; any other number is an error of the run
    int kopior = 1;            // printer copies; fewer than one prints one
    QString utskriftsfil;      // the print file's name, through the file resolver
    std::optional<int> filtyp; // Rapportfiltyp's number; none is an error of a file run
    QString urvalsformel;      // see urval.h; empty selects every row
    QString datafil;           // the database the report reads
    QString rapportfil;        // the report definition

    // Runs the report. nullopt when it ran; otherwise the error's text, and nothing was shown, printed or
    // written.
    std::optional<QString> kor();

    // The viewer of the last run to the window; nullptr before one (or once it was closed).
    Rapportvisare* visare() const;

private:
    QPointer<Rapportvisare> m_visare;
};

} // namespace output
