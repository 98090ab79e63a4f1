// "Indexera prislistor" in the import window on a Dahl price list of 200 000 articles, beside a plain
// program doing the same work in the same run: the price file read whole and parsed line by line once
// (each line's discount group and, every 300th line, its RSK number and block position), the group files
// and the index written from what it parsed. The two take turns, the first alternating, and must write
// the same bytes. Run by hand: build/indexering_bench [articles, default 200000] [rounds, default 9]
#include "app/forms.h"
#include "datastore/datamapp.h"
#include "platform/dialoger.h"
#include "pricelists/form15.h"
#include "pricelists/syntetiska_prislistor.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

// Every file the indexing writes, by its path in the data folder: the index and the group files.
QMap<QString, QByteArray> utfiler(const QString& mapp)
{
    QMap<QString, QByteArray> ut;
    QFile idx(mapp + "/pdsvfp6.idx");
    if (idx.open(QIODevice::ReadOnly))
        ut.insert("pdsvfp6.idx", idx.readAll());
    for (QDirIterator it(mapp + "/data", QDir::Files); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            ut.insert("data/" + QFileInfo(f).fileName(), f.readAll());
    }
    return ut;
}

// The plain program's indexing of a Dahl price file: its lines (ending at CR LF, CR or LF), each into the
// group file of its discount group (columns 43 to 48, trailing blanks dropped), and the second line and
// every 300th from the 303rd into the index: the RSK number (columns 2 to 8), two blanks and the read
// position after the line, down to a whole 128 bytes. Gives the lines read.
qint64 indexera_plain(const QString& mapp)
{
    QFile pris(mapp + "/Dahlpris.txt");
    pris.open(QIODevice::ReadOnly);
    const QByteArray alla = pris.readAll();
    std::vector<std::pair<QByteArray, QByteArray>> grupper;
    std::unordered_map<std::string, size_t> plats;
    QByteArray index;
    const auto kolumner = [](QByteArrayView rad, qsizetype fran, qsizetype till) {
        return fran > rad.size() ? QByteArrayView()
                                 : rad.sliced(fran - 1, std::min(till, rad.size()) - fran + 1);
    };
    qint64 n = 0;
    qsizetype i = 0;
    const qsizetype storlek = alla.size();
    while (i < storlek) {
        qsizetype slut = i;
        while (slut < storlek && alla[slut] != '\r' && alla[slut] != '\n')
            ++slut;
        const QByteArrayView rad(alla.constData() + i, slut - i);
        i = slut;
        if (i < storlek && alla[i] == '\r') {
            if (++i < storlek && alla[i] == '\n')
                ++i;
        } else if (i < storlek) {
            ++i;
        }
        ++n;
        QByteArrayView grupp = kolumner(rad, 43, 48);
        while (!grupp.isEmpty() && grupp.back() == ' ')
            grupp.chop(1);
        if (!grupp.isEmpty()) {
            auto [it, ny] =
                plats.try_emplace(std::string(grupp.data(), size_t(grupp.size())), grupper.size());
            if (ny)
                grupper.push_back({grupp.toByteArray(), {}});
            QByteArray& ut = grupper[it->second].second;
            ut += rad;
            ut += "\r\n";
        }
        if (n == 2 || (n >= 303 && n % 300 == 3)) {
            index += kolumner(rad, 2, 8);
            index += "  ";
            index += QByteArray::number(i / 128 * 128);
            index += "\r\n";
        }
    }
    QDir().mkpath(mapp + "/data");
    for (const auto& [grupp, rader] : grupper) {
        QFile ut(mapp + "/data/" + QString::fromLatin1(grupp));
        ut.open(QIODevice::WriteOnly | QIODevice::Append);
        ut.write(rader);
    }
    QFile idx(mapp + "/pdsvfp6.idx");
    idx.open(QIODevice::WriteOnly | QIODevice::Truncate);
    idx.write(index);
    return n;
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int antal = argc > 1 ? std::atoi(argv[1]) : 200000;
    if (antal < 1) {
        std::fprintf(stderr, "usage: indexering_bench [articles, default 200000]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString mapp = dir.path();
    datastore::satt_datamapp(mapp);
    platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());
    testsupport::skriv_dahl(mapp, testsupport::syntetiska_artiklar(antal, "DAHL"));
    // Only the price file is the indexing's input: what the writer made beside it goes.
    QFile::remove(mapp + "/pdsvfp6.idx");
    QDir(mapp + "/data").removeRecursively();

    const int varv = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    pricelists::Form15& f15 = forms().form15();
    const auto nollstall = [&] {
        QDir(mapp + "/data").removeRecursively();
        QFile::remove(mapp + "/pdsvfp6.idx");
    };
    // What a side wrote is taken (untimed) before the next side starts.
    QMap<QString, QByteArray> vara, plains;
    int senast = -1;
    const auto ta_och_nollstall = [&] {
        if (senast == 0)
            vara = utfiler(mapp);
        else if (senast == 1)
            plains = utfiler(mapp);
        nollstall();
    };
    qint64 rader = 0;
    const auto tider = bench::interfoliera({{ta_och_nollstall,
                                             [&] {
                                                 f15.Command1_Click();
                                                 senast = 0;
                                             }},
                                            {ta_och_nollstall,
                                             [&] {
                                                 rader = indexera_plain(mapp);
                                                 senast = 1;
                                             }}},
                                           varv);
    ta_och_nollstall();
    const bool lika = vara == plains && !vara.isEmpty();
    std::printf("%s\n", qPrintable(f15.Label4->text()));
    bench::jamforelsehuvud("operation", varv);
    bench::jamforelse(qPrintable(QString("indexing a Dahl list of %1 articles").arg(antal)), tider[0],
                      tider[1], lika);
    std::printf("(%lld lines read, %lld files written)\n", rader, qlonglong(vara.size()));
    forms().stang_alla();
    return 0;
}
