/*
 * Reads and writes the fixed-column, byte-oriented price files. `falt`, `falt_fran` and the
 * `satt_falt` pair cut and write 1-based column ranges. `las_text` decodes bytes as Windows-1252
 * with chosen DOS letters, and `prefix_varde` reads a leading number. `Radlasare` yields lines
 * from a file or from bytes, reading files in blocks that grow. Index files map RSKs to line
 * positions and are cached by path, file state and columns. `sokstart` turns a position into a
 * byte offset to start a `Radlasare` at; the remaining helpers check file names and read whole
 * files or their dates.
 */
#include "pricelists/prisfil.h"

#include "pricelists/filminne.h"

#include "common/datum.h"
#include "common/tal.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

#include <QDateTime>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace pricelists
{

namespace
{

// A search finds its line within a few hundred lines of where it starts, so the first block is small; the
// blocks grow to the largest for a read of the whole file.
constexpr qint64 forsta_blocket = 8 * 1024;
// Blocks go 8, 16, 32 and 64 KiB and then stay at 64 KiB.
constexpr qint64 storsta_blocket = 64 * 1024;

// Each DOS letter flag paired with the byte that becomes that letter when its flag is asked for.
struct Dosbyte {
    Dosbokstav bokstav;
    unsigned char byte;
};
constexpr std::array<Dosbyte, 7> dosbytes = {{{dos_stort_o, 0x99},
                                              {dos_stort_a_prick, 0x8E},
                                              {dos_stort_a_ring, 0x8F},
                                              {dos_litet_a_ring, 0x86},
                                              {dos_litet_a_prick, 0x84},
                                              {dos_litet_o, 0x94},
                                              {dos_e_akut, 0x82}}};

// The first CR or LF from `i` on, or `n` when there is none.
qsizetype radslut(const char* data, qsizetype i, qsizetype n)
{
    // The LF is found first and the CR is looked for only before it, so the earlier of the two
    // wins and a CR LF pair is found at its CR.
    const auto* lf = static_cast<const char*>(std::memchr(data + i, '\n', size_t(n - i)));
    const qsizetype lf_vid = lf ? lf - data : n;
    const auto* cr = static_cast<const char*>(std::memchr(data + i, '\r', size_t(lf_vid - i)));
    return cr ? cr - data : lf_vid;
}

Indexpunkter inga_indexpunkter()
{
    // One shared empty list is returned for every missing or unreadable index, so callers need no
    // null check.
    static const Indexpunkter inga = std::make_shared<const std::vector<Indexpunkt>>();
    return inga;
}

} // namespace

QByteArrayView falt(QByteArrayView rad, Kolumner k)
{
    // Columns outside the line or inverted give an empty field; a field running past the end is
    // shortened, so columns 45-60 of a 50-byte line give 6 bytes.
    if (k.fran < 1 || k.till < k.fran || k.fran > rad.size()) {
        return {};
    }
    const qsizetype borjan = k.fran - 1;
    return rad.sliced(borjan, std::min<qsizetype>(k.bredd(), rad.size() - borjan));
}

QByteArrayView falt_fran(QByteArrayView rad, int fran)
{
    if (fran < 1 || fran > rad.size()) {
        return {};
    }
    return rad.sliced(fran - 1);
}

void satt_falt(QByteArray& rad, Kolumner k, QByteArrayView varde)
{
    // A short line is padded with blanks up to the field's end; the value is cut to the width or
    // blank-padded after it.
    if (rad.size() < k.till) {
        rad.append(k.till - rad.size(), ' ');
    }
    for (int i = 0; i < k.bredd(); ++i) {
        rad[k.fran - 1 + i] = i < varde.size() ? varde[i] : ' ';
    }
}

void satt_falt_hoger(QByteArray& rad, Kolumner k, QByteArrayView varde, char fyll)
{
    const qsizetype bredd = k.bredd();
    // A value too wide keeps its rightmost bytes: width 5 and "1234567" give "34567". A shorter
    // one is filled on the left, so "12" with '0' gives "00012".
    QByteArray v = varde.size() > bredd ? varde.last(bredd).toByteArray() : varde.toByteArray();
    satt_falt(rad, k, QByteArray(bredd - v.size(), fyll) + v);
}

QString las_text(QByteArrayView falt, Dosbokstaver konvertera)
{
    QString text(falt.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < falt.size(); ++i) {
        const auto b = static_cast<unsigned char>(falt[i]);
        QChar c = platform::avkoda_1252(falt[i]);
        // A byte is read as DOS only when it is 0x80 or above, conversion was asked for, and it is
        // a table byte whose flag is set; every other byte stays Windows-1252.
        if (b >= 0x80 && konvertera != 0) {
            for (const Dosbyte& d : dosbytes) {
                if (d.byte == b && (konvertera & d.bokstav)) {
                    c = platform::avkoda_437(falt[i]);
                    break;
                }
            }
        }
        text[i] = c;
    }
    return text;
}

std::optional<QByteArray> som_bytes(const QString& text)
{
    QByteArray bytes = platform::koda_1252(text);
    // A text with characters outside Windows-1252 would not encode back to itself, so it has no
    // byte form.
    if (platform::avkoda_1252(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

double prefix_varde(QByteArrayView falt)
{
    // The same reading as common::prefix_varde, straight from the bytes: only ASCII takes part in a number.
    const char* p = falt.data();
    const char* const slut = p + falt.size();
    while (p < slut && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    bool minus = false;
    if (p < slut && (*p == '+' || *p == '-')) {
        minus = *p == '-';
        ++p;
    }
    auto siffra = [](char c) { return c >= '0' && c <= '9'; };
    // Digits, then an optional point and digits: "12.50kr" gives 12.5 and ".5" gives 0.5. A comma
    // ends the number, so "12,50" gives 12.
    const char* tal_slut = p;
    bool nagon_siffra = false;
    while (tal_slut < slut && siffra(*tal_slut)) {
        ++tal_slut;
        nagon_siffra = true;
    }
    if (tal_slut < slut && *tal_slut == '.') {
        ++tal_slut;
        while (tal_slut < slut && siffra(*tal_slut)) {
            ++tal_slut;
            nagon_siffra = true;
        }
    }
    if (!nagon_siffra)
        return 0.0;
    double varde = 0.0;
    const auto [slutade, fel] = std::from_chars(p, tal_slut, varde, std::chars_format::fixed);
    // A parse error, an infinite value or zero all give 0.0, so "-0" reads as 0 and not as
    // negative zero.
    if (fel != std::errc() || !std::isfinite(varde) || varde == 0.0)
        return 0.0;
    return minus ? -varde : varde;
}

Radlasare::Radlasare(const QString& sokvag, qint64 start, Vag vag)
{
    const QString los = vag == Vag::losas ? platform::los_sokvag(sokvag) : sokvag;
    if (los.isEmpty()) {
        return;
    }
    // Not blocking, so that a named pipe in a file's place is refused below rather than waited on.
    const int fd = ::open(QFile::encodeName(los).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file gives no lines without a word; one that is there and cannot be read is logged.
        if (filtillstand(los)) {
            qCWarning(lcPricelists) << "Price file could not be read:" << los << std::strerror(errno);
        }
        return;
    }
    struct stat st = {};
    // Directories, devices and pipes are closed again and give no lines.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_storlek = st.st_size;
    // A negative start counts as 0; a start at or past the end gives no lines and closes the file
    // at once.
    m_bufstart = std::max<qint64>(start, 0);
    m_slut = m_bufstart >= m_storlek;
    if (m_slut) {
        stang();
    }
}

Radlasare::Radlasare(QByteArray bytes) : m_buf(std::move(bytes)), m_storlek(m_buf.size()) {}

Radlasare::~Radlasare()
{
    stang();
}

void Radlasare::stang()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool Radlasare::fyll()
{
    if (m_slut) {
        return false;
    }
    // Consumed bytes are dropped and `m_bufstart` moves forward, so the buffer always begins at
    // the first unread byte.
    if (m_pos > 0) {
        m_buf.remove(0, m_pos);
        m_bufstart += m_pos;
        m_pos = 0;
    }
    const qsizetype fore = m_buf.size();
    m_block = m_block == 0 ? forsta_blocket : std::min(2 * m_block, storsta_blocket);
    m_buf.resize(fore + m_block);
    ssize_t last;
    do {
        // `pread` reads at the absolute file offset of the buffer's end; a read cut short by a
        // signal is retried.
        last = ::pread(m_fd, m_buf.data() + fore, size_t(m_block), off_t(m_bufstart + fore));
    } while (last < 0 && errno == EINTR);
    // Zero means end of file and a negative count an error, which is logged; either way the reader
    // ends and the file is closed.
    if (last <= 0) {
        if (last < 0) {
            qCWarning(lcPricelists) << "Price file could not be read:" << std::strerror(errno);
        }
        m_buf.resize(fore);
        m_slut = true;
        stang();
        return false;
    }
    m_buf.resize(fore + last);
    return true;
}

std::optional<QByteArrayView> Radlasare::nasta()
{
    qsizetype sokt = m_pos; // bytes before this are known to hold no line end
    for (;;) {
        const char* data = m_buf.constData();
        const qsizetype n = m_buf.size();
        const qsizetype i = radslut(data, sokt, n);
        if (i < n) {
            // Without this a CR at the block's end followed by an LF in the next block would yield
            // a spurious empty line.
            if (data[i] == '\r' && i + 1 == n && !m_slut) {
                // A CR at the end of the block: whether an LF follows decides where the next line starts.
                const qsizetype fore = m_pos;
                fyll();
                // `fyll` removed `fore` consumed bytes from the front, so the CR's index moves
                // down by that much.
                sokt = i - fore;
                continue;
            }
            const qsizetype borjan = m_pos;
            qsizetype slut = i + 1;
            // CR LF counts as one line end; a lone CR or LF ends a line too, and two ends in a row
            // give an empty line.
            if (data[i] == '\r' && slut < n && data[slut] == '\n') {
                ++slut;
            }
            m_pos = slut;
            // The view points into the buffer, which the next call may move or overwrite.
            return QByteArrayView(data + borjan, i - borjan);
        }
        const qsizetype fore = m_pos;
        if (fyll()) {
            sokt = n - fore;
            continue;
        }
        // A last line without a line end is still returned once.
        if (m_pos < m_buf.size()) {
            const qsizetype borjan = m_pos;
            m_pos = m_buf.size();
            return QByteArrayView(m_buf.constData() + borjan, m_pos - borjan);
        }
        return std::nullopt;
    }
}

std::vector<Indexpunkt> las_index(QByteArrayView index, Kolumner rsk, int positionskolumn)
{
    std::vector<Indexpunkt> punkter;
    Radlasare lasare{index.toByteArray()};
    while (auto rad = lasare.nasta()) {
        // One point per line, blank ones included; fields that do not read as numbers give 0.
        punkter.push_back({prefix_varde(falt(*rad, rsk)), prefix_varde(falt_fran(*rad, positionskolumn))});
    }
    return punkter;
}

Indexpunkter las_indexfil(const QString& sokvag, Kolumner rsk, int positionskolumn)
{
    const QString los = platform::los_sokvag(sokvag);
    const auto tillstand = filtillstand(los);
    // A missing index file gives the shared empty list, and searches then start at the file's
    // beginning.
    if (!tillstand) {
        return inga_indexpunkter();
    }
    return las_indexfil(los, *tillstand, rsk, positionskolumn);
}

Indexpunkter las_indexfil(const QString& upplost, const Filtillstand& tillstand, Kolumner rsk,
                          int positionskolumn)
{
    static Tolkningsminne<std::vector<Indexpunkt>> sparade;
    // The columns are part of the cache key, so one file read with RSK columns 1-7 and positions
    // from column 9 ("1-7|9") is kept apart from other readings.
    const QString slag = QString::number(rsk.fran) + u'-' + QString::number(rsk.till) + u'|' +
                         QString::number(positionskolumn);
    auto punkter = sparade.hamta(
        upplost, tillstand, [&](QByteArrayView bytes) { return las_index(bytes, rsk, positionskolumn); },
        slag);
    return punkter ? punkter : inga_indexpunkter();
}

qint64 sokstart(const std::vector<Indexpunkt>& index, double nyckel)
{
    std::optional<double> p;
    for (const Indexpunkt& punkt : index) {
        // The last point in file order whose RSK is at or below the key wins.
        if (punkt.rsk <= nyckel) {
            p = punkt.position;
        }
    }
    // No point, or a position of 300 or less, starts at the beginning; position 1000 starts at the
    // offset `offset_for` gives for 700, some 300 lines earlier.
    if (!p || *p <= 300) {
        return 0;
    }
    return offset_for(*p - 300);
}

std::optional<QByteArray> las_hela(const QString& sokvag)
{
    const QString los = platform::los_sokvag(sokvag);
    // A missing path or a non-file gives nothing without a log entry; only a failed open is
    // logged.
    if (los.isEmpty() || !QFileInfo(los).isFile()) {
        return std::nullopt;
    }
    QFile fil(los);
    if (!fil.open(QIODevice::ReadOnly)) {
        qCWarning(lcPricelists) << "File could not be read:" << los << fil.errorString();
        return std::nullopt;
    }
    return fil.readAll();
}

bool sakert_filnamn(const QString& namn)
{
    const QString t = namn.trimmed();
    // Only the trimmed text is tested for blank or "."; the slashes, NUL and ".." are looked for
    // in the name as given.
    if (t.isEmpty() || t == QLatin1String(".")) {
        return false;
    }
    return !namn.contains(QLatin1Char('/')) && !namn.contains(QLatin1Char('\\')) &&
           !namn.contains(QChar(0)) && !namn.contains(QLatin1String(".."));
}

QString utan_slutblanker(const QString& namn)
{
    qsizetype n = namn.size();
    // Only trailing spaces go; tabs and leading blanks stay.
    while (n > 0 && namn.at(n - 1) == QLatin1Char(' ')) {
        --n;
    }
    return namn.left(n);
}

std::optional<QString> fildatum_text(const QString& sokvag)
{
    const auto tillstand = filtillstand(platform::los_sokvag(sokvag));
    if (!tillstand) {
        return std::nullopt;
    }
    return fildatum_text(*tillstand);
}

QString fildatum_text(const Filtillstand& tillstand)
{
    const QDateTime tid = tillstand.andrad();
    // A modification time of exactly midnight is shown as the date alone.
    if (tid.time() == QTime(0, 0)) {
        return common::datum_text(tid.date());
    }
    return common::datum_text(tid.date()) + QLatin1Char(' ') + common::tid_text(tid.time());
}

} // namespace pricelists
