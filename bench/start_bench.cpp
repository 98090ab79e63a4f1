// The start-up on a large data folder: 100 000 orders, 20 000 customers and 50 fitters, from the order
// window's load to the login window ready for input. Run by hand: build/start_bench
#include "app/forms.h"
#include "app/frmsplash.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/kodning.h"

#include "support/skriptade_dialoger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace datastore;

namespace
{

void fyll(const QString& fil, const QString& tabell, int antal,
          const std::function<void(Recordset&, int)>& rad)
{
    auto db = Databas::oppna(fil);
    db->i_transaktion([&] {
        auto rs = db->oppna_tabell(tabell);
        for (int i = 1; i <= antal; ++i) {
            rs->add_new();
            rad(*rs, i);
            rs->update();
        }
        return true;
    });
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vexmora");
    QApplication::setApplicationVersion("1.0.0");

    QTemporaryDir rot;
    const QString windows = rot.filePath("windows"), program = rot.filePath("program"),
                  data = rot.filePath("data");
    for (const QString& m : {windows, program, data})
        QDir().mkpath(m);
    qputenv("VEXMORA_WINDOWS", windows.toUtf8());
    qputenv("VEXMORA_PROGRAM", program.toUtf8());
    qputenv("USER", "bench");
    platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());

    QElapsedTimer t;
    t.start();
    satt_datamapp(data);
    skapa_installningsdatabas(data);
    skapa_orderdatabas(data + "/faktura.mdb");
    fyll_startvarden(data);
    if (!platform::skriv_textfil(windows + "/faktura.ini", {"Path=" + data}) ||
        !platform::skriv_textfil(data + "/pris.cfg", {"140"}))
        qFatal("the installation could not be written");
    const QString mdb = data + "/faktura.mdb";
    const QString idag = QDate::currentDate().toString("yyyy-MM-dd");
    fyll(mdb, "FAKTURA", 100000, [&](Recordset& rs, int i) {
        rs.satt("ordernummer", QString::number(i));
        rs.satt("kundnummer", QString::number(1 + i % 20000));
        rs.satt("arbetsadress", QString("Storgatan %1").arg(i % 997));
        rs.satt("bestallare", QString("Beställare %1").arg(i));
        rs.satt("beskrivning", QString("Byte av blandare i kök och badrum, order %1").arg(i));
        if (i % 50 == 0) {
            rs.satt("sk_göras_dat", idag);
            rs.satt("sk_göras_diff", "23:00:00");
            rs.satt("sk_göras", "23:30:00");
        }
    });
    fyll(mdb, "kund", 20000, [](Recordset& rs, int i) {
        rs.satt("kundnummer", QString::number(i));
        rs.satt("debiteras", QString("Kund nummer %1 AB").arg(i));
        rs.satt("debadress", QString("Kundvägen %1").arg(i));
    });
    fyll(mdb, "montor", 49, [](Recordset& rs, int i) { rs.satt("montor", QString("Montör %1").arg(i)); });
    fyll(mdb, "timmar", 6, [](Recordset& rs, int i) {
        rs.satt("timtyp", QString("Typ %1").arg(i));
        rs.satt("timpris", "450,00");
        rs.satt("typtb", i % 2 ? "1" : "2");
        rs.satt("enhet", "tim");
    });
    std::printf("data folder of 100000 orders, 20000 customers, 50 fitters made in %lld ms\n", t.elapsed());

    std::vector<qint64> tider;
    for (int varv = 0; varv < 5; ++varv) {
        t.restart();
        forms().form7().Form_Load();
        tider.push_back(t.elapsed());
        if (!forms().frmsplash().Command1->isVisible() || forms().frmsplash().Combo1->count() != 50 ||
            forms().form7().List21->count() != 20000 || forms().form7().List26->count() != 300) {
            std::printf("the start-up did not fill what it should\n");
            return 1;
        }
        forms().stang_alla();
    }
    std::sort(tider.begin(), tider.end());
    std::printf("start-up to the ready login window: median %lld ms (min %lld, max %lld) over %zu runs\n",
                tider[tider.size() / 2], tider.front(), tider.back(), tider.size());
    return 0;
}
