#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace output
{

// The selection formula of a report run, in one of two forms:
//   {tabell.falt} in 'fran' to 'till'    a field between two texts, both ends included
//   {tabell.falt} = 'varde'              a field equal to a text
// Values are compared as text, character by character, so "10" lies between '1' and '999999999' while
// "0" does not; a Null field matches neither form. The formula is only read, never run or handed to the
// database.
struct Urval {
    QString tabell;
    QString falt;
    QString fran;
    QString till; // the same as fran for "="

    bool traffar(const std::optional<QString>& varde) const;
    bool operator==(const Urval&) const = default;
};

// An empty formula selects every row (nullopt); a formula of neither form gives an error text.
std::variant<std::optional<Urval>, QString> tolka_urval(const QString& formel);

} // namespace output
