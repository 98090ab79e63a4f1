#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datastore
{

// Some fields of the rows of a table as they were when read, with each row's id. The
// values are kept as the file holds them (text as UTF-8, numbers as numbers), so that a few hundred
// thousand rows take tens of megabytes, and each becomes text only when asked for. Read in one statement,
// it is one consistent picture of the table that later writes and a deleted file leave alone.
class Utdrag
{
public:
    qsizetype antal() const { return m_antal; }
    int faltantal() const { return m_faltantal; }
    // The row's id in its table; 0 for a row asked for by an id that no row has.
    qint64 radid(qsizetype rad) const { return m_id[size_t(rad)]; }

    // The value as a recordset reads it, as text (amounts with decimal comma, dates "yyyy-mm-dd", Long as
    // a number, Boolean "true" or "false"); nullopt for Null.
    std::optional<QString> text(qsizetype rad, int falt) const;
    // The UTF-8 bytes of a Text or Date value as stored, valid while the extract lives; nullopt for Null
    // and for the other types.
    std::optional<std::string_view> textbytes(qsizetype rad, int falt) const;
    // A Currency field's value in 1/10000 krona; nullopt for Null and for a field of another type.
    std::optional<qint64> valuta(qsizetype rad, int falt) const;

private:
    friend class Databas;
    enum Slag : char { Null, Text, Heltal, Valuta, Falskt, Sant };
    struct Block {
        std::string bytes;
        std::vector<std::uint32_t> start; // each row's first byte
    };
    static constexpr qsizetype kBlockrader = 4096;

    // The cell's kind, and its bytes after the kind.
    const char* cell(qsizetype rad, int falt) const;
    // Appends the statement's current row, its columns from the first on in the types given.
    void lagg_till(void* sats, qint64 id, const std::vector<int>& typer, int forsta);

    std::vector<Block> m_block;
    std::vector<qint64> m_id;
    qsizetype m_antal = 0;
    int m_faltantal = 0;
};

} // namespace datastore
