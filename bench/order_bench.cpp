// Loading the oldest order of a 100 000-order database, and saving a 40-line order into it.
// Run by hand: build/order_bench
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form1.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "orderinstallation.h"
#include "orderdatabas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace datastore;

namespace
{

// New orders saved below take numbers from kOrdrar + 1 upward, so they never clash with the filled
// ones.
constexpr int kOrdrar = 100000;
constexpr int kKunder = 20000;

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    // This has to be set before QApplication is built, so that a run without a display still
    // starts.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The installation must exist before the open below, since it sets the data folder and creates
    // faktura.mdb.
    const bench::Orderinstallation installation;
    auto& dialoger = installation.dialoger();

    QElapsedTimer t;
    t.start();
    {
        // The block ends the handle's life before the forms read the file.
        auto db = Databas::oppna(datafil("faktura.mdb"));
        bench::fyll_ordrar(*db, kOrdrar, kKunder);
    }
    // The line counts follow fyll_ordrar: two material lines and one time line per order.
    std::printf("fill: %d orders, %d customers, %d material and %d time lines: %lld ms\n", kOrdrar, kKunder,
                2 * kOrdrar, kOrdrar, t.elapsed());

    orders::Form7& f7 = forms().form7();
    orders::Form1& f1 = forms().form1();

    for (int gang = 0; gang < 3; ++gang) {
        // Order "1" is the first one filled, the oldest.
        f7.Text2->setText("1");
        t.restart();
        f7.las_order();
        std::printf("las_order of the oldest order: %.1f ms (%d material lines, %d time lines)\n",
                    t.nsecsElapsed() / 1e6, f1.antal_materialrader(), f7.antal_tidrader());
    }

    for (int gang = 0; gang < 3; ++gang) {
        // Clearing first makes each save a new order holding only its 40 lines, numbered 100001 to
        // 100003.
        f7.rensa_Click();
        f7.Text2->setText(QString::number(kOrdrar + 1 + gang));
        f7.Text3->setText("17");
        f7.Text4->setText("Storgatan 1");
        f7.Text6->setText("Kund 17");
        for (int i = 0; i < 40; ++i)
            f1.lagg_till_materialrad({"1234567", QString("Rad %1").arg(i), "10", "Pris", "1", "STK", "0,00",
                                      "0", "0", "0,00", "?"});
        t.restart();
        f7.spara_hela_ordern();
        std::printf("save of a new 40-line order: %.1f ms\n", t.nsecsElapsed() / 1e6);
    }

    // The whole menu save of the oldest order with 40 new lines, answered No: save and reload.
    f7.Text2->setText("1");
    f7.las_order();
    for (int i = 0; i < 40; ++i)
        f1.lagg_till_materialrad(
            {"1234567", QString("Ny %1").arg(i), "10", "Pris", "1", "STK", "0,00", "0", "0", "0,00", "?"});
    // Queued before Spara_Click, so its question gets this answer without waiting.
    dialoger.svara(platform::Svar::Nej);
    t.restart();
    f7.Spara_Click();
    std::printf("Spara of the oldest order with 40 new lines, then its reload: %.1f ms\n",
                t.nsecsElapsed() / 1e6);

    // Forms close here, while the QApplication still exists.
    forms().stang_alla();
    return 0;
}
