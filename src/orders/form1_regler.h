#pragma once

#include "common/pengar.h"
#include "orders/orderrader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orders
{

struct Orderbild;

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

enum class Beloppsfel {
    Inget,
    IngetTal, // no number: letters, a point as decimal separator
    ForStort, // beyond what the program can bill and store
};

// A price typed into the price box: empty (no own price), or a number of at most the largest amount.
Beloppsfel prova_pris(const QString& pris);

// Whether the order's amounts stay within the largest amount to pay (storsta_att_betala) with its
// material lines as given,
// one of them changed or added: each line's amount with VAT, and the order's amount to pay by the
// screen's rules and by the invoice's.
Beloppsfel prova_orderbelopp(const Orderbild& order);

// Why a price or a line was refused, for the user; empty for Inget.
QString beloppsmeddelande(Beloppsfel fel, const QString& pris = {});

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
