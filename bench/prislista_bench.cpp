// Price lookup over five synthetic price lists of 200 000 articles each: lookups by RSK number across
// all five sources, and free-text searches (Dahl reads its whole file). Run by hand:
// build/prislista_bench
#include "pricelists/prisuppslag.h"
#include "pricelists/syntetiska_prislistor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pricelists;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mapp = dir.path();
    constexpr int antal = 200000;

    QElapsedTimer t;
    t.start();
    testsupport::skriv_alla_kallor(mapp, antal);
    std::printf("five price lists of %d articles written and indexed: %lld ms\n", antal, t.elapsed());

    const Kallval alla = {true, true, true, true, true};
    QRandomGenerator slump(4711);
    std::vector<double> tider;
    int traffar = 0;
    for (int n = 0; n < 500; ++n) {
        const int i = slump.bounded(antal);
        const Sokfraga fraga{QString::number(2000000 + 3 * i), {}, {}, "1", alla};
        t.restart();
        const Uppslag u = sok_priser(mapp, fraga);
        tider.push_back(t.nsecsElapsed() / 1e6);
        traffar += int(u.traffar.size());
    }
    std::sort(tider.begin(), tider.end());
    std::printf("RSK lookup across five sources, 500 random articles (%d hits, 5 expected each): "
                "median %.2f ms, 95th %.2f ms, max %.2f ms (target < 50 ms)\n",
                traffar, tider[tider.size() / 2], tider[tider.size() * 95 / 100], tider.back());

    const struct {
        const char* namn;
        Kallval kallor;
        const char* text;
    } fritext[] = {
        {"Dahl, whole file", {false, true}, "DAHL ROR 199999"},
        {"EkmarkGrossisten, 15 000 lines", {true}, "EKMARK ROR 14999"},
    };
    for (const auto& f : fritext) {
        t.restart();
        const Uppslag u = sok_priser(mapp, Sokfraga{{}, {}, QString::fromLatin1(f.text), "1", f.kallor});
        std::printf("free-text search, %s: %.1f ms, %zu hits (target < 1 s)\n", f.namn,
                    t.nsecsElapsed() / 1e6, u.traffar.size());
    }
    return 0;
}
