#include "pricelists/indexering.h"

#include "pricelists/kallfiler.h"

#include "orders/orderrader.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace pricelists
{

namespace
{

void lagg_rad(QByteArray& ut, QByteArrayView rad)
{
    // Every line is written with CRLF, whatever ending it had when read.
    ut += rad;
    ut += "\r\n";
}

void indexrad(QByteArray& ut, QByteArrayView nyckel, const char* mellan, qint64 position)
{
    // For example, key "1234567", separator "  " and position 4500 give "1234567  4500\r\n".
    ut += nyckel;
    ut += mellan;
    ut += QByteArray::number(position);
    ut += "\r\n";
}

// Collects lines per group name, keeping the order in which the groups first appear.
class Gruppsamlare
{
public:
    void lagg_till(const QString& namn, QByteArrayView rad)
    {
        // A new name gets the next slot index and a new group; a known name reuses its slot, so
        // the groups stay in order of first appearance.
        auto [it, ny] = m_plats.try_emplace(namn, m_grupper.size());
        if (ny) {
            m_grupper.push_back({namn, {}});
        }
        lagg_rad(m_grupper[it->second].rader, rad);
    }
    std::vector<Gruppinnehall> ta() { return std::move(m_grupper); }

private:
    std::map<QString, size_t> m_plats;
    std::vector<Gruppinnehall> m_grupper;
};

void meddela(const Framsteg& framsteg, const Radlasare& lasare, qint64 rader)
{
    if (framsteg) {
        framsteg(lasare.position(), rader);
    }
}

} // namespace

QByteArray skriv_ekmark2(const QByteArray& prisfil, const std::function<void(char, qint64)>& framsteg)
{
    QByteArray ut;
    // The whole file is read once per letter, 25 times in all, with W skipped, so the lines come
    // out sorted by letter. Lines whose letter field is not a single such letter are left out. The
    // callback's position restarts with each letter.
    for (char bokstav = 'A'; bokstav <= 'Z'; ++bokstav) {
        if (bokstav == 'W') {
            continue;
        }
        Radlasare lasare{prisfil};
        while (auto rad = lasare.nasta()) {
            const QByteArrayView b = falt(*rad, ekmark::bokstav);
            if (b.size() == 1 && b.at(0) == bokstav) {
                lagg_rad(ut, *rad);
            }
            if (framsteg) {
                framsteg(bokstav, lasare.position());
            }
        }
    }
    return ut;
}

QByteArray skriv_ekmark_idx(const QByteArray& prisfil, const Framsteg& framsteg)
{
    QByteArray ut;
    Radlasare lasare{prisfil};
    qint64 n = 0;
    while (auto rad = lasare.nasta()) {
        ++n;
        if (n % 199 == 0) {
            indexrad(ut, falt(*rad, ekmark::rsk), "  ", blockposition(lasare.position()) - 300);
        }
        meddela(framsteg, lasare, n);
    }
    return ut;
}

QByteArray skriv_ekmarkl_idx(const QByteArray& ekmark2, const Framsteg& framsteg)
{
    // The first entry, "A  1", is fixed; after it, an entry is added wherever the letter field
    // differs from the line before. For example, lines A, A, B add one entry for B.
    QByteArray ut = "A  1\r\n";
    Radlasare lasare{ekmark2};
    qint64 n = 0;
    QByteArray forra;
    while (auto rad = lasare.nasta()) {
        ++n;
        const QByteArray bokstav = falt(*rad, ekmark::bokstav).toByteArray();
        if (n > 1 && bokstav != forra) {
            indexrad(ut, bokstav, "  ", blockposition(lasare.position()) - 300);
        }
        forra = bokstav;
        meddela(framsteg, lasare, n);
    }
    return ut;
}

Dahlindex indexera_dahl(const QByteArray& prisfil, const Framsteg& framsteg)
{
    Dahlindex index;
    Gruppsamlare grupper;
    Radlasare lasare{prisfil};
    qint64 n = 0;
    while (auto rad = lasare.nasta()) {
        ++n;
        // Every line goes into its discount group's contents, with the group name's trailing
        // blanks removed.
        grupper.lagg_till(utan_slutblanker(las_text(falt(*rad, dahl::rabattgrupp))), *rad);
        if (n == 2 || (n >= 303 && n % 300 == 3)) {
            indexrad(index.pdsvfp6, falt(*rad, dahl::rsk), "  ", blockposition(lasare.position()));
        }
        meddela(framsteg, lasare, n);
    }
    index.grupper = grupper.ta();
    return index;
}

QStringList dahlkod_grupper(const QByteArray& dahlkod)
{
    QStringList koder;
    Radlasare lasare{dahlkod};
    while (auto rad = lasare.nasta()) {
        QString kod = orders::trimma(las_text(falt(*rad, dahl::kod_grupp)));
        // A five-character code gets a leading zero, so "12345" becomes "012345"; codes of any
        // other length stay as they are.
        if (kod.size() == 5) {
            kod.prepend(QLatin1Char('0'));
        }
        koder << kod;
    }
    return koder;
}

Rindex indexera_ror(const QByteArray& prisfil, int filnummer, const QString& sokvag, const Framsteg& framsteg)
{
    Rindex index;
    Gruppsamlare grupper;
    Radlasare lasare{prisfil};
    const qint64 forsta_blockrad = filnummer == 1 ? 2 : 1;

    qint64 n = 0;
    qint64 i_block = 0; // lines in the block being collected
    QByteArray forsta_rsk;
    QByteArray sista_rsk;
    qint64 start = 0;
    QByteArray forra_rsk; // the RSK of the line before the last one read
    QByteArray denna_rsk;
    std::vector<Rorpost> poster;

    while (auto rad = lasare.nasta()) {
        ++n;
        const QByteArrayView kategori = falt(*rad, rpris::kategori);
        // Lines with an empty category, or one starting with a blank, belong to no group.
        if (!kategori.isEmpty() && kategori.at(0) != ' ') {
            grupper.lagg_till(utan_slutblanker(las_text(kategori)), *rad);
        }
        // When the loop ends, forra_rsk holds the RSK of the second-to-last line.
        forra_rsk = denna_rsk;
        denna_rsk = falt(*rad, rpris::rsk).toByteArray();
        if (n >= forsta_blockrad) {
            if (i_block == 0) {
                forsta_rsk = denna_rsk;
                start = blockposition(lasare.position());
            }
            sista_rsk = denna_rsk;
            // Each block of 300 lines becomes one record: its first and last RSK, the block
            // position of its first line, and the path.
            if (++i_block == 300) {
                poster.push_back(Rorpost::ny(forsta_rsk, sista_rsk, start, sokvag));
                i_block = 0;
            }
        }
        meddela(framsteg, lasare, n);
    }
    // A last, shorter block is still recorded.
    if (i_block > 0) {
        poster.push_back(Rorpost::ny(forsta_rsk, sista_rsk, start, sokvag));
    }
    if (filnummer == 5 && !poster.empty()) {
        // For file 5, the field Kolumner{1, 7} of the last record's last RSK is replaced by the
        // second-to-last line's RSK.
        satt_falt(poster.back().sista_rsk, Kolumner{1, 7}, forra_rsk);
    }
    for (const Rorpost& post : poster) {
        index.poster += post.post();
    }
    index.grupper = grupper.ta();
    return index;
}

QStringList rkod_grupper(const QByteArray& rkod)
{
    QStringList grupper;
    Radlasare lasare{rkod};
    QByteArray forra;
    bool forsta = true;
    while (auto rad = lasare.nasta()) {
        // The first four bytes are read, or fewer on a short line. A line starts a group when its
        // third byte is not a blank and its four bytes differ from the line before. forra is
        // updated on every line, skipped ones included.
        const QByteArray fyra = rad->first(std::min<qsizetype>(4, rad->size())).toByteArray();
        if ((rad->size() < 3 || rad->at(2) != ' ') && (forsta || fyra != forra)) {
            grupper << utan_slutblanker(las_text(fyra));
        }
        forra = fyra;
        forsta = false;
    }
    return grupper;
}

namespace
{

// ahlsell.idx and GG.idx: the first RSK line at position 1, then every 200th RSK line after it.
void rsk_index(QByteArray& idx, qint64 rsk_rader, QByteArrayView rad, qint64 position)
{
    if (rsk_rader == 1) {
        indexrad(idx, falt(rad, ahlsell::rsk), "  ", 1);
    } else if (rsk_rader % 200 == 1) {
        indexrad(idx, falt(rad, ahlsell::rsk), "  ", blockposition(position) - 300);
    }
}

} // namespace

Ahlsellindex indexera_ahlsell(const QByteArray& prisfil, const Framsteg& framsteg)
{
    Ahlsellindex index;
    Radlasare lasare{prisfil};
    qint64 n = 0;
    qint64 rsk_rader = 0;
    while (auto rad = lasare.nasta()) {
        ++n;
        // RSK lines are counted into idx; every other line is copied whole into idx2.
        if (ar_rsk_rad(*rad)) {
            rsk_index(index.idx, ++rsk_rader, *rad, lasare.position());
        } else {
            lagg_rad(index.idx2, *rad);
        }
        meddela(framsteg, lasare, n);
    }
    return index;
}

QByteArray skriv_gg_idx(const QByteArray& prisfil, const Framsteg& framsteg)
{
    QByteArray idx;
    Radlasare lasare{prisfil};
    qint64 n = 0;
    qint64 rsk_rader = 0;
    while (auto rad = lasare.nasta()) {
        ++n;
        // This is the same RSK counting as in indexera_ahlsell, without idx2.
        if (ar_rsk_rad(*rad)) {
            rsk_index(idx, ++rsk_rader, *rad, lasare.position());
        }
        meddela(framsteg, lasare, n);
    }
    return idx;
}

QByteArray skriv_rkat_txt(const QByteArray& rkat_dat, const Framsteg& framsteg)
{
    QByteArray ut;
    Radlasare lasare{rkat_dat};
    qint64 n = 0;
    while (auto rad = lasare.nasta()) {
        ++n;
        // A line is kept only when the number read from its field starting at 58 is above zero.
        if (prefix_varde(falt_fran(*rad, 58)) > 0) {
            lagg_rad(ut, *rad);
        }
        meddela(framsteg, lasare, n);
    }
    return ut;
}

QByteArray skriv_rkat_tx1(const QByteArray& rkat_txt, const Framsteg& framsteg)
{
    QByteArray ut;
    Radlasare lasare{rkat_txt};
    qint64 n = 0;
    // hogsta starts at 10. The first line always gets an entry at position 1, and after that a
    // line gets one only when its two-character main group exceeds every earlier value and 10. For
    // example, groups 05, 11, 11, 12 give "05 1", then one entry for 11 and one for 12.
    double hogsta = 10;
    while (auto rad = lasare.nasta()) {
        ++n;
        const QByteArrayView huvudgrupp = falt(*rad, {1, 2});
        if (n == 1) {
            indexrad(ut, huvudgrupp, " ", 1);
        }
        const double varde = prefix_varde(huvudgrupp);
        if (varde > hogsta) {
            hogsta = varde;
            indexrad(ut, huvudgrupp, " ", blockposition(lasare.position()));
        }
        meddela(framsteg, lasare, n);
    }
    return ut;
}

QString gruppfil_sokvag(const QString& datamapp, const QString& namn)
{
    // Trailing blanks are removed; a name that fails sakert_filnamn gives an empty path and a
    // warning, and nothing is written.
    const QString fil = utan_slutblanker(namn);
    if (!sakert_filnamn(fil)) {
        qCWarning(lcPricelists) << "Group file name refused:" << namn;
        return {};
    }
    return platform::sokvag(datamapp, QStringLiteral("data\\") + fil);
}

bool lagg_till_gruppfil(const QString& datamapp, const QString& namn, const QByteArray& rader)
{
    const QString sokvag = gruppfil_sokvag(datamapp, namn);
    if (sokvag.isEmpty() || !QDir().mkpath(QFileInfo(sokvag).absolutePath())) {
        return false;
    }
    QFile fil(sokvag);
    // The file is opened for appending, so repeated calls add to it until tom_gruppfil empties it.
    // A short write counts as a failure.
    if (!fil.open(QIODevice::WriteOnly | QIODevice::Append) || fil.write(rader) != rader.size()) {
        qCWarning(lcPricelists) << "Group file could not be written:" << sokvag << fil.errorString();
        return false;
    }
    return true;
}

bool tom_gruppfil(const QString& datamapp, const QString& namn, bool skapa)
{
    const QString sokvag = gruppfil_sokvag(datamapp, namn);
    if (sokvag.isEmpty()) {
        return false;
    }
    // A missing file is created only when skapa is set, its folder included; otherwise the call
    // returns false and creates nothing.
    if (!QFileInfo(sokvag).isFile() && !(skapa && QDir().mkpath(QFileInfo(sokvag).absolutePath()))) {
        return false;
    }
    QFile fil(sokvag);
    // Truncate leaves an existing file empty, and the open creates the file when skapa allowed it.
    if (!fil.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPricelists) << "Group file could not be emptied:" << sokvag << fil.errorString();
        return false;
    }
    return true;
}

} // namespace pricelists
