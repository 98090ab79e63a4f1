#pragma once

// What the order window tests share: a fresh installation with the program's own databases, the three
// windows of the order on screen, and short ways to put rows into the tables and read them back.

#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/form7.h"

#include "support/tabellrader.h"
#include "support/installation.h"

#include <QMap>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ordertest
{

using Falt = std::vector<std::pair<QString, QVariant>>;

class OrderFonster : public testsupport::Installation
{
protected:
    OrderFonster()
    {
        datastore::satt_datamapp(datamapp());
        EXPECT_TRUE(datastore::skapa_installningsdatabas(datamapp()));
        EXPECT_TRUE(datastore::skapa_orderdatabas(datafil("faktura.mdb")));
        datastore::fyll_startvarden(datamapp());
        dialoger().rensa();
    }
    ~OrderFonster() override { forms().stang_alla(); }

    orders::Form7& f7() { return forms().form7(); }
    orders::Form1& f1() { return forms().form1(); }
    orders::Form23& f23() { return forms().form23(); }

    QString orderfil() const { return datafil("faktura.mdb"); }

    // Adds a row to a table of faktura.mdb (or of another database file); returns its auto-number, if any.
    qint64 lagg_in(const QString& tabell, const Falt& falt, const QString& fil = {})
    {
        const auto db = datastore::Databas::oppna(fil.isEmpty() ? orderfil() : fil);
        EXPECT_TRUE(db);
        if (!db)
            return 0;
        const auto rs = db->oppna_tabell(tabell);
        EXPECT_TRUE(rs) << tabell.toStdString();
        if (!rs)
            return 0;
        rs->add_new();
        for (const auto& [namn, varde] : falt)
            EXPECT_TRUE(rs->satt(namn, varde)) << tabell.toStdString() << "." << namn.toStdString();
        EXPECT_TRUE(rs->update());
        return rs->senaste_id();
    }

    // Every row of a table as field -> text (Null as "<null>"), in row order.
    std::vector<QMap<QString, QString>> rader(const QString& tabell, const QString& fil = {})
    {
        return testsupport::tabellrader(fil.isEmpty() ? orderfil() : fil, tabell);
    }

    // The items of a list, in order.
    static QStringList poster(const platform::Lista* lista)
    {
        QStringList ut;
        for (int i = 0; i < lista->antal(); ++i)
            ut << lista->text(i);
        return ut;
    }

    // Types into a box through its own key handling, as the keyboard would.
    static void skriv(QWidget* ruta, const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, ruta, Qt::Key_unknown, c, Qt::NoModifier);
    }

    static void tangent(QWidget* ruta, Qt::Key tangent, Qt::KeyboardModifiers skift = Qt::NoModifier)
    {
        QTest::keyClick(ruta, tangent, skift);
    }

    // Shows the order window and makes it the active window, so that keys reach the focus and menus.
    void visa_aktivt()
    {
        f7().show();
        f7().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f7()));
    }
};

} // namespace ordertest
