#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace exchange
{

// exp.dat: fixed records of 924 bytes without separators, in Windows-1252. Every record has the same
// layout; its first byte gives the kind, and the columns of the other kinds are blanks.
constexpr int kPostlangd = 924;

enum class Postslag : char { Order = '1', Material = '2', Tid = '3' };

// One field: the database field it carries and its columns (first column 1).
struct Postfalt {
    const char* falt;
    int forsta;
    int bredd;
};

// The fields of each kind in column order; exref, the sender's reference, is the last one of each.
const QList<Postfalt>& postfalten(Postslag slag);

// A record of the kind: every field from `varde` (the field's value; "" for an empty database value),
// left-aligned, padded with blanks and cut to its width.
QByteArray bygg_post(Postslag slag, const std::function<QString(const QString& falt)>& varde);

// The text in the columns of a record, as it stands (trailing blanks kept).
QString postfalt(const QByteArray& post, int forsta, int bredd);
// The field of the kind by its database name; "" for a field the kind does not carry.
QString postfalt(const QByteArray& post, Postslag slag, const QString& falt);

// The whole records of a file's bytes, first to last; a short piece at the end is no record.
QList<QByteArray> dela_poster(const QByteArray& fil);

// What makes a file no exchange file: a length that is not a whole number of records, or a record whose
// kind is none of the three. Such a file is refused whole, before anything is deleted.
struct Filgranskning {
    enum class Fel { Inget, Langd, Postslag } fel = Fel::Inget;
    qsizetype post = 0; // the first record of an unknown kind, counted from 1
};
Filgranskning granska_utbytesfil(const QByteArray& fil);

} // namespace exchange
