#pragma once

#include "pricelists/prisinstallningar.h"

#include "orders/orderrader.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace pricelists
{

// The search of the price lookup over the user's own articles and the ticked sources. It reads the
// data folder's files and gives the hits in search order; the material window turns them into lines.

struct Sokfraga {
    QString rsk;     // the RSK box as typed, not trimmed
    QString eget_nr; // the own-number box (an EkmarkGrossisten number such as A-123)
    QString fritext; // the description box
    QString antal;   // the quantity of the lines the hits give
    Kallval kallor{};
};

struct Traff {
    orders::Materialrad rad;
    // An exact hit in a wholesaler's list, which merges into a line of the same article; free-text,
    // own-article and own-number hits are always appended.
    bool exakt = false;
};

struct Kallstatus {
    bool dold = false;             // the source's price file is missing: its box is hidden
    std::optional<QString> rubrik; // the box's new caption, with the price file's date and time
};

struct Uppslag {
    std::vector<Traff> traffar;
    std::array<Kallstatus, antal_kallor> kallor{};
    bool tom_eget_nr = false; // an own-number hit empties the own-number box
};

// One search. Also writes what the search creates in the data folder: filnamn.cfg with its defaults (or
// its empty fields 3 and 4 filled), rabatt.cfg at a Dahl hit, and the empty egnaart.dat and rorpris.idx
// that opening them creates. Reads only the data folder's own files: names taken from files are
// refused when they could lead elsewhere.
Uppslag sok_priser(const QString& datamapp, const Sokfraga& fraga);

// Whether a line is of the same article as an exact hit: its fartnr has the same prefix value as the
// hit's and its fbeskr begins with the hit's description.
bool samma_artikel(const orders::Materialrad& rad, const orders::Materialrad& traff);

// The first line of the same article as an exact hit; nullopt when there is none.
std::optional<int> samma_artikel(const std::vector<orders::Materialrad>& rader,
                                 const orders::Materialrad& traff);

// The merged quantity: the full value of the line's quantity plus that of the new one, written as the
// program writes a number (1,5 and 2 give 3,5); nullopt when either is no number, and the line keeps its
// quantity.
std::optional<QString> summera_antal(const QString& fantal, const QString& antal);

} // namespace pricelists
