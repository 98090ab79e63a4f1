#pragma once

// What the tests of the start-up, the login and the path windows share: a fresh installation whose program
// can be started, and short ways to put rows into its databases and read them back.

#include "app/forms.h"
#include "app/frmsplash.h"
#include "datastore/databas.h"
#include "orders/form7.h"
#include "orders/form8.h"
#include "platform/filer.h"

#include "support/installation.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace apptest
{

using Rad = std::vector<std::pair<QString, QVariant>>;

// Adds the rows to a table in one transaction; every field must take its value.
inline void lagg_till_rader(const QString& fil, const QString& tabell, const std::vector<Rad>& rader)
{
    const auto db = datastore::Databas::oppna(fil);
    ASSERT_TRUE(db) << fil.toStdString();
    const bool klart = db->i_transaktion([&] {
        const auto rs = db->oppna_tabell(tabell);
        if (!rs)
            return false;
        for (const auto& rad : rader) {
            rs->add_new();
            for (const auto& [falt, varde] : rad) {
                if (!rs->satt(falt, varde)) {
                    ADD_FAILURE() << tabell.toStdString() << "." << falt.toStdString();
                    return false;
                }
            }
            if (!rs->update())
                return false;
        }
        return true;
    });
    ASSERT_TRUE(klart) << tabell.toStdString();
}

// One field of every row, in row order; "<null>" for Null.
inline QStringList kolumn(const QString& fil, const QString& tabell, const QString& falt)
{
    QStringList ut;
    const auto db = datastore::Databas::oppna(fil);
    const auto rs = db ? db->oppna_tabell(tabell) : nullptr;
    if (!rs)
        return ut;
    for (rs->move_first(); !rs->eof(); rs->move_next())
        ut << (rs->ar_null(falt) ? QStringLiteral("<null>") : rs->text(falt));
    return ut;
}

inline QStringList poster(const QListWidget& lista)
{
    QStringList ut;
    for (int i = 0; i < lista.count(); ++i)
        ut << lista.item(i)->text();
    return ut;
}

inline QStringList poster(const platform::Kombo& kombo)
{
    QStringList ut;
    for (int i = 0; i < kombo.antal(); ++i)
        ut << kombo.lista(i);
    return ut;
}

class Starttest : public testsupport::Installation
{
protected:
    Starttest()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Vexmora"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        qputenv("USER", "testaren");
    }
    ~Starttest() override
    {
        forms().stang_alla();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        qputenv("USER", anvandare_);
    }

    // With no faktura.ini the data folder is the program folder.
    QString programfil(const QString& namn) const { return programmapp() + QLatin1Char('/') + namn; }

    // The program's start: the hidden order window loads and runs the start-up.
    void starta() { forms().form7().Form_Load(); }

    // A started program, its first start behind it and the messages of it forgotten.
    void starta_installerad()
    {
        starta();
        forms().ladda_ur(&forms().form8());
        dialoger().rensa();
    }

    orders::Form7& f7() { return forms().form7(); }
    app::frmSplash& splash() { return forms().frmsplash(); }

private:
    QByteArray anvandare_ = qgetenv("USER");
};

} // namespace apptest
