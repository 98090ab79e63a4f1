// One tick of the order window's timer with an order of 500 material lines, 20 time lines and 5 car lines
// on screen: the totals are recomputed from every line on every tick. Also the totals arithmetic alone.
// Run by hand: build/summor_bench
#include "app/forms.h"
#include "common/klocka.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/form7.h"
#include "orders/summor.h"

#include "egna_mappar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    // The offscreen platform runs the bench without a display unless the caller chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The temporary folder becomes the data folder with a fresh order database, and it is removed
    // when dir goes out of scope.
    QTemporaryDir dir;
    datastore::satt_datamapp(dir.path());
    datastore::skapa_orderdatabas(dir.filePath("faktura.mdb"));

    orders::Form7& f7 = forms().form7();
    orders::Form1& f1 = forms().form1();
    forms().form23().Text7->setText("0,00");
    // The same 140 is later given as prisfaktor to the arithmetic-only run.
    f7.Label39->setText("140");
    f7.Text11->setText("5");
    f7.Text12->setText("10");
    for (int i = 0; i < 500; ++i) {
        orders::Materialrad r;
        r.fartnr = QString::number(1000000 + i);
        r.fbeskr = QString("Artikel %1").arg(i);
        // Two-digit öre: for i = 105 the price is "25,05", from 10 + 105 % 90 and 105 % 100 padded
        // to "05".
        r.inpris = QString("%1,%2").arg(10 + i % 90).arg(i % 100, 2, 10, QChar('0'));
        r.kalla = "Pris";
        r.fantal = QString::number(1 + i % 7);
        r.typ = "ST";
        // For i = 7: quantity 1, price "0,00" since 7 % 3 ≠ 0, discount 15 and discounted cost
        // price "15,00" because i is odd.
        r.fpris = i % 3 == 0 ? QString("%1,50").arg(20 + i % 50) : QString("0,00");
        r.idx = "0";
        r.rabatt = QString::number(i % 4 * 5);
        r.inpris_rab = i % 2 ? QString("%1,00").arg(8 + i % 80) : QString("0,00");
        r.flik = "?";
        f1.lagg_till_materialrad(r);
    }
    for (int i = 0; i < 20; ++i)
        f7.lagg_till_tidrad({"Montage ", "1,5", "420", QString::number(i + 1), "tim", "Åsa", "Montage"});
    for (int i = 0; i < 5; ++i)
        f7.lagg_till_bilrad({"Bil ", "12", "18,50", QString::number(i + 1), "mil", "Bil"});

    // This tick is left out of the timings so one-off work does not show up as the maximum.
    f7.Timer1_Timer(); // the first tick of the day builds the reminder list
    const int varv = 200;
    std::vector<double> tider;
    QElapsedTimer t;
    for (int i = 0; i < varv; ++i) {
        // Restarted each pass so that each tick is timed alone; nanoseconds over 1e6 give
        // milliseconds.
        t.start();
        f7.Timer1_Timer();
        tider.push_back(t.nsecsElapsed() / 1e6);
    }
    // Sorted, so index 100 of the 200 times is the median and back() is the maximum; the sum is
    // unaffected.
    std::sort(tider.begin(), tider.end());
    double summa = 0;
    for (double d : tider)
        summa += d;
    std::printf("tick, 500 material lines: mean %.3f ms, median %.3f ms, max %.3f ms (%d ticks)\n",
                summa / varv, tider[varv / 2], tider.back(), varv);
    // The totals are printed so a changed result shows beside the timings.
    std::printf("totals: Att betala %s, Netto %s\n", qPrintable(f7.Label35->text()),
                qPrintable(f7.Label34->text()));

    orders::Summaunderlag u;
    // The same 500 lines, read back from the material window.
    for (int i = 0; i < f1.antal_materialrader(); ++i)
        u.materialrader.append(f1.materialrad(i));
    u.prisfaktor = "140";
    // One timer over all 200 calls, and the total is divided by varv for the time per call.
    t.start();
    for (int i = 0; i < varv; ++i)
        orders::berakna_ordersummor(u);
    std::printf("berakna_ordersummor alone: %.3f ms per call\n", t.nsecsElapsed() / 1e6 / varv);
    // The windows are closed before QApplication and the temporary folder are destroyed.
    forms().stang_alla();
    return 0;
}
