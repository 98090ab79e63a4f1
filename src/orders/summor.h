#pragma once

#include "common/pengar.h"
#include "orders/orderrader.h"

#include <QList>
#include <QString>

namespace orders
{

// Everything the totals of the order on screen are computed from, as the boxes and lists hold it.
struct Orderbild;

struct Summaunderlag {
    QList<Materialrad> materialrader; // Form1's lists
    QList<Tidrad> tidrader;           // antal and timpris are read
    QList<Bilrad> bilrader;           // antal and bilpris are read
    QString mrabb;                    // Form7.Text11, "Matr Rab %"
    QString trabb;                    // Form7.Text12, "Tid Rab %"
    QString brabb;                    // Form7.Text13, "Bil rab %"
    QString prisfaktor;               // Form7.Label39, the markup factor read at start-up
    QString pris_moms;                // Form23.Text5
    QString pris_total;               // Form23.Text6
    QString pris_totplus;             // Form23.Text7; a number other than 0 makes an agreed-price job
};

// The totals labels of the order window (TID Label40, BIL Label41, TOTAL_EX Label34, MOMS Label33, TOTAL
// Label35) and of the material window (MATR Label19), as money text "##,#0.00".
struct Ordersummor {
    QString TID;
    QString BIL;
    QString MATR;
    QString TOTAL_EX;
    QString MOMS;
    QString TOTAL;

    bool operator==(const Ordersummor&) const = default;
};

// The material window's totals grid: rows Netto, Moms, Total; columns "Ej Rabatterat" (Label21, 22, 23),
// "Rabatterat" (Label20, 24, 25) and "Utpris" (Label19, 26, 27).
struct Materialsummor {
    QString netto_ej_rab;
    QString moms_ej_rab;
    QString total_ej_rab;
    QString netto_rab;
    QString moms_rab;
    QString total_rab;
    QString netto_utpris;
    QString moms_utpris;
    QString total_utpris;

    bool operator==(const Materialsummor&) const = default;
};

struct Summor {
    Ordersummor order;
    Materialsummor material;
};

// The amount times a quantity or factor held as text (its full value), or as a number; a text that is no
// number gives 0. The one multiplication of the order's amounts.
common::Belopp ganger(common::Belopp belopp, const QString& faktor);
common::Belopp ganger(common::Belopp belopp, double faktor);

// The two sets of rules the totals are computed by. Skarm: the order window's running totals. Utskrift: the
// printed invoice, credit invoice and cash receipt, which differ in four ways: the caller passes the markup
// factor read from pris.cfg at print time; purchase amounts, line amounts, discounts and section nets are
// rounded to öre; a line's discount is read by its leading number and applies also when negative (raising
// the amount); the customer discounts are taken as written to one decimal (material) or two (time, car)
// rather than by their leading number.
enum class Summaregler { Skarm, Utskrift };

// One material line: the amount before its own discount and after it.
struct Materialberakning {
    bool eget_pris = false; // fpris above 0
    common::Belopp odiskonterat;
    common::Belopp belopp;

    bool operator==(const Materialberakning&) const = default;
};

// The time or car lines of one type, in order of the type's first line.
struct Typsumma {
    QString namn; // the trimmed type name
    double antal = 0;
    common::Belopp belopp;
    QString enhet; // unit and price of the type's last line
    QString pris;

    bool operator==(const Typsumma&) const = default;
};

// One section's sum, the customer's discount on it and what is left.
struct Sektionssumma {
    common::Belopp summa;
    QString procent; // the customer discount as the rules read it: "10", or "10,0" / "10,00" when printing
    common::Belopp rabatt;
    common::Belopp netto;

    bool operator==(const Sektionssumma&) const = default;
};

// Every step of the totals of the lines, agreed price aside.
struct Orderberakning {
    QList<Materialberakning> material; // one per line, in list order
    common::Belopp artikelrabatt;      // the lines' own discounts together
    Sektionssumma materialsumma;
    QList<Typsumma> tidtyper;
    Sektionssumma tidsumma;
    QList<Typsumma> biltyper;
    Sektionssumma bilsumma;
    common::Belopp netto;
    common::Belopp moms;
    common::Belopp att_betala; // before rounding to whole kronor
};

// The selling amount of one material line after its own discount: the own price times the quantity, or,
// without an own price, the purchase amount marked up by prisfaktor (in percent). On screen a line without
// a usable price gives 0, and every value is read by its full value.
Materialberakning berakna_materialrad(const Materialrad& rad, const QString& prisfaktor,
                                      Summaregler regler = Summaregler::Skarm);
common::Belopp materialradens_belopp(const Materialrad& rad, const QString& prisfaktor);

// The totals of the lines by the given rules. A text that is no number counts as 0.
Orderberakning berakna_order(const Summaunderlag& underlag, Summaregler regler);

// Every total of the order on screen, computed afresh from the lines. A text that is no number counts as
// 0; the three customer discounts count by their leading number ("5,5" is 5 %). The amount to pay is
// rounded to whole kronor; an agreed-price job shows its own VAT, total and amount to pay instead of the
// computed ones, while the time, car and material totals still follow the lines.
Summor berakna_ordersummor(const Summaunderlag& underlag);

// What the totals of the order are computed from: its lines (shared, not copied), the three customer
// discounts, the price factor and the agreed price's three amounts.
Summaunderlag summaunderlag(const Orderbild& bild);

// The totals of the order as a value, through the same computation as above.
Summor berakna_ordersummor(const Orderbild& bild);

// The largest amount to pay, in whole kronor, that the program bills: 99 999 999,00 kr. Its text with a
// minus sign, as a credit of it stores it, still fills no more than the 14 characters of an order's
// stored totals, so every total of such an invoice is stored beside its amount to pay.
common::Belopp storsta_att_betala();
// Whether an amount with VAT, rounded to whole kronor as an amount to pay is, passes it either way.
bool over_beloppsgransen(common::Belopp med_moms);

} // namespace orders
