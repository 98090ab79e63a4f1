// The indexing of an R price file with many categories, each of which becomes a group file in the folder
// data: the path of every group file is resolved without regard to case. Run by hand: build/sokvag_bench
// It times the indexing, and beside it a plain baseline that reads the same file and appends the same
// lines to the same group files with their paths built by hand.
#include "pricelists/kallfiler.h"
#include "pricelists/prisindexering.h"
#include "pricelists/syntetiska_prislistor.h"

#include "platform/filer.h"

#include "egna_mappar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <vector>

using namespace pricelists;

namespace
{

constexpr int kArtiklar = 40000;
constexpr int kGrupper = 4000;

QByteArray rfil()
{
    std::vector<QByteArray> rader{" R-PRISLISTAN"};
    std::vector<Prisartikel> artiklar = testsupport::syntetiska_artiklar(kArtiklar, "RPRIS");
    for (int i = 0; i < kArtiklar; ++i) {
        // Consecutive lines share a category, as the R price list is sorted by them.
        artiklar[size_t(i)].grupp = QByteArray::number(1000 + i * kGrupper / kArtiklar);
        rader.push_back(rpris_rad(artiklar[size_t(i)]));
    }
    return testsupport::som_fil(rader);
}

double indexera(const QString& mapp)
{
    QDir(mapp + "/data").removeRecursively();
    QElapsedTimer t;
    t.start();
    indexera_prislistor(mapp, {});
    return t.nsecsElapsed() / 1e6;
}

double baslinje(const QString& mapp)
{
    QDir(mapp + "/data").removeRecursively();
    QElapsedTimer t;
    t.start();
    QDir().mkpath(mapp + "/data");
    QFile in(mapp + "/Ror01.dat");
    in.open(QIODevice::ReadOnly);
    QByteArray forra = "\n"; // no category: the first line opens its file
    QFile ut;
    while (!in.atEnd()) {
        const QByteArray rad = in.readLine();
        const QByteArray kategori = rad.mid(51, 4);
        if (kategori != forra) {
            ut.close();
            ut.setFileName(mapp + "/data/" + QString::fromLatin1(kategori));
            ut.open(QIODevice::WriteOnly | QIODevice::Append);
            forra = kategori;
        }
        ut.write(rad);
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mapp = dir.path();
    QFile fil(mapp + "/Ror01.dat");
    fil.open(QIODevice::WriteOnly);
    fil.write(rfil());
    fil.close();

    const double var = indexera(mapp);
    const double bas = baslinje(mapp);
    std::printf("R price file of %d lines in %d categories (%lld bytes): indexing %.0f ms, plain read and "
                "append %.0f ms, ratio %.1f\n",
                kArtiklar, kGrupper, fil.size(), var, bas, var / bas);

    // The resolver alone over the full folder: one name per group, not yet there, in another case.
    for (const bool minne : {false, true}) {
        QElapsedTimer t;
        t.start();
        {
            std::optional<platform::Mappminne> m;
            if (minne)
                m.emplace();
            for (int i = 0; i < kGrupper; ++i)
                platform::sokvag(mapp, "DATA\\ny" + QString::number(i));
        }
        std::printf("resolving %d new names in a folder of %d files %s: %.0f ms\n", kGrupper, kGrupper,
                    minne ? "with one listing" : "listing per name", t.nsecsElapsed() / 1e6);
    }
    return 0;
}
