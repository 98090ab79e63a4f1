// "Indexera prislistor" in the import window on a Dahl price list of 200 000 articles, beside a plain
// program doing the same work in the same run: the price file read line by line once and the same index
// and group files written with the same bytes. Run by hand: build/indexering_bench [articles, default
// 200000]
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

#include <cstdio>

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

    pricelists::Form15& f15 = forms().form15();
    const auto nollstall = [&] { QDir(mapp + "/data").removeRecursively(); };
    const double var = bench::median_ms([&] { f15.Command1_Click(); }, nollstall);
    const QMap<QString, QByteArray> skrivet = utfiler(mapp);
    const QString visat = f15.Label4->text();

    // The plain program: one read of the price file by lines, then the same files with the same bytes.
    qint64 rader = 0;
    const double ra = bench::median_ms(
        [&] {
            QFile pris(mapp + "/Dahlpris.txt");
            pris.open(QIODevice::ReadOnly);
            rader = 0;
            while (!pris.atEnd()) {
                pris.readLine();
                ++rader;
            }
            QDir().mkpath(mapp + "/data");
            for (auto it = skrivet.begin(); it != skrivet.end(); ++it) {
                QFile ut(mapp + '/' + it.key());
                ut.open(QIODevice::WriteOnly | QIODevice::Truncate);
                ut.write(it.value());
            }
        },
        nollstall);
    const bool lika = utfiler(mapp) == skrivet && !skrivet.isEmpty();

    std::printf("%s\n", qPrintable(visat));
    std::printf("| %-44s | %11s | %11s | %6s |\n", "operation (median of 5)", "Vexmora", "plain", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(13, '-').c_str(),
                std::string(13, '-').c_str(), std::string(8, '-').c_str());
    std::printf("| %-44s | %8.2f ms | %8.2f ms | %6.2f |%s\n",
                qPrintable(QString("indexing a Dahl list of %1 articles").arg(antal)), var, ra, var / ra,
                lika ? "" : "  DIFFERENT FILES");
    std::printf("(%lld lines read, %lld files written)\n", rader, qlonglong(skrivet.size()));
    forms().stang_alla();
    return 0;
}
