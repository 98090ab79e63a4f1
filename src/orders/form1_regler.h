#pragma once

#include "common/pengar.h"
#include "orders/orderrader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orders
{

// The material window's rules that need no window: the money texts of its boxes and the clipboard texts
// of its lines.

// A box's text formatted as money ("##,#0.00"); a text that is no number stays as it is.
QString formatera_pengatext(const QString& text);

// The percent of a "Påslag" answer: a whole number from 1 to 99, blanks around it allowed. A percent with
// decimals is refused, since readers of pris.cfg split values at the decimal comma.
std::optional<int> las_paslag(const QString& svar);

// The amount ex VAT after the line discount and its VAT, as the clipboard texts give them: 0 for a line
// whose selling price is derived from its purchase price.
common::Belopp urklippsbelopp(const Materialrad& rad);
common::Belopp urklippsmoms(const Materialrad& rad);

enum class Urklippstyp {
    UtanPris,  // "Kopiera Matr till Urklipp"
    MedPris,   // "Kopiera Matr + Pris till Urklipp": the quantity with its unit
    MedPrisSt, // F3 in the description list: the quantity followed by " St "
};

// One line's clipboard text.
QString urklippsrad(const Materialrad& rad, Urklippstyp typ);
// The whole clipboard text: a line feed before every line's text, no carriage returns.
QString urklippstext(const QList<Materialrad>& rader, Urklippstyp typ);

} // namespace orders
