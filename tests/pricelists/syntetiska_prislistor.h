#pragma once

// Small price lists of every source, written with the program's own line and index writers, for the
// tests and the benchmark. No wholesaler's real file is used anywhere.

#include "pricelists/indexering.h"
#include "pricelists/kallfiler.h"
#include "pricelists/prisinstallningar.h"

#include "platform/kodning.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

namespace testsupport
{

// A text as the sources write it: the seven Swedish letters as DOS bytes, everything else Windows-1252.
inline QByteArray dos(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'Ö':
            bytes += '\x99';
            break;
        case u'Ä':
            bytes += '\x8E';
            break;
        case u'Å':
            bytes += '\x8F';
            break;
        case u'å':
            bytes += '\x86';
            break;
        case u'ä':
            bytes += '\x84';
            break;
        case u'ö':
            bytes += '\x94';
            break;
        case u'é':
            bytes += '\x82';
            break;
        default:
            bytes += platform::koda_1252(QString(c));
        }
    }
    return bytes;
}

inline void skriv_bytes(const QString& sokvag, const QByteArray& bytes)
{
    QDir().mkpath(sokvag.left(sokvag.lastIndexOf(QLatin1Char('/'))));
    QFile fil(sokvag);
    if (fil.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fil.write(bytes);
    }
}

// Lines joined, each ended by CR LF.
inline QByteArray som_fil(const std::vector<QByteArray>& rader)
{
    QByteArray bytes;
    for (const QByteArray& rad : rader) {
        bytes += rad + "\r\n";
    }
    return bytes;
}

// Article i of a synthetic list: RSK numbers rising from 2000000 by 3, a description that says which
// source and article it is, prices that differ per article.
inline pricelists::Prisartikel syntetisk_artikel(int i, const char* kalla)
{
    pricelists::Prisartikel a;
    a.rsk = QByteArray::number(2000000 + 3 * i);
    a.beskrivning = QByteArray(kalla) + " ROR " + QByteArray::number(i);
    a.enhet = "ST";
    a.pris = common::Belopp::fran_ore(1000 + 7 * i);
    a.utpris = common::Belopp::fran_ore(1500 + 9 * i);
    a.grupp = i % 2 ? "1234" : "5678";
    const char bokstav = static_cast<char>('A' + i % 22); // A to V
    a.eget_nr = QByteArray(1, bokstav) + QByteArray::number(i % 10000).rightJustified(4, '0');
    return a;
}

inline std::vector<pricelists::Prisartikel> syntetiska_artiklar(int antal, const char* kalla)
{
    std::vector<pricelists::Prisartikel> artiklar;
    for (int i = 0; i < antal; ++i) {
        artiklar.push_back(syntetisk_artikel(i, kalla));
    }
    return artiklar;
}

// Price files and their indexes, as the indexing writes them.

inline void skriv_ekmark(const QString& mapp, const std::vector<pricelists::Prisartikel>& artiklar,
                         const QString& namn = QStringLiteral("ekmarkgr.dat"))
{
    std::vector<QByteArray> rader;
    for (const auto& a : artiklar) {
        rader.push_back(pricelists::ekmark_rad(a));
    }
    const QByteArray prisfil = som_fil(rader);
    skriv_bytes(mapp + "/" + namn, prisfil);
    const QByteArray ekmark2 = pricelists::skriv_ekmark2(prisfil);
    skriv_bytes(mapp + "/ekmark2.dat", ekmark2);
    skriv_bytes(mapp + "/ekmark.idx", pricelists::skriv_ekmark_idx(prisfil));
    skriv_bytes(mapp + "/ekmarkl.idx", pricelists::skriv_ekmarkl_idx(ekmark2));
}

inline void skriv_dahl(const QString& mapp, const std::vector<pricelists::Prisartikel>& artiklar)
{
    std::vector<QByteArray> rader;
    for (const auto& a : artiklar) {
        rader.push_back(pricelists::dahl_rad(a));
    }
    const QByteArray prisfil = som_fil(rader);
    skriv_bytes(mapp + "/Dahlpris.txt", prisfil);
    skriv_bytes(mapp + "/pdsvfp6.idx", pricelists::indexera_dahl(prisfil).pdsvfp6);
}

// Ror01.dat begins with a line of its own, which no index block covers.
inline void skriv_ror(const QString& mapp, const std::vector<pricelists::Prisartikel>& artiklar,
                      int filnummer = 1)
{
    std::vector<QByteArray> rader;
    if (filnummer == 1) {
        rader.push_back(" R-PRISLISTAN");
    }
    for (const auto& a : artiklar) {
        rader.push_back(pricelists::rpris_rad(a));
    }
    const QByteArray prisfil = som_fil(rader);
    const QString namn = QStringLiteral("Ror0%1.dat").arg(filnummer);
    skriv_bytes(mapp + "/" + namn, prisfil);
    const QByteArray poster = pricelists::indexera_ror(prisfil, filnummer, mapp + "\\" + namn).poster;
    QFile idx(mapp + "/rorpris.idx");
    if (idx.open(filnummer == 1 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append)) {
        idx.write(poster);
    }
}

inline void skriv_ahlsell(const QString& mapp, const std::vector<pricelists::Prisartikel>& artiklar)
{
    std::vector<QByteArray> rader;
    for (const auto& a : artiklar) {
        rader.push_back(pricelists::ahlsell_rad(a));
    }
    const QByteArray prisfil = som_fil(rader);
    skriv_bytes(mapp + "/ahlsell2.txt", prisfil);
    const auto index = pricelists::indexera_ahlsell(prisfil);
    skriv_bytes(mapp + "/ahlsell.idx", index.idx);
    skriv_bytes(mapp + "/ahlsell2.idx", index.idx2);
}

inline void skriv_gg(const QString& mapp, const std::vector<pricelists::Prisartikel>& artiklar)
{
    std::vector<QByteArray> rader;
    for (const auto& a : artiklar) {
        rader.push_back(pricelists::gg_rad(a));
    }
    const QByteArray prisfil = som_fil(rader);
    skriv_bytes(mapp + "/ggpris.txt", prisfil);
    skriv_bytes(mapp + "/GG.idx", pricelists::skriv_gg_idx(prisfil));
}

// All five sources with `antal` articles each, the same RSK numbers in every source.
inline void skriv_alla_kallor(const QString& mapp, int antal)
{
    skriv_ekmark(mapp, syntetiska_artiklar(antal, "EKMARK"));
    skriv_dahl(mapp, syntetiska_artiklar(antal, "DAHL"));
    skriv_ror(mapp, syntetiska_artiklar(antal, "RPRIS"));
    skriv_ahlsell(mapp, syntetiska_artiklar(antal, "AHLSELL"));
    skriv_gg(mapp, syntetiska_artiklar(antal, "GG"));
}

} // namespace testsupport
