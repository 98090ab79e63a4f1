#pragma once

#include <QString>

#include <functional>

namespace pricelists
{

// The indexing run of the import window: rebuilds the index and group files from the price files present
// in the data folder. A source whose input file is missing is passed over and keeps its old files.
struct Indexeringsvisning {
    // The progress text and percentage, each time a pass reads a further hundredth of its input.
    std::function<void(const QString& text, int procent)> visa;
    // After every line read; the window lets the event queue run here.
    std::function<void()> efter_rad;
};

// Creates the folder data in the data folder when it does not exist.
void skapa_artikelmapp(const QString& datamapp);

// Empties, or creates empty, the R group files that rkod.dat names; nothing when rkod.dat is missing.
void nollstall_gruppfiler(const QString& datamapp);

// The passes in order: rkat.txt, rkat.tx1, EkmarkGrossisten (ekmark2.dat, ekmark.idx, ekmarkl.idx), Dahl
// (group files, pdsvfp6.idx), R-Prislistan (group files, rorpris.idx), Ahlsell (ahlsell.idx,
// ahlsell2.idx), GG Carat (GG.idx). `datamapp` is the data folder as the program names it.
void indexera_prislistor(const QString& datamapp, const Indexeringsvisning& visning = {});

// Counts the hundredths of an input that a pass has read: starts at 1 and goes up by one step each time a
// line's read position passes the next hundredth of `storlek` (one step per line at most).
class Procentraknare
{
public:
    explicit Procentraknare(qint64 storlek) : m_storlek(storlek) {}
    // The percentage to show after a line ending at `position`, or 0 when no further hundredth was passed.
    int passera(qint64 position);

private:
    qint64 m_storlek;
    int m_procent = 1;
};

} // namespace pricelists
