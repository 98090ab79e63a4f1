// Price lookup over five synthetic price lists of 200 000 articles each: lookups by RSK number across
// all five sources beside a plain way to the same articles, interleaved, and free-text searches (Dahl
// reads its whole file). Run by hand:
// build/prislista_bench
#include "pricelists/kallfiler.h"
#include "pricelists/prisfil.h"
#include "pricelists/prisuppslag.h"
#include "pricelists/syntetiska_prislistor.h"

#include "egna_mappar.h"
#include "ra_sqlite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pricelists;

namespace
{

// The plain way to the same articles: the indexes parsed beforehand, a binary search of the index, one
// read of the whole block from the price file (from the position found to the next index point, or to the
// end of the file) and a search of those bytes for the number.
struct Ravag {
    struct Kalla {
        QString prisfil;
        std::vector<Indexpunkt> index;
    };
    std::vector<Kalla> kallor;
    std::vector<Rorpost> ror;
    QString mapp;

    int sok(const QByteArray& rsk) const
    {
        const double nyckel = rsk.toDouble();
        int traffar = 0;
        // `slut` < 0: to the end of the file.
        auto las = [&](const QString& fil, qint64 start, qint64 slut) {
            QFile f(fil);
            if (!f.open(QIODevice::ReadOnly) || !f.seek(start))
                return;
            traffar += (slut < 0 ? f.readAll() : f.read(slut - start)).contains(rsk) ? 1 : 0;
        };
        for (const Kalla& k : kallor) {
            const auto it = std::upper_bound(k.index.begin(), k.index.end(), nyckel,
                                             [](double v, const Indexpunkt& p) { return v < p.rsk; });
            const double p = it == k.index.begin() ? 0 : std::prev(it)->position;
            // The index positions stand some 300 bytes before their line; the next point's line ends the
            // block, and a line's length past it covers the last line whole.
            const qint64 slut = it == k.index.end() ? -1 : qint64(it->position) + 1024;
            las(k.prisfil, p > 300 ? qint64(p) - 301 : 0, slut);
        }
        const auto post = std::find_if(ror.begin(), ror.end(), [&](const Rorpost& r) {
            return prefix_varde(r.forsta_rsk) <= nyckel && prefix_varde(r.sista_rsk) >= nyckel;
        });
        if (post != ror.end() && post->filnamn()) {
            // The block ends where the next block of the same file begins.
            const auto nasta = std::next(post);
            const qint64 slut = nasta != ror.end() && nasta->prisfil == post->prisfil
                                    ? qint64(nasta->startposition()) + 1024
                                    : -1;
            las(mapp + '/' + *post->filnamn(), std::max<qint64>(0, qint64(post->startposition()) - 128),
                slut);
        }
        return traffar;
    }
};

Ravag ravag(const QString& mapp)
{
    Ravag r;
    r.mapp = mapp;
    const struct {
        const char* pris;
        const char* index;
        int kolumn;
    } filer[] = {{"ekmarkgr.dat", "ekmark.idx", index_positionskolumn},
                 {"Dahlpris.txt", "pdsvfp6.idx", dahlindex_positionskolumn},
                 {"ahlsell2.txt", "ahlsell.idx", index_positionskolumn},
                 {"ggpris.txt", "GG.idx", index_positionskolumn}};
    for (const auto& f : filer) {
        QFile idx(mapp + '/' + f.index);
        idx.open(QIODevice::ReadOnly);
        r.kallor.push_back({mapp + '/' + f.pris, las_index(idx.readAll(), index_rsk, f.kolumn)});
    }
    QFile ror(mapp + "/rorpris.idx");
    ror.open(QIODevice::ReadOnly);
    r.ror = las_rorpris_idx(ror.readAll());
    return r;
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mapp = dir.path();
    constexpr int antal = 200000;

    QElapsedTimer t;
    t.start();
    testsupport::skriv_alla_kallor(mapp, antal);
    std::printf("five price lists of %d articles written and indexed: %lld ms\n", antal, t.elapsed());

    // Each article looked up both ways one after the other, the way that goes first alternating, and both
    // must find the same number of hits.
    const Kallval alla = {true, true, true, true, true};
    const Ravag ra = ravag(mapp);
    QRandomGenerator slump(4711);
    bench::Tider var, plain;
    int traffar = 0, ratraffar = 0;
    bool samma = true;
    for (int n = 0; n < 500; ++n) {
        const int i = slump.bounded(antal);
        const Sokfraga fraga{QString::number(2000000 + 3 * i), {}, {}, "1", alla};
        const QByteArray rsk = QByteArray::number(2000000 + 3 * i);
        int vara = 0, plains = 0;
        for (int sida = 0; sida < 2; ++sida) {
            t.restart();
            if ((sida + n) % 2 == 0) {
                vara = int(sok_priser(mapp, fraga).traffar.size());
                var.ms.push_back(t.nsecsElapsed() / 1e6);
            } else {
                plains = ra.sok(rsk);
                plain.ms.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        traffar += vara;
        ratraffar += plains;
        samma = samma && vara == plains;
    }
    bench::jamforelsehuvud("operation", 500);
    bench::jamforelse(qPrintable(QString("RSK lookup, five sources of %1 articles").arg(antal)), var, plain,
                      samma, 3);
    std::printf(
        "(%d hits, 5 expected each; the plain way %d; 95th percentile ours %.3f ms, plain %.3f ms)\n\n",
        traffar, ratraffar, var.andel(0.95), plain.andel(0.95));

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
