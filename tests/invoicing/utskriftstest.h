#pragma once

// What the tests of the printed order documents share: an installation with its settings database and a
// known own-company row, and the recorded pages read as lines of "x:text" cells.

#include "support/installation.h"

#include "datastore/firmafalt.h"
#include "common/klocka.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "orders/orderbild.h"
#include "output/inspelandeskrivare.h"

#include <QStringList>

#include <cmath>

namespace utskriftstest
{

using output::InspelandeSkrivare;
using Op = InspelandeSkrivare::Operation;

// One recorded text as "x:text", x in the unit it was printed in, to two decimals without trailing zeros.
inline QString cell(const Op& op)
{
    return QString::number(std::round(op.pos.x() * 100) / 100, 'g', 6) + QLatin1Char(':') + op.text;
}

// Each printed line of a page, its texts left to right joined by " | ".
inline QStringList rader(const InspelandeSkrivare& p, int jobb, int sida)
{
    QStringList ut;
    for (const auto& rad : p.rader(jobb, sida)) {
        QStringList celler;
        for (const Op& op : rad.delar)
            celler << cell(op);
        ut << celler.join(QStringLiteral(" | "));
    }
    return ut;
}

// The lines of a page that hold a text printed at x, as rader() writes them.
inline QStringList rader_med(const InspelandeSkrivare& p, int jobb, int sida, const QString& cell_text)
{
    QStringList ut;
    for (const QString& rad : rader(p, jobb, sida)) {
        if (rad.split(QStringLiteral(" | ")).contains(cell_text))
            ut << rad;
    }
    return ut;
}

// The text printed at (x, y), both in the unit the text was printed in; empty when none.
inline QString text_vid(const InspelandeSkrivare& p, int jobb, int sida, double x, double y)
{
    for (const Op& op : p.texter(jobb, sida)) {
        if (std::abs(op.pos.x() - x) < 1e-6 && std::abs(op.pos.y() - y) < 1e-6)
            return op.text;
    }
    return QString();
}

inline QList<Op> linjer(const InspelandeSkrivare& p, int jobb, int sida)
{
    QList<Op> ut;
    for (const Op& op : p.jobb().at(jobb).sidor.at(sida).operationer) {
        if (op.typ == Op::Typ::Linje)
            ut << op;
    }
    return ut;
}

inline orders::Materialrad materialrad(const QString& fartnr, const QString& fbeskr, const QString& fantal,
                                       const QString& inpris, const QString& fpris = "0",
                                       const QString& rabatt = "0", const QString& typ = "st",
                                       const QString& inpris_rab = "0")
{
    orders::Materialrad r;
    r.fartnr = fartnr;
    r.fbeskr = fbeskr;
    r.fantal = fantal;
    r.inpris = inpris;
    r.fpris = fpris;
    r.rabatt = rabatt;
    r.typ = typ;
    r.inpris_rab = inpris_rab;
    return r;
}

class Dokument : public testsupport::Installation
{
protected:
    Dokument()
    {
        skriv_faktura_ini();
        datastore::skapa_installningsdatabas(datamapp());
        datastore::skapa_orderdatabas(datafil("faktura.mdb"));
        datastore::fyll_startvarden(datamapp());
        EXPECT_TRUE(datastore::skriv_firmafalt("fnamn", "Rörfirman AB"));
        EXPECT_TRUE(datastore::skriv_firmafalt("fadress", "Verkstadsgatan 1"));
        EXPECT_TRUE(datastore::skriv_firmafalt("fpostnr", "123 45"));
        EXPECT_TRUE(datastore::skriv_firmafalt("fort", "Storstad"));
        EXPECT_TRUE(datastore::skriv_firmafalt("ftel", "08-123"));
        EXPECT_TRUE(datastore::skriv_firmafalt("ffax", "08-124"));
        EXPECT_TRUE(datastore::skriv_firmafalt("funamn", "0"));
        common::stall_klocka(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        skriv_fil(datafil("pris.cfg"), "140\r\n");
        order.ordernummer = "4711";
        order.debiteras = "Kund Kundsson";
        order.debadress = "Gatan 2";
        order.debpostnummer = "111 22";
        order.debort = "Byn";
        order.inloggad_montor = "Anna Berg";
    }

    InspelandeSkrivare p;
    orders::Orderbild order;
};

} // namespace utskriftstest
