/*
 * Rebuilds the index and group files of the data folder from whichever price files are present,
 * one source after another. Each pass reads a whole file into memory and hands it to a builder
 * that returns the bytes to write. Progress reaches the Indexeringsvisning through Framsteg
 * callbacks made by processar, each owning a Procentraknare that turns read positions into
 * percentages. Writes go through skriv, which replaces a file atomically and only logs a failure,
 * so the run goes on. The records of all R price files collect in one buffer that is written once,
 * after the five names have been tried.
 */
#include "pricelists/prisindexering.h"

#include "pricelists/indexering.h"
#include "pricelists/prisfil.h"
#include "pricelists/prisinstallningar.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <optional>
#include <utility>

namespace pricelists
{

namespace
{

QString fil(const QString& datamapp, const QString& namn)
{
    return platform::sokvag(datamapp, namn);
}

// The file name as the progress texts show it: the data folder, a backslash and the name.
QString visat_namn(const QString& datamapp, const QString& namn)
{
    return datamapp + QLatin1Char('\\') + namn;
}

// A failure is logged, not returned: a later pass still runs, and the file keeps its old content.
void skriv(const QString& sokvag, const QByteArray& bytes)
{
    if (!platform::skriv_fil_atomiskt(sokvag, bytes))
        qCWarning(lcPricelists) << "Index file could not be written:" << sokvag;
}

// Each group's lines go to its own group file; a group that fails is logged and the others are
// still written.
void lagg_till_grupper(const QString& datamapp, const std::vector<Gruppinnehall>& grupper)
{
    for (const Gruppinnehall& g : grupper) {
        if (!lagg_till_gruppfil(datamapp, g.namn, g.rader))
            qCWarning(lcPricelists) << "Group file could not be written:" << g.namn;
    }
}

// Progress of a pass that reads one file once: "Processar nu :<file> <lines + 1> Artiklar <p>% Klart".
Framsteg processar(const Indexeringsvisning& visning, const QString& namn, qint64 storlek,
                   std::shared_ptr<Procentraknare> raknare = {})
{
    // Without a counter from the caller, the callback gets its own, so the pass counts its
    // percentages from 1.
    if (!raknare)
        raknare = std::make_shared<Procentraknare>(storlek);
    // visning is held by reference and must outlive the pass. The counter is held through a
    // shared_ptr, so every copy of the std::function steps the same counter.
    return [&visning, namn, raknare](qint64 position, qint64 rader) {
        // passera gives 0 unless a further hundredth was passed, so the text changes at most once
        // per percent and never on lines in between.
        if (const int procent = raknare->passera(position); procent > 0 && visning.visa) {
            visning.visa(QStringLiteral("Processar nu :") + namn + QLatin1Char(' ') +
                             QString::number(rader + 1) + QStringLiteral(" Artiklar ") +
                             QString::number(procent) + QStringLiteral("% Klart"),
                         procent);
        }
        if (visning.efter_rad)
            visning.efter_rad();
    };
}

void indexera_ekmark(const QString& datamapp, const QString& prisfil, const QString& visat,
                     const Indexeringsvisning& visning)
{
    const auto bytes = las_hela(prisfil);
    if (!bytes)
        return;
    const qint64 storlek = bytes->size();

    // The 25 readings count as one pass: each quarter of a reading is one percent.
    Procentraknare sortering(storlek * 25);
    const QByteArray ekmark2 = skriv_ekmark2(*bytes, [&](char bokstav, qint64 position) {
        // Maps the letter to its reading, 0 to 24. Letters after W step back one, so W and X both
        // give 22 and Z gives 24. With a 1000-byte file, letter C at position 500 gives 2*1000+500
        // = 2500 of 25000, which lets the counter climb as far as 10 %.
        const int lasning = bokstav - 'A' - (bokstav > 'W' ? 1 : 0);
        if (const int procent = sortering.passera(qint64(lasning) * storlek + position);
            procent > 0 && visning.visa) {
            visning.visa(QStringLiteral("Sorterar nu sökning för Ekmarks eget Nr ") +
                             QString::number(procent) + QStringLiteral("% Klart. Just nu processas ") +
                             QLatin1Char(bokstav) + QStringLiteral("-XXXX"),
                         procent);
        }
        if (visning.efter_rad)
            visning.efter_rad();
    });
    skriv(fil(datamapp, QStringLiteral("ekmark2.dat")), ekmark2);
    // ekmark.idx is built from the price file's bytes. ekmarkl.idx, below, is built from the
    // ekmark2 bytes still in memory, so it does not depend on ekmark2.dat having been written.
    skriv(fil(datamapp, QStringLiteral("ekmark.idx")),
          skriv_ekmark_idx(*bytes, processar(visning, visat, storlek)));
    skriv(fil(datamapp, QStringLiteral("ekmarkl.idx")),
          skriv_ekmarkl_idx(ekmark2, processar(visning, QStringLiteral(" Ekmark2.dat"), ekmark2.size())));
}

void indexera_dahlpris(const QString& datamapp, const QString& prisfil, const QString& visat,
                       const Indexeringsvisning& visning)
{
    // When Dahlkod.txt is missing, no group file is emptied before the price file's lines are
    // added.
    if (const auto kod = las_hela(fil(datamapp, QStringLiteral("Dahlkod.txt")))) {
        for (const QString& grupp : dahlkod_grupper(*kod)) {
            // Only a group file that is there is emptied; a missing one starts when the price file fills it.
            tom_gruppfil(datamapp, grupp, false);
        }
    }
    const auto bytes = las_hela(prisfil);
    if (!bytes)
        return;
    const Dahlindex index = indexera_dahl(*bytes, processar(visning, visat, bytes->size()));
    lagg_till_grupper(datamapp, index.grupper);
    skriv(fil(datamapp, QStringLiteral("pdsvfp6.idx")), index.pdsvfp6);
}

} // namespace

int Procentraknare::passera(qint64 position)
{
    // The test is multiplied out rather than divided. With storlek 1000 and the counter at 1,
    // position 9 gives 900 < 1000 and so 0. Position 10 gives 1 and moves the counter to 2, so the
    // next step needs position 20. A size of 0 or less always gives 0.
    if (m_storlek <= 0 || position * 100 < m_storlek * m_procent)
        return 0;
    // Only one step per call: a line that jumps several hundredths gets the next one, and the rest
    // come on later lines.
    return m_procent++;
}

void skapa_artikelmapp(const QString& datamapp)
{
    const QString mapp = fil(datamapp, QStringLiteral("data"));
    // mkpath runs only when the folder is missing; a failure is logged and the run continues.
    if (!platform::mapp_finns(mapp) && !QDir().mkpath(mapp))
        qCWarning(lcPricelists) << "Folder data could not be created:" << mapp;
}

void nollstall_gruppfiler(const QString& datamapp)
{
    const auto rkod = las_hela(fil(datamapp, QStringLiteral("rkod.dat")));
    if (!rkod)
        return;
    for (const QString& grupp : rkod_grupper(*rkod)) {
        // The flag true makes tom_gruppfil create a missing group file as well as empty an
        // existing one.
        if (!tom_gruppfil(datamapp, grupp, true))
            qCWarning(lcPricelists) << "R group file could not be emptied:" << grupp;
    }
}

void indexera_prislistor(const QString& datamapp, const Indexeringsvisning& visning)
{
    // The group files are many in one folder: it is listed once for the whole run.
    const platform::Mappminne mappminne;
    skapa_artikelmapp(datamapp);

    // rkat.txt is written first and then read back from disk for rkat.tx1. When rkat.dat is
    // missing or the write fails, rkat.tx1 comes from whatever rkat.txt is already there.
    if (const auto rkat = las_hela(fil(datamapp, QStringLiteral("rkat.dat")))) {
        skriv(fil(datamapp, QStringLiteral("rkat.txt")),
              skriv_rkat_txt(
                  *rkat, processar(visning, visat_namn(datamapp, QStringLiteral("rkat.dat")), rkat->size())));
    }
    if (const auto rkat = las_hela(fil(datamapp, QStringLiteral("rkat.txt")))) {
        skriv(fil(datamapp, QStringLiteral("rkat.tx1")),
              skriv_rkat_tx1(
                  *rkat, processar(visning, visat_namn(datamapp, QStringLiteral("rkat.txt")), rkat->size())));
    }

    const std::optional<Filnamnspost> namn = las_filnamn_cfg(datamapp);
    // Gives the path and the shown name of price-file field nr. It gives nullopt when filnamn.cfg
    // is missing or the field's name is refused by sakert_filnamn.
    const auto prisfil = [&](int nr) -> std::optional<std::pair<QString, QString>> {
        if (!namn)
            return std::nullopt;
        const auto filnamn = namn->filnamn(nr);
        if (!filnamn)
            return std::nullopt;
        // The progress text names the field as stored, trailing blanks included.
        return std::pair{fil(datamapp, *filnamn), visat_namn(datamapp, las_text(namn->falt(nr)))};
    };

    if (const auto ekmark = prisfil(1); ekmark && platform::fil_finns(ekmark->first))
        indexera_ekmark(datamapp, ekmark->first, ekmark->second, visning);

    if (const auto dahl = prisfil(2); dahl && platform::fil_finns(dahl->first))
        indexera_dahlpris(datamapp, dahl->first, dahl->second, visning);

    QByteArray rorpris;
    for (int nr = 1; nr <= 5; ++nr) {
        const QString namnet = QStringLiteral("Ror0%1.dat").arg(nr);
        const auto bytes = las_hela(fil(datamapp, namnet));
        if (!bytes)
            continue;
        // The R group files are emptied again before each R price file that is read, not once for
        // the run.
        nollstall_gruppfiler(datamapp);
        const QString visat = visat_namn(datamapp, namnet);
        const Rindex index = indexera_ror(*bytes, nr, visat, processar(visning, visat, bytes->size()));
        // The records of each R file are appended in file order, Ror01 first.
        rorpris += index.poster;
        lagg_till_grupper(datamapp, index.grupper);
    }
    // rorpris.idx is made anew on every run, empty when no R price file is there.
    skriv(fil(datamapp, QStringLiteral("rorpris.idx")), rorpris);

    // Field 4 names the Ahlsell file. Field 3 is the agreement file and has no pass here.
    if (const auto ahlsell = prisfil(4); ahlsell && platform::fil_finns(ahlsell->first)) {
        if (const auto bytes = las_hela(ahlsell->first)) {
            const Ahlsellindex index =
                indexera_ahlsell(*bytes, processar(visning, ahlsell->second, bytes->size()));
            skriv(fil(datamapp, QStringLiteral("ahlsell.idx")), index.idx);
            skriv(fil(datamapp, QStringLiteral("ahlsell2.idx")), index.idx2);
        }
    }

    // GGPRIS.TXT is read by its fixed name, not through filnamn.cfg, and its progress text shows
    // the bare name without the folder.
    if (const auto gg = las_hela(fil(datamapp, QStringLiteral("GGPRIS.TXT")))) {
        skriv(fil(datamapp, QStringLiteral("GG.idx")),
              skriv_gg_idx(*gg, processar(visning, QStringLiteral("GGPRIS.TXT"), gg->size())));
    }
}

} // namespace pricelists
