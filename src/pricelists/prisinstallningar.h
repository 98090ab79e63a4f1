#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace pricelists
{

class Mappfiler;

// The five price sources, in the order the lookup searches them and the material window's boxes
// Check1 to Check5 list them.
enum class Kalla { Ekmark = 0, Dahl = 1, RPrislistan = 2, Ahlsell = 3, GGCarat = 4 };
inline constexpr int antal_kallor = 5;
using Kallval = std::array<bool, antal_kallor>;

// The marker character of a source in gross.cfg: o, z, {, |, }.
char gross_markor(Kalla kalla);

// --- gross.cfg: which sources the lookup searches ---

// One line per ticked source, in source order, each the source's marker alone (CR LF after each).
QByteArray skriv_gross_cfg(const Kallval& ikryssade);
// A line equal to a source's marker ticks that source; any other line ticks nothing.
Kallval las_gross_cfg(QByteArrayView bytes);

// --- filnamn.cfg: the names of the price files (record 1 of 60 bytes) ---

class Filnamnspost
{
public:
    static constexpr int postlangd = 60;
    static constexpr int faltlangd = 12;
    // Field 3 when there is no agreement file.
    static constexpr const char* ingen_avtalsfil = "xxxx.xxx";

    // All zero bytes: a record no writer has set.
    Filnamnspost();
    // The record the lookup creates when the file is missing: "ekmarkgr.dat", "dahlrab.txt",
    // "xxxx.xxx", "Ahlell2.txt", field 5 zero bytes.
    static Filnamnspost standard();
    // The first 60 bytes of the file; a shorter file leaves the rest as zero bytes.
    static Filnamnspost fran_bytes(QByteArrayView bytes);

    QByteArray bytes() const { return m_post; }

    // Field 1 to 5 as stored, 12 bytes.
    QByteArray falt(int nr) const;
    // Sets field 1 to 4 from a text: Windows-1252, left-justified, padded with blanks, cut to 12.
    void satt_falt(int nr, const QString& text);
    // A field trimmed of blanks is empty (zero bytes are no blanks).
    bool falt_tomt(int nr) const;

    // The file name a field gives, as the file system sees it: the text before any zero byte without its
    // trailing blanks; nullopt when that name could lead out of the data folder or names nothing.
    std::optional<QString> filnamn(int nr) const;
    // The agreement file of field 3, trimmed of blanks: none when its last byte is a zero byte or when the
    // name is refused.
    std::optional<QString> avtalsfil() const;

    bool operator==(const Filnamnspost&) const = default;

private:
    QByteArray m_post;
};

// Record 1 of filnamn.cfg in the data folder; nullopt when the file is missing.
std::optional<Filnamnspost> las_filnamn_cfg(const QString& datamapp);
// Writes record 1 and keeps whatever the file holds after it.
[[nodiscard]] bool skriv_filnamn_cfg(const QString& datamapp, const Filnamnspost& post);
// The lookup's and the Dahl catalogue's step: the file is created with its default record when missing;
// when field 3 is empty after trimming blanks, field 3 becomes "xxxx.xxx" and field 4 "Ahlell2.txt" and the
// record is written back, and the same once more when field 4 is then empty. Gives the record in force.
Filnamnspost forbered_filnamn_cfg(const QString& datamapp);
// The same through the files of the data folder as one search sees them; the record is parsed once while
// the file stays the same.
Filnamnspost forbered_filnamn_cfg(const QString& datamapp, Mappfiler& filer);

// --- rabatt.cfg: the general Dahl discount ---

// Creates the file with the single line "8" when it does not exist.
void skapa_rabatt_cfg(const QString& datamapp);
// The full value of its first line; nullopt when the file is missing or holds no number. The value has no
// effect on a price: the Dahl discount applied is 0 %.
std::optional<double> las_rabatt_cfg(const QString& datamapp);
// The same two through the files of the data folder as one search sees them; the file is read once while
// it stays the same.
void skapa_rabatt_cfg(const QString& datamapp, Mappfiler& filer);
std::optional<double> las_rabatt_cfg(Mappfiler& filer);

// --- egnaart.dat: the user's own articles (47-byte records) ---

struct EgenArtikel {
    static constexpr int postlangd = 47;
    QByteArray nummer;      // bytes 1-7
    QByteArray beskrivning; // bytes 8-37
    QByteArray pris;        // bytes 38-47, money text with the decimal comma

    // Fields from texts (Windows-1252, left-justified, padded with blanks).
    static EgenArtikel fran_text(const QString& nummer, const QString& beskrivning, const QString& pris);
    QByteArray post() const;
    bool operator==(const EgenArtikel&) const = default;
};

// Every record of the file in order; a last record cut short is read as far as it goes, the rest zero bytes.
std::vector<EgenArtikel> las_egnaart(QByteArrayView bytes);
// Appends a record to egnaart.dat in the data folder (created when missing).
bool lagg_till_egen_artikel(const QString& datamapp, const EgenArtikel& artikel);

// Opening a random-access file creates it empty when it is missing, and readers rely on that.
void skapa_tom_om_saknas(const QString& sokvag);

} // namespace pricelists
