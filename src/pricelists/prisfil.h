#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace pricelists
{

struct Filtillstand;

// The wholesalers' files are single-byte text with fixed columns. Everything here works on bytes: a
// column is a byte, whatever the letters in it, and nothing is decoded before a reader asks for a field.

// A field of a line: columns counted from 1, both ends included (9-35 is 27 bytes).
struct Kolumner {
    int fran;
    int till;
    constexpr int bredd() const { return till - fran + 1; }
};

// The field's bytes. A line shorter than the field gives a shorter, possibly empty, field.
QByteArrayView falt(QByteArrayView rad, Kolumner k);
// From column `fran` to the end of the line.
QByteArrayView falt_fran(QByteArrayView rad, int fran);

// Puts a value into its columns, left-justified and padded with blanks, cut when it is longer; a line that
// is too short grows with blanks first. For writing lines and records.
void satt_falt(QByteArray& rad, Kolumner k, QByteArrayView varde);
// The same, right-justified and padded on the left with `fyll` (numbers in price columns).
void satt_falt_hoger(QByteArray& rad, Kolumner k, QByteArrayView varde, char fyll);

// The seven letters of the DOS code page that the readers turn into Swedish letters. Each reader names
// which of them it converts; every other byte reads as a Windows-1252 character.
enum Dosbokstav : unsigned {
    dos_stort_o = 1u << 0,       // 0x99 Ö
    dos_stort_a_prick = 1u << 1, // 0x8E Ä
    dos_stort_a_ring = 1u << 2,  // 0x8F Å
    dos_litet_a_ring = 1u << 3,  // 0x86 å
    dos_litet_a_prick = 1u << 4, // 0x84 ä
    dos_litet_o = 1u << 5,       // 0x94 ö
    dos_e_akut = 1u << 6,        // 0x82 é
};
using Dosbokstaver = unsigned;
inline constexpr Dosbokstaver dos_versaler = dos_stort_o | dos_stort_a_prick | dos_stort_a_ring;
inline constexpr Dosbokstaver dos_svenska = dos_versaler | dos_litet_a_ring | dos_litet_a_prick | dos_litet_o;
inline constexpr Dosbokstaver dos_alla = dos_svenska | dos_e_akut;

// A field as text: Windows-1252, with the named DOS letters converted.
QString las_text(QByteArrayView falt, Dosbokstaver konvertera = 0);
// A text for comparing with a field: Windows-1252 bytes, or nullopt when the text holds a character that
// no byte reads as (such a text matches no field).
std::optional<QByteArray> som_bytes(const QString& text);

// The prefix value of a field (the leading number, blanks skipped, 0 when there is none).
double prefix_varde(QByteArrayView falt);

// Reads a file line by line from a byte offset. A line ends at CR LF, or at a CR or LF alone; a last line
// without a line end is read too. The reader keeps the logical read position, the offset just after the
// last line and its line end, from which the indexes take their positions. The file is read in blocks,
// so a search that stops after a few hundred lines reads only a little of a large file.
class Radlasare
{
public:
    // How the reader takes its path: a name the program writes (resolved first), or a path resolved
    // already.
    enum class Vag { losas, upplost };

    // A file from a 0-based offset; a missing or unreadable file, or an offset at or past the end, gives
    // no lines.
    Radlasare(const QString& sokvag, qint64 start, Vag vag = Vag::losas);
    // Bytes held in memory (the index writers).
    explicit Radlasare(QByteArray bytes);
    ~Radlasare();
    Radlasare(const Radlasare&) = delete;
    Radlasare& operator=(const Radlasare&) = delete;

    // The next line without its line end, valid until the next call; nullopt at the end.
    std::optional<QByteArrayView> nasta();
    // Bytes read so far from the start of the file, line ends included.
    qint64 position() const { return m_bufstart + m_pos; }
    // The whole length of the input.
    qint64 storlek() const { return m_storlek; }

private:
    bool fyll();
    void stang();

    int m_fd = -1;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_bufstart = 0;
    qint64 m_storlek = 0;
    bool m_slut = true;
    qint64 m_block = 0; // the size of the last block read
};

// Called by a writer after each line it has read: the read position and the number of lines read so far.
// The import draws its progress from it (and lets the event queue run).
using Framsteg = std::function<void(qint64 position, qint64 rader)>;

// The block position of a read position: truncated to a whole multiple of 128 bytes.
constexpr qint64 blockposition(qint64 position)
{
    return position < 0 ? 0 : position / 128 * 128;
}

// No file holds more bytes than this; a stored position beyond it is damage, not a place in a file. It is
// also the largest whole number a double holds exactly, so every position up to it converts safely.
inline constexpr double storsta_position = 9007199254740992.0; // 2^53

// A stored position is good when it is a number from 1 up to the size any file can have. A negative, huge
// or unreadable one is a bad position.
constexpr bool giltig_position(double p)
{
    return p >= 1 && p <= storsta_position;
}

// Where reading starts when a position is bad because it is huge: past the end of every file, so a reader
// from there finds no line.
inline constexpr qint64 bortom_filslut = std::numeric_limits<qint64>::max();

// A stored position P (1 = the first byte) as the 0-based offset to read from; 0 when P is not above 0 (or
// no number), past every file's end when P is larger than any file.
constexpr qint64 offset_for(double p)
{
    if (!(p >= 1))
        return 0;
    if (p > storsta_position)
        return bortom_filslut;
    return static_cast<qint64>(p) - 1;
}

// One line of a sparse index: an RSK number and a position, both read as prefix values.
struct Indexpunkt {
    double rsk = 0;
    double position = 0;
};

// The lines of a sparse index: the RSK from `rsk`, the position from column `positionskolumn` on.
std::vector<Indexpunkt> las_index(QByteArrayView index, Kolumner rsk, int positionskolumn);
using Indexpunkter = std::shared_ptr<const std::vector<Indexpunkt>>;
// The same of a file, never null (no lines when the file is missing or unreadable). The file's lines are
// kept in memory after the first read, and read again when the file's state differs (see Filtillstand).
Indexpunkter las_indexfil(const QString& sokvag, Kolumner rsk, int positionskolumn);
// The same of a file resolved already, in the state just found.
Indexpunkter las_indexfil(const QString& upplost, const Filtillstand& tillstand, Kolumner rsk,
                          int positionskolumn);

// Where a search for `nyckel` starts reading (0-based offset): the last index line whose RSK is not above
// the key gives P; the read starts at P - 300 when P is above 300, and at the first byte of the file
// otherwise (an article on the file's first lines lies before any later start) or when no line
// qualifies.
qint64 sokstart(const std::vector<Indexpunkt>& index, double nyckel);

// The whole of a file through the resolver; nullopt when it is missing or cannot be read.
std::optional<QByteArray> las_hela(const QString& sokvag);

// A file name taken from a file or a setting, for a file in the data folder or its folder `data`.
// Refused (false) when it could lead elsewhere or name no file: empty or blank, holding "/", "\", "..",
// or a zero byte, or a lone ".".
bool sakert_filnamn(const QString& namn);

// The name as the file system sees it: trailing blanks dropped, as Windows drops them.
QString utan_slutblanker(const QString& namn);

// The date and time of a file's last change as the program shows them ("2024-03-05 14:07:09", the
// date alone at midnight); nullopt when the file is missing.
std::optional<QString> fildatum_text(const QString& sokvag);
QString fildatum_text(const Filtillstand& tillstand);

} // namespace pricelists
