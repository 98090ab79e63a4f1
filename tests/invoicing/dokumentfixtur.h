#pragma once

// What the document tests share: a fresh installation with the program's own databases and seed rows, the
// recording printer installed as the program's printer, and short ways to set the own-company row and to
// read printed pages back.

#include "output/skrivarhjalp.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "output/inspelandeskrivare.h"

#include "support/tabellrader.h"
#include "support/installation.h"

#include <QMap>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace dokumenttest
{

using output::InspelandeSkrivare;
using Falt = std::vector<std::pair<QString, QVariant>>;

class Dokument : public testsupport::Installation
{
protected:
    Dokument() : skrivare(std::make_unique<InspelandeSkrivare>())
    {
        datastore::satt_datamapp(datamapp());
        EXPECT_TRUE(datastore::skapa_installningsdatabas(datamapp()));
        EXPECT_TRUE(datastore::skapa_orderdatabas(datafil("faktura.mdb")));
        datastore::fyll_startvarden(datamapp());
        dialoger().rensa();
    }

    // Sets fields of the first firma row.
    void satt_firma(const Falt& falt)
    {
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        ASSERT_TRUE(db);
        const auto rs = db->oppna_tabell("firma");
        ASSERT_TRUE(rs && !rs->tom());
        ASSERT_TRUE(rs->edit());
        for (const auto& [namn, varde] : falt)
            EXPECT_TRUE(rs->satt(namn, varde)) << namn.toStdString();
        ASSERT_TRUE(rs->update());
    }

    // Adds a row to a table of faktura.mdb.
    void lagg_in(const QString& tabell, const Falt& falt)
    {
        const auto db = datastore::Databas::oppna(datafil("faktura.mdb"));
        ASSERT_TRUE(db);
        const auto rs = db->oppna_tabell(tabell);
        ASSERT_TRUE(rs);
        rs->add_new();
        for (const auto& [namn, varde] : falt)
            EXPECT_TRUE(rs->satt(namn, varde)) << tabell.toStdString() << "." << namn.toStdString();
        EXPECT_TRUE(rs->update());
    }

    // Every row of a table of faktura.mdb as field -> text (Null as "<null>"), in row order.
    std::vector<QMap<QString, QString>> rader(const QString& tabell)
    {
        return testsupport::tabellrader(datafil("faktura.mdb"), tabell);
    }

    // The texts of a page.
    QList<InspelandeSkrivare::Operation> texter(int sida = 0, int jobb = 0) const
    {
        return skrivare->texter(jobb, sida);
    }

    // The first text of a page that equals `text`.
    std::optional<InspelandeSkrivare::Operation> hitta(const QString& text, int sida = 0, int jobb = 0) const
    {
        for (const auto& t : skrivare->texter(jobb, sida))
            if (t.text == text)
                return t;
        return std::nullopt;
    }

    // The first text of a page that begins with `borjan`.
    std::optional<InspelandeSkrivare::Operation> borjar(const QString& borjan, int sida = 0,
                                                        int jobb = 0) const
    {
        for (const auto& t : skrivare->texter(jobb, sida))
            if (t.text.startsWith(borjan))
                return t;
        return std::nullopt;
    }

    // The printed lines of a page, each as its texts joined by a tab.
    QStringList radtexter(int sida = 0, int jobb = 0) const
    {
        QStringList ut;
        for (const auto& rad : skrivare->rader(jobb, sida))
            ut << rad.text();
        return ut;
    }

    Installerad<InspelandeSkrivare> skrivare;
};

} // namespace dokumenttest
