/*
 * Reads and writes the small settings files of the data folder: the gross.cfg markers, the 60-byte
 * filnamn.cfg record of five 12-byte name fields, rabatt.cfg, and egnaart.dat's 47-byte records.
 * The code works on Windows-1252 bytes; a name becomes a QString only through las_text and is
 * checked by sakert_filnamn before it is used as a path. The Mappfiler overloads find files
 * through one view of the folder and parse them through a static Tolkningsminne per kind, so a
 * file is parsed again only when its state changes. A writer calls skriven so that later lookups
 * through the same Mappfiler see the new file.
 */
#include "pricelists/prisinstallningar.h"

#include "pricelists/filminne.h"
#include "pricelists/prisfil.h"

#include "common/tal.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

#include <QFile>
#include <QFileInfo>

namespace pricelists
{

namespace
{

// In Kalla order, so a source's value is its index here.
constexpr std::array<char, antal_kallor> markorer = {'o', 'z', '{', '|', '}'};

// Encodes, cuts and pads, so the result is always exactly langd bytes: "abc" with 7 gives "abc"
// and four blanks.
QByteArray fast_falt(const QString& text, int langd)
{
    QByteArray bytes = platform::koda_1252(text).left(langd);
    bytes.append(langd - bytes.size(), ' ');
    return bytes;
}

// Only blanks are trimmed; zero bytes and other bytes stay. A field of blanks alone gives an empty
// array.
QByteArray trimma_blanker(QByteArray b)
{
    qsizetype fore = 0;
    while (fore < b.size() && b.at(fore) == ' ') {
        ++fore;
    }
    qsizetype slut = b.size();
    while (slut > fore && b.at(slut - 1) == ' ') {
        --slut;
    }
    return b.mid(fore, slut - fore);
}

// Takes the text before the first zero byte and drops trailing blanks, so "dahlrab.txt" followed
// by a zero byte gives "dahlrab.txt". A field of blanks gives an empty name, which sakert_filnamn
// refuses.
std::optional<QString> godkant_namn(QByteArrayView bytes)
{
    const qsizetype noll = bytes.indexOf('\0');
    const QString namn = utan_slutblanker(las_text(noll < 0 ? bytes : bytes.first(noll)));
    if (!sakert_filnamn(namn)) {
        return std::nullopt;
    }
    return namn;
}

} // namespace

char gross_markor(Kalla kalla)
{
    return markorer[static_cast<int>(kalla)];
}

// Only ticked sources give a line, so with none ticked the file is empty.
QByteArray skriv_gross_cfg(const Kallval& ikryssade)
{
    QByteArray bytes;
    for (int i = 0; i < antal_kallor; ++i) {
        if (ikryssade[i]) {
            bytes += markorer[i];
            bytes += "\r\n";
        }
    }
    return bytes;
}

Kallval las_gross_cfg(QByteArrayView bytes)
{
    Kallval ikryssade{};
    // The bytes are read through Radlasare, so CR LF, CR or LF all end a line. Because the size
    // must be 1, a marker followed by a blank ticks nothing.
    Radlasare lasare{bytes.toByteArray()};
    while (auto rad = lasare.nasta()) {
        for (int i = 0; i < antal_kallor; ++i) {
            if (rad->size() == 1 && rad->at(0) == markorer[i]) {
                ikryssade[i] = true;
            }
        }
    }
    return ikryssade;
}

Filnamnspost::Filnamnspost() : m_post(postlangd, '\0') {}

Filnamnspost Filnamnspost::standard()
{
    Filnamnspost post;
    post.satt_falt(1, QStringLiteral("ekmarkgr.dat"));
    post.satt_falt(2, QStringLiteral("dahlrab.txt"));
    post.satt_falt(3, QString::fromLatin1(ingen_avtalsfil));
    post.satt_falt(4, QStringLiteral("Ahlell2.txt"));
    return post;
}

Filnamnspost Filnamnspost::fran_bytes(QByteArrayView bytes)
{
    Filnamnspost post;
    const qsizetype n = std::min<qsizetype>(bytes.size(), postlangd);
    // Bytes past 60 are ignored here; skriv_filnamn_cfg keeps them in the file.
    for (qsizetype i = 0; i < n; ++i) {
        post.m_post[i] = bytes[i];
    }
    return post;
}

QByteArray Filnamnspost::falt(int nr) const
{
    if (nr < 1 || nr > 5) {
        return {};
    }
    // Field nr starts at byte (nr-1)*12, so field 4 is bytes 36 to 47 counted from 0.
    return m_post.mid((nr - 1) * faltlangd, faltlangd);
}

void Filnamnspost::satt_falt(int nr, const QString& text)
{
    if (nr < 1 || nr > 4) {
        return; // field 5 is kept as read by every writer
    }
    const QByteArray varde = fast_falt(text, faltlangd);
    // fast_falt gives exactly faltlangd bytes, so every index is in range.
    for (int i = 0; i < faltlangd; ++i) {
        m_post[(nr - 1) * faltlangd + i] = varde.at(i);
    }
}

bool Filnamnspost::falt_tomt(int nr) const
{
    return trimma_blanker(falt(nr)).isEmpty();
}

std::optional<QString> Filnamnspost::filnamn(int nr) const
{
    return godkant_namn(falt(nr));
}

std::optional<QString> Filnamnspost::avtalsfil() const
{
    const QByteArray namn = trimma_blanker(falt(3));
    // Checked after trimming blanks, so a name followed by zero bytes counts as none, even though
    // filnamn would accept the text before the zero byte.
    if (namn.isEmpty() || namn.endsWith('\0')) {
        return std::nullopt;
    }
    return godkant_namn(namn);
}

std::optional<Filnamnspost> las_filnamn_cfg(const QString& datamapp)
{
    const auto bytes = las_hela(platform::sokvag(datamapp, QStringLiteral("filnamn.cfg")));
    if (!bytes) {
        return std::nullopt;
    }
    return Filnamnspost::fran_bytes(*bytes);
}

bool skriv_filnamn_cfg(const QString& datamapp, const Filnamnspost& post)
{
    const QString sokvag = platform::sokvag(datamapp, QStringLiteral("filnamn.cfg"));
    QByteArray bytes = post.bytes();
    // Bytes after record 1 are carried over. A missing or shorter file gets only the record.
    if (const auto fore = las_hela(sokvag); fore && fore->size() > Filnamnspost::postlangd) {
        bytes += fore->mid(Filnamnspost::postlangd);
    }
    return platform::skriv_fil_atomiskt(sokvag, bytes);
}

Filnamnspost forbered_filnamn_cfg(const QString& datamapp)
{
    Mappfiler filer(datamapp);
    return forbered_filnamn_cfg(datamapp, filer);
}

Filnamnspost forbered_filnamn_cfg(const QString& datamapp, Mappfiler& filer)
{
    // Shared by every call in the program and keyed by path and file state.
    static Tolkningsminne<Filnamnspost> sparade;
    const QString namn = QStringLiteral("filnamn.cfg");
    std::optional<Filnamnspost> post;
    // A missing file leaves post empty, which leads to the default record being written below.
    if (const Mappfiler::Plats plats = filer.plats(namn); plats.tillstand) {
        if (const auto sparad = sparade.hamta(plats.sokvag, *plats.tillstand, &Filnamnspost::fran_bytes)) {
            post = *sparad;
        }
    }
    auto skriv = [&] {
        // A file that cannot be written is read as before next time; the writer logs it.
        (void)skriv_filnamn_cfg(datamapp, *post);
        filer.skriven(namn);
    };
    if (!post) {
        post = Filnamnspost::standard();
        skriv();
    }
    // Either field being empty resets both fields. With field 3 blank and field 4 "abc", field 4
    // becomes "Ahlell2.txt" as well, and the second turn finds it filled and writes nothing more.
    for (int nr : {3, 4}) {
        if (post->falt_tomt(nr)) {
            post->satt_falt(3, QString::fromLatin1(Filnamnspost::ingen_avtalsfil));
            post->satt_falt(4, QStringLiteral("Ahlell2.txt"));
            skriv();
        }
    }
    return *post;
}

void skapa_rabatt_cfg(const QString& datamapp)
{
    Mappfiler filer(datamapp);
    skapa_rabatt_cfg(datamapp, filer);
}

void skapa_rabatt_cfg(const QString& datamapp, Mappfiler& filer)
{
    const QString namn = QStringLiteral("rabatt.cfg");
    // An existing file is never rewritten, whatever it holds.
    if (!filer.plats(namn).finns()) {
        (void)platform::skriv_textfil(platform::sokvag(datamapp, namn), {QStringLiteral("8")});
        filer.skriven(namn);
    }
}

std::optional<double> las_rabatt_cfg(const QString& datamapp)
{
    Mappfiler filer(datamapp);
    return las_rabatt_cfg(filer);
}

std::optional<double> las_rabatt_cfg(Mappfiler& filer)
{
    static Tolkningsminne<std::optional<double>> sparade;
    const Mappfiler::Plats plats = filer.plats(QStringLiteral("rabatt.cfg"));
    if (!plats.tillstand) {
        return std::nullopt;
    }
    // Only the first line counts; a file with no lines gives nullopt and is cached as such.
    const auto varde = sparade.hamta(plats.sokvag, *plats.tillstand, [](QByteArrayView bytes) {
        const QStringList rader = platform::dela_rader(platform::avkoda_1252(bytes.toByteArray()));
        return rader.isEmpty() ? std::nullopt : common::fullt_varde(rader.first());
    });
    // Flattens the cache's optional of an optional into one result.
    return varde ? *varde : std::nullopt;
}

EgenArtikel EgenArtikel::fran_text(const QString& nummer, const QString& beskrivning, const QString& pris)
{
    return EgenArtikel{fast_falt(nummer, 7), fast_falt(beskrivning, 30), fast_falt(pris, 10)};
}

QByteArray EgenArtikel::post() const
{
    // The record starts as zero bytes; a field shorter than its width leaves zeros after it, and a
    // longer one is cut.
    QByteArray post(postlangd, '\0');
    const struct {
        const QByteArray& varde;
        int fran;
        int langd;
    } falten[] = {{nummer, 0, 7}, {beskrivning, 7, 30}, {pris, 37, 10}};
    for (const auto& f : falten) {
        for (int i = 0; i < f.langd && i < f.varde.size(); ++i) {
            post[f.fran + i] = f.varde.at(i);
        }
    }
    return post;
}

std::vector<EgenArtikel> las_egnaart(QByteArrayView bytes)
{
    std::vector<EgenArtikel> artiklar;
    // A 100-byte file gives records at 0, 47 and 94. The last one holds 6 bytes followed by 41
    // zero bytes.
    for (qsizetype borjan = 0; borjan < bytes.size(); borjan += EgenArtikel::postlangd) {
        QByteArray post =
            bytes.sliced(borjan, std::min<qsizetype>(EgenArtikel::postlangd, bytes.size() - borjan))
                .toByteArray();
        post.append(EgenArtikel::postlangd - post.size(), '\0');
        artiklar.push_back(EgenArtikel{post.mid(0, 7), post.mid(7, 30), post.mid(37, 10)});
    }
    return artiklar;
}

bool lagg_till_egen_artikel(const QString& datamapp, const EgenArtikel& artikel)
{
    const QString sokvag = platform::sokvag(datamapp, QStringLiteral("egnaart.dat"));
    QByteArray bytes = las_hela(sokvag).value_or(QByteArray());
    // A record cut short stays a record of its own; the new one starts at the next record boundary.
    const qsizetype rest = bytes.size() % EgenArtikel::postlangd;
    if (rest != 0) {
        bytes.append(EgenArtikel::postlangd - rest, '\0');
    }
    bytes += artikel.post();
    return platform::skriv_fil_atomiskt(sokvag, bytes);
}

void skapa_tom_om_saknas(const QString& sokvag)
{
    // An empty resolved path creates nothing. An existing file is left as it is.
    const QString los = platform::los_sokvag(sokvag);
    if (los.isEmpty() || QFileInfo::exists(los)) {
        return;
    }
    QFile fil(los);
    // Opening for writing creates the empty file, and QFile closes it when fil goes out of scope.
    if (!fil.open(QIODevice::WriteOnly)) {
        qCWarning(lcPricelists) << "File could not be created:" << los << fil.errorString();
    }
}

} // namespace pricelists
