#pragma once

#include "common/text.h"

#include <QDate>
#include <QString>

#include <optional>

namespace orders
{

// One material line of the order on screen. The material window shows each field in a list of its own;
// a line is always added and removed as a whole (Form1::lagg_till_materialrad, ta_bort_materialrad).
struct Materialrad {
    QString fartnr;     // RSK or own article number
    QString fbeskr;     // description
    QString inpris;     // purchase price before the wholesaler's discount
    QString kalla;      // where the line came from
    QString fantal;     // quantity
    QString typ;        // unit
    QString fpris;      // own selling price ex VAT; not above 0: derived from inpris
    QString idx;        // id of the stored fakt row, " 57"; "0": not stored
    QString rabatt;     // line discount in percent
    QString inpris_rab; // purchase price after the wholesaler's discount
    QString flik;       // catalogue group

    bool operator==(const Materialrad&) const = default;
};

// One time line of the order on screen (Form7's lists List3, List4, List9, List11, List16, List19, List23).
struct Tidrad {
    QString radtext; // type name, with weekday and date when tbdatum is on
    QString antal;
    QString timpris;
    QString idx1; // id of the stored tidobil row
    QString enhet;
    QString montor;
    QString timme; // hour type name
    // A line added while it could not be stored carries the work date it was added for: the next save of
    // the order stores it with that date. A stored or loaded line carries none.
    std::optional<QString> osparad;

    bool operator==(const Tidrad&) const = default;
};

// One car line of the order on screen (Form7's lists List6, List5, List10, List12, List17, List24).
struct Bilrad {
    QString radtext;
    QString antal;
    QString bilpris;
    QString idx1;
    QString enhet;
    QString bilers; // car type name
    std::optional<QString> osparad; // as for a time line

    bool operator==(const Bilrad&) const = default;
};

// One hour or car type of the pick lists (List1/List7/List14 and List2/List8/List15).
struct Typrad {
    QString timtyp;
    QString timpris;
    QString enhet;

    bool operator==(const Typrad&) const = default;
};

// Order numbers are compared trimmed of their blanks.
using common::trimma;

// The stored id of a material line as the load writes it: the number with one leading blank for its sign,
// " 57". The delete of a stored line compares the id in exactly this form.
QString idx_text(qint64 id);

// True while the id text names a stored row (its prefix value is above 0).
bool ar_lagrad(const QString& idx);

// The text of a time or car line: the trimmed type name, and with tbdatum on also " ", the weekday and " "
// day/month of the line's date ("Normaltid Tis 3/4"). A date that cannot be read gives the name alone.
QString radtext(const QString& typnamn, const QString& datum, bool tbdatum);

// The invoiced test: an order counts as invoiced while the prefix value of its invoice number is above 0
// ("0012" is, " ", "" and "abc" are not).
bool ar_fakturerad(const QString& fakturanummer);

} // namespace orders
