#pragma once

#include "orders/orderrader.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pricelists
{

// What the Dahl catalogue reads from Dahlkod.txt, the agreement file and the product groups' article files.

// The group code of a Dahlkod.txt line: columns 11-16 trimmed, a code of five characters with a leading "0".
QString dahl_gruppkod(QByteArrayView rad);
// The main groups: lines whose columns 13-16 read as 0, as columns 11-12 & " " & the text from column 17.
QStringList dahlkod_huvudgrupper(QByteArrayView dahlkod);
// The product groups of a main group whose article file exists (`finns` is asked with the group code):
// lines whose columns 11-12 read as the item's first two characters and whose columns 15-16 are not "00",
// as columns 11-16 & " " & the text from column 17.
QStringList dahlkod_produktgrupper(QByteArrayView dahlkod, const QString& huvudgrupp,
                                   const std::function<bool(const QString&)>& finns);

// The agreed discount of a group as the window shows it: columns 40-41 & "," & column 43 of the last
// agreement line of the group; "00,0" when there is none.
QString dahl_rabatttext(QByteArrayView avtal, const QString& grupp);

// One article list item: RSK, Grundnetto and +moms, Inpris (less the group discount in percent) and
// +moms, the unit and the description.
QString dahlkatalog_artikelpost(QByteArrayView rad, double rabatt);

// The article line of an RSK in Dahlpris.txt: from the start its index gives, at most 348 lines are read.
std::optional<QByteArray> hitta_dahlartikel(const QString& dahlpris, const QString& pdsvfp6,
                                            const QString& rsk);

// The new material line of an article line; the agreement's discount of its group (100 % counts as none)
// gives inpris_rab, unrounded.
orders::Materialrad dahlkatalog_materialrad(QByteArrayView rad, const QString& antal, double rabatt);

} // namespace pricelists
