// Fuzz target for the price-list line and record readers, the index writers and the price lookup: any
// bytes as price, index, settings and record files must give lines or nothing, never a crash, a read out
// of bounds or a file outside the data folder. CMake builds it as `prislista_fuzz`: with the normal
// compiler a program that runs each file named on its command line once; as a libFuzzer program with
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXMORA_LIBFUZZER=ON -DVEXMORA_TESTS=OFF
//   cmake --build build-fuzz --target prislista_fuzz
//   mkdir -p build-fuzz/korpus && build-fuzz/prislista_fuzz -max_total_time=60 build-fuzz/korpus
//
// The input is cut at each "\xFF\xFE" into the files of a data folder, in the order of `filer` below; the
// last piece holds the search key (RSK box, own-number box and description box, split at "\n").
#include "pricelists/indexering.h"
#include "pricelists/kallfiler.h"
#include "pricelists/prisinstallningar.h"
#include "pricelists/prisuppslag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace pricelists;

namespace
{

const char* const filer[] = {"ekmarkgr.dat", "ekmark.idx",  "ekmarkl.idx",  "ekmark2.dat",
                             "Dahlpris.txt", "pdsvfp6.idx", "rorpris.idx",  "Ror01.dat",
                             "ahlsell2.txt", "ahlsell.idx", "ahlsell2.idx", "ggpris.txt",
                             "GG.idx",       "egnaart.dat", "filnamn.cfg",  "avtal.txt"};

QList<QByteArray> delar(const QByteArray& data)
{
    QList<QByteArray> d;
    qsizetype borjan = 0;
    for (;;) {
        const qsizetype i = data.indexOf("\xFF\xFE", borjan);
        if (i < 0) {
            d << data.mid(borjan);
            return d;
        }
        d << data.mid(borjan, i - borjan);
        borjan = i + 2;
    }
}

// Every reader of a single line or record over the same bytes.
void las_allt(const QByteArray& data)
{
    Radlasare lasare{data};
    while (auto rad = lasare.nasta()) {
        const QString antal = QStringLiteral("1");
        ekmark_materialrad(*rad, antal);
        dahl_materialrad(*rad, antal, true);
        dahl_materialrad(*rad, antal, false);
        rpris_materialrad(*rad, antal);
        ahlsell_materialrad(*rad, antal, int(rad->size() % 12));
        gg_materialrad(*rad, antal, int(rad->size() % 12));
        ar_rsk_rad(*rad);
        taltext(rabatterat_pris(dahl_pris(*rad), dahl_pris(rad->sliced(rad->size() / 2))));
    }
    las_index(data, index_rsk, index_positionskolumn);
    las_gross_cfg(data);
    const Filnamnspost post = Filnamnspost::fran_bytes(data);
    for (int nr = 1; nr <= 5; ++nr) {
        if (const auto namn = post.filnamn(nr); namn && !sakert_filnamn(*namn)) {
            std::abort();
        }
    }
    post.avtalsfil();
    for (const EgenArtikel& a : las_egnaart(data)) {
        egen_artikel_rad(a, QStringLiteral("1"));
    }
    for (const Rorpost& r : las_rorpris_idx(data)) {
        if (const auto namn = r.filnamn(); namn && !sakert_filnamn(*namn)) {
            std::abort();
        }
        r.startposition();
    }
    Dahlavtal::las(data).rabatt(data.left(6));

    skriv_ekmarkl_idx(skriv_ekmark2(data));
    skriv_ekmark_idx(data);
    for (const auto& g : indexera_dahl(data).grupper) {
        gruppfil_sokvag(QStringLiteral("/fuzz"), g.namn);
    }
    for (const auto& g : indexera_ror(data, 5, QStringLiteral("c:\\x\\Ror05.dat")).grupper) {
        gruppfil_sokvag(QStringLiteral("/fuzz"), g.namn);
    }
    dahlkod_grupper(data);
    rkod_grupper(data);
    indexera_ahlsell(data);
    skriv_gg_idx(data);
    skriv_rkat_tx1(skriv_rkat_txt(data));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t storlek)
{
    static int argc = 1;
    static char namn[] = "prislista_fuzz";
    static char* argv[] = {namn, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir rot;

    const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(storlek));
    las_allt(data);

    // A fresh data folder inside the temporary root; the root must hold nothing else afterwards.
    const QString mapp = rot.path() + QStringLiteral("/data");
    QDir(mapp).removeRecursively();
    QDir().mkpath(mapp);
    const QList<QByteArray> d = delar(data);
    const qsizetype antal_filer = std::min<qsizetype>(d.size() - 1, std::size(filer));
    for (qsizetype i = 0; i < antal_filer; ++i) {
        QFile fil(mapp + QLatin1Char('/') + QLatin1String(filer[i]));
        if (fil.open(QIODevice::WriteOnly)) {
            fil.write(d[i]);
        }
    }
    const QList<QByteArray> nyckel = d.last().split('\n');
    Sokfraga fraga;
    fraga.rsk = QString::fromLatin1(nyckel.value(0));
    fraga.eget_nr = QString::fromLatin1(nyckel.value(1));
    fraga.fritext = QString::fromLatin1(nyckel.value(2));
    fraga.antal = QStringLiteral("1");
    const quint8 val = storlek > 0 ? bytes[0] : 0xFF;
    for (int k = 0; k < antal_kallor; ++k) {
        fraga.kallor[k] = (val >> k) & 1;
    }
    sok_priser(mapp, fraga);

    if (QDir(rot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) !=
        QStringList{QStringLiteral("data")}) {
        std::abort();
    }
    return 0;
}
