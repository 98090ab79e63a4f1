#pragma once

#include <QString>

#include <optional>

namespace orders
{

// Takes the next number from a one-row counter table of faktura.mdb (onr, knr, fnr; its one field has the
// table's name): the prefix value of the stored text plus 1, written back as whole-number text. The read
// and the write are one write transaction, so installations sharing the data folder never get the same
// number. nullopt, with nothing written, when the database, the table or its row is missing or the write
// fails.
std::optional<QString> ta_nasta_nummer(const QString& tabell);

} // namespace orders

namespace datastore
{
class Databas;
}

namespace orders
{

// The same step on a database the caller holds open, inside the caller's write transaction: nothing of its
// own is committed or rolled back, so the number and whatever the caller writes with it stand or fall
// together.
std::optional<QString> ta_nasta_nummer(datastore::Databas& db, const QString& tabell);

} // namespace orders
