#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace output
{

// A report definition (*.rpt in the data folder): which table the report lists, in which order, and its
// columns. It is a small text file in Windows-1252 that a user may edit:
//
//   Vexmora rapport 1
//   Titel=Fakturajournal
//   Tabell=FAKT
//   Sortering=FAKTNR
//   Kolumn=FAKTNR|Faktnr|8|tal|
//   Kolumn=TOTAL_EX|Netto|11|belopp|summa
//
// A column is field|heading|width in characters|kind|"summa" when the column is summed. Blank lines and
// lines starting with ";" are skipped. The first line tells our definitions from the binary report files
// of other report programs.

enum class Kolumnslag {
    Text,   // left-aligned as stored
    Tal,    // a number held as text: right-aligned
    Belopp, // an amount: "##,#0.00", right-aligned, may be summed
    Datum,  // "yyyy-mm-dd"
};

struct Rapportkolumn {
    QString falt;
    QString rubrik;
    int bredd = 10;
    Kolumnslag slag = Kolumnslag::Text;
    bool summa = false;

    bool operator==(const Rapportkolumn&) const = default;
};

struct Rapportdefinition {
    QString titel;
    QString tabell;
    QString sortering; // a field of the table; empty: the order of the rows
    QList<Rapportkolumn> kolumner;

    bool operator==(const Rapportdefinition&) const = default;
};

// The definition's file text, line by line.
QStringList rapportdefinition_text(const Rapportdefinition& def);

// Reads a definition from its lines; an error text when they are none of ours or break the format.
std::variant<Rapportdefinition, QString> tolka_rapportdefinition(const QStringList& rader);

// Reads the file (through the file resolver); the error text names the file as given.
std::variant<Rapportdefinition, QString> las_rapportdefinition(const QString& sokvag);

} // namespace output
