/*
 * Runs one price lookup. A Sokning built from the data folder and the query tries the user's own
 * articles first, then EkmarkGrossisten, Dahl, the R-Prislistan, Ahlsell and GG Carat in that
 * fixed order. Each source reads its price file line by line from a start taken from its index
 * file and appends Traff records to one shared Uppslag. The RSK key and the search text are turned
 * once into the bytes the files hold, so every line is compared as raw bytes without being
 * decoded. The free functions at the end let a caller merge an exact hit into an existing line of
 * the same article.
 */
#include "pricelists/prisuppslag.h"

#include "pricelists/filminne.h"
#include "pricelists/kallfiler.h"
#include "pricelists/prisfil.h"

#include "common/tal.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

#include <algorithm>

namespace pricelists
{

namespace
{

using orders::Materialrad;

// A search that reaches this count on its line counter ends without examining the line.
constexpr int raknargrans = 350;
// The free-text search of EkmarkGrossisten reads no further into its file.
constexpr int ekmark_fritext_rader = 15000;

// The bytes of a character in a description as it stands in a source's file: the Swedish letters (and
// é) in the IBM PC code page the sources write, every other character as Windows-1252.
std::optional<QByteArray> filbytes(QChar c)
{
    // Each listed byte is returned only when the code page decodes it to this very character, and
    // the first such byte wins.
    for (const unsigned char dos : {0x99, 0x8E, 0x8F, 0x86, 0x84, 0x94, 0x82}) {
        if (platform::avkoda_437(char(dos)) == c) {
            return QByteArray(1, char(dos));
        }
    }
    // Any other character goes through som_bytes. If that gives nullopt, soktext fails for the
    // whole search text.
    return som_bytes(QString(c));
}

// The search text in capitals, as bytes to look for in a description as it stands in the file.
std::optional<QByteArray> soktext(const QString& fritext)
{
    QByteArray bytes;
    for (const QChar c : fritext) {
        // A capital that no file byte reads as would make the text match nothing; such letters keep
        // their own form.
        auto b = filbytes(c.toUpper());
        if (!b) {
            b = filbytes(c);
        }
        // A character with neither form in the files' bytes leaves no text at all. innehaller then
        // matches no line, so a free-text search containing it finds nothing in any source.
        if (!b) {
            return std::nullopt;
        }
        bytes += *b;
    }
    return bytes;
}

// A missing text matches no line. That covers an empty description box as well as one that could
// not be encoded. Otherwise this is a case-sensitive byte search for the capitalised text.
bool innehaller(QByteArrayView beskrivning, const std::optional<QByteArray>& text)
{
    return text && beskrivning.contains(*text);
}

bool borjar_med(QByteArrayView rad, const std::optional<QByteArray>& nyckel)
{
    return nyckel && rad.size() >= nyckel->size() && rad.first(nyckel->size()) == *nyckel;
}

// A record of rorpris.idx as the search uses it, its numbers read once.
struct Rorblock {
    double forsta = 0;
    double sista = 0;
    double start = 0;
    std::optional<QString> filnamn;
};

// Each record's first and last RSK are reduced to prefix values once. rprislistan can then compare
// plain numbers for every block, and it keeps the result in its static Tolkningsminne.
std::vector<Rorblock> las_rorblock(QByteArrayView bytes)
{
    std::vector<Rorblock> block;
    for (const Rorpost& post : las_rorpris_idx(bytes)) {
        block.push_back({prefix_varde(post.forsta_rsk), prefix_varde(post.sista_rsk), post.startposition(),
                         post.filnamn()});
    }
    return block;
}

using Plats = Mappfiler::Plats;

class Sokning
{
public:
    // m_k7 is true only for a key of exactly seven characters, the only length on which the exact
    // searches of Ekmark, Dahl and the R-Prislistan act. m_nyckel finds the start in the index
    // files. An empty description box leaves m_text empty rather than holding an empty byte
    // string, which would match every line.
    Sokning(const QString& datamapp, const Sokfraga& fraga)
        : m_mapp(datamapp), m_filer(datamapp), m_fraga(fraga), m_k7(fraga.rsk.size() == 7),
          m_nyckel(common::prefix_varde(fraga.rsk.left(7))), m_rsk(som_bytes(fraga.rsk)),
          m_text(fraga.fritext.isEmpty() ? std::nullopt : soktext(fraga.fritext))
    {
    }

    Uppslag kor();

private:
    // A random-access file that the search opens is created empty when it is missing.
    Plats oppnad(const QString& namn)
    {
        // The new file is recorded as written before plats is asked again. That is why the lookup
        // is repeated here rather than the first result being reused.
        if (!m_filer.plats(namn).finns()) {
            skapa_tom_om_saknas(m_filer.sokvag(namn));
            m_filer.skriven(namn);
        }
        return m_filer.plats(namn);
    }
    Indexpunkter index(const QString& namn, int positionskolumn)
    {
        // A missing index file yields one shared empty point list, so sokstart is always given a
        // list.
        static const Indexpunkter inga = std::make_shared<const std::vector<Indexpunkt>>();
        const Plats p = m_filer.plats(namn);
        return p.finns() ? las_indexfil(p.sokvag, *p.tillstand, index_rsk, positionskolumn) : inga;
    }
    void traff(Materialrad rad, bool exakt) { m_uppslag.traffar.push_back({std::move(rad), exakt}); }
    Kallstatus& status(Kalla k) { return m_uppslag.kallor[static_cast<int>(k)]; }
    bool ikryssad(Kalla k) const { return m_fraga.kallor[static_cast<int>(k)]; }
    // Sets the box's caption to its text and the file's date and time; a missing file leaves it.
    void satt_rubrik(Kalla k, const QString& text, const Plats& fil);

    bool egna_artiklar();
    bool ekmark();
    bool eget_nummer(const QString& ekmark2);
    void dahl();
    void dahl_traff(QByteArrayView rad, bool exakt);
    void rprislistan();
    bool ahlsell_forsta();
    bool ahlsell_andra();
    bool gg(bool med_raknare);

    const QString m_mapp;
    Mappfiler m_filer;
    const Sokfraga& m_fraga;
    const bool m_k7;
    const double m_nyckel;
    const std::optional<QByteArray> m_rsk;
    const std::optional<QByteArray> m_text;
    Filnamnspost m_filnamn;
    std::shared_ptr<const Dahlavtal> m_avtal;
    Uppslag m_uppslag;
};

void Sokning::satt_rubrik(Kalla k, const QString& text, const Plats& fil)
{
    if (fil.tillstand) {
        status(k).rubrik = text + fildatum_text(*fil.tillstand);
    }
}

Uppslag Sokning::kor()
{
    // This must come first, because ekmark takes its price file from field 1 of this entry and
    // dahl_traff takes the agreement file from it.
    m_filnamn = forbered_filnamn_cfg(m_mapp, m_filer);

    // An own article whose number matches ends the lookup with that single hit. A key that does
    // not start with 0 never looks in egnaart.dat.
    if (m_fraga.rsk.startsWith(QLatin1Char('0')) && egna_artiklar()) {
        return std::move(m_uppslag);
    }
    if (ikryssad(Kalla::Ekmark) && ekmark()) {
        return std::move(m_uppslag); // an own-number search ends the lookup, hit or not
    }
    // Dahl is skipped whenever the own-number box holds anything.
    if (ikryssad(Kalla::Dahl) && m_fraga.eget_nr.isEmpty()) {
        dahl();
    }
    if (ikryssad(Kalla::RPrislistan)) {
        rprislistan();
    }
    // The second Ahlsell pass, and GG Carat without its line limit, run only when neither first
    // pass added a hit. For example, an RSK found in ahlsell2.txt within the limit means
    // ahlsell2.idx is never read.
    bool ahlsell_eller_gg = false;
    if (ikryssad(Kalla::Ahlsell)) {
        ahlsell_eller_gg |= ahlsell_forsta();
    }
    if (ikryssad(Kalla::GGCarat)) {
        ahlsell_eller_gg |= gg(true);
    }
    if (ikryssad(Kalla::Ahlsell) && !ahlsell_eller_gg) {
        ahlsell_andra();
        if (ikryssad(Kalla::GGCarat)) {
            gg(false);
        }
    }
    return std::move(m_uppslag);
}

bool Sokning::egna_artiklar()
{
    // A file that cannot be read returns false, so the wholesalers' lists are still searched.
    const Plats fil = oppnad(QStringLiteral("egnaart.dat"));
    const auto bytes = fil.finns() ? las_upplost(fil.sokvag) : std::nullopt;
    if (!bytes) {
        return false;
    }
    const QString nyckel = m_fraga.rsk.left(7);
    for (const EgenArtikel& artikel : las_egnaart(*bytes)) {
        // Only the first article whose number begins with the same seven characters is taken: key
        // 0123456789 matches article 0123456. The hit is never exact, so it is always appended.
        if (las_text(artikel.nummer).left(7) == nyckel) {
            traff(egen_artikel_rad(artikel, m_fraga.antal), false);
            return true;
        }
    }
    return false;
}

// True when the lookup ends here (an own-number search).
bool Sokning::ekmark()
{
    // Without ekmark.idx the source is passed over: its box is neither hidden nor given a caption.
    if (!m_filer.plats(QStringLiteral("ekmark.idx")).finns()) {
        return false;
    }
    const auto namn = m_filnamn.filnamn(1);
    const Plats prisfil = namn ? m_filer.plats(*namn) : Plats{};
    if (!prisfil.finns()) {
        status(Kalla::Ekmark).dold = true;
        return false;
    }
    satt_rubrik(Kalla::Ekmark, QStringLiteral("Ekmarkgrossisten     "), prisfil);

    const QString& N = m_fraga.eget_nr;
    // Only a query holding nothing but an own number goes to ekmark2.dat, and that path always
    // ends the lookup.
    if (m_fraga.rsk.isEmpty() && m_fraga.fritext.isEmpty() && !N.isEmpty()) {
        return eget_nummer(m_filer.sokvag(QStringLiteral("ekmark2.dat")));
    }

    // A free-text search starts at the top of the file. Otherwise the index, looked up by the RSK
    // key, gives the starting offset.
    const qint64 start = m_fraga.fritext.isEmpty()
                             ? sokstart(*index(QStringLiteral("ekmark.idx"), index_positionskolumn), m_nyckel)
                             : 0;
    // The own number as typed: its first character, and the digits from its third character on.
    const auto nr_bokstav = som_bytes(N.left(1));
    const auto nr_siffror = som_bytes(N.mid(2));

    Radlasare lasare(prisfil.sokvag, start, Radlasare::Vag::upplost);
    int raknare = 1;
    // A scan of at most 15000 lines: an own-number hit or an exact RSK hit ends it, while
    // free-text hits are all collected.
    for (int i = 0; i < ekmark_fritext_rader; ++i) {
        const auto rad = lasare.nasta();
        if (!rad) {
            break;
        }
        if (!N.isEmpty() && nr_bokstav && nr_siffror && falt(*rad, ekmark::bokstav) == *nr_bokstav) {
            const QByteArrayView siffror = falt(*rad, ekmark::siffror);
            // The field's last bytes are compared with the typed digits. For A-123, a line with
            // letter A and digits ending in 123 matches. A field shorter than the typed digits
            // never matches, because the compared views differ in size.
            if (siffror.last(std::min(siffror.size(), nr_siffror->size())) == *nr_siffror) {
                traff(ekmark_materialrad(*rad, m_fraga.antal), false);
                break;
            }
        }
        if (m_k7) {
            // The counter starts at 1 and is raised before the test, so it reaches 350 on the
            // 349th line. That means 348 lines are examined for an exact key.
            if (++raknare == raknargrans) {
                break;
            }
            if (m_rsk && falt(*rad, ekmark::rsk) == *m_rsk) {
                traff(ekmark_materialrad(*rad, m_fraga.antal), true);
                break;
            }
        }
        // This also runs for a seven-character key, so one line can be checked both ways.
        if (innehaller(falt(*rad, ekmark::beskrivning), m_text)) {
            traff(ekmark_materialrad(*rad, m_fraga.antal), false);
        }
    }
    return false;
}

bool Sokning::eget_nummer(const QString& ekmark2)
{
    const QString& N = m_fraga.eget_nr;
    // The key is the capitalised first character followed by the characters from the third on,
    // padded to four with zeros: a-12 gives A0012.
    const QString text = N.left(1).toUpper() + N.mid(2).rightJustified(4, QLatin1Char('0'));
    const auto nyckel = som_bytes(text);
    // A key the file's bytes cannot hold still ends the lookup, with no hit.
    if (!nyckel) {
        return true;
    }

    std::optional<double> position;
    const Plats indexfil = m_filer.plats(QStringLiteral("ekmarkl.idx"));
    if (const auto index = indexfil.finns() ? las_upplost(indexfil.sokvag) : std::nullopt) {
        Radlasare lasare{*index};
        while (auto rad = lasare.nasta()) {
            // Every index line starting with the key's letter overwrites the position, so the last
            // such line gives the start. With no such line, the scan starts at the top of
            // ekmark2.dat.
            if (!rad->isEmpty() && rad->at(0) == nyckel->at(0)) {
                position = prefix_varde(falt_fran(*rad, 3));
            }
        }
    }
    Radlasare lasare(ekmark2, position ? offset_for(*position) : 0, Radlasare::Vag::upplost);
    while (auto rad = lasare.nasta()) {
        if (falt(*rad, ekmark::eget_nr) == *nyckel) {
            // The box is emptied only on a hit. No line limit applies to this scan.
            m_uppslag.tom_eget_nr = true;
            traff(ekmark_materialrad(*rad, m_fraga.antal), false);
            break;
        }
    }
    return true;
}

void Sokning::dahl()
{
    const Plats prisfil = m_filer.plats(QStringLiteral("Dahlpris.txt"));
    if (!prisfil.finns()) {
        status(Kalla::Dahl).dold = true;
        return;
    }
    satt_rubrik(Kalla::Dahl, QStringLiteral("Dahl                "), prisfil);

    // Free text is searched only when the RSK box is empty. A key whose length is not seven, with
    // no text, returns before the file is read.
    const bool fritext = m_fraga.rsk.isEmpty() && m_text;
    if (!m_k7 && !fritext) {
        return; // no line can be a hit
    }
    const qint64 start = sokstart(*index(QStringLiteral("pdsvfp6.idx"), dahlindex_positionskolumn), m_nyckel);
    Radlasare lasare(prisfil.sokvag, start, Radlasare::Vag::upplost);
    int raknare = 1;
    while (auto rad = lasare.nasta()) {
        // An exact key has the same 348-line limit as in ekmark. A free-text search has no limit
        // and reads to the end of the file.
        if (m_k7) {
            if (++raknare == raknargrans) {
                break;
            }
            if (m_rsk && falt(*rad, dahl::rsk) == *m_rsk) {
                dahl_traff(*rad, true);
                break;
            }
        } else if (innehaller(falt(*rad, dahl::beskrivning), m_text)) {
            dahl_traff(*rad, false);
        }
    }
}

void Sokning::dahl_traff(QByteArrayView rad, bool exakt)
{
    // The agreement is fetched at the search's first Dahl hit and kept for its later hits. A
    // missing or unnamed agreement file gives a default-built Dahlavtal instead.
    if (!m_avtal) {
        static Tolkningsminne<Dahlavtal> avtal;
        if (const auto namn = m_filnamn.avtalsfil()) {
            if (const Plats fil = m_filer.plats(*namn); fil.finns()) {
                m_avtal = avtal.hamta(fil.sokvag, *fil.tillstand, &Dahlavtal::las);
            }
        }
        if (!m_avtal) {
            m_avtal = std::make_shared<const Dahlavtal>();
        }
    }
    // The discount is looked up by the line's discount group. Only an exact hit also carries the
    // undiscounted price in inpris.
    const common::Belopp pris = dahl_pris(rad);
    const common::Belopp rabatterat = rabatterat_pris(pris, m_avtal->rabatt(falt(rad, dahl::rabattgrupp)));
    Materialrad m = dahl_materialrad(rad, m_fraga.antal, exakt);
    if (exakt) {
        // rabatt.cfg is read through, but the general discount applied is 0 %.
        skapa_rabatt_cfg(m_mapp, m_filer);
        las_rabatt_cfg(m_filer);
        m.inpris = taltext(pris);
    }
    m.inpris_rab = taltext(rabatterat);
    traff(std::move(m), exakt);
}

void Sokning::rprislistan()
{
    static Tolkningsminne<std::vector<Rorblock>> rorindex;
    const Plats indexfil = oppnad(QStringLiteral("rorpris.idx"));
    // This uses the prefix value of the whole RSK box, not of its first seven characters as
    // m_nyckel does.
    const double k = common::prefix_varde(m_fraga.rsk);
    const Rorblock* tackande = nullptr;
    const auto block =
        indexfil.finns() ? rorindex.hamta(indexfil.sokvag, *indexfil.tillstand, &las_rorblock) : nullptr;
    if (block) {
        for (const Rorblock& b : *block) {
            // A block covers the key when the key equals either end or lies strictly between them.
            // When several blocks cover it, the last in the index wins: for key 200, blocks
            // 100–200 and 200–300 give the second.
            if (b.forsta == k || b.sista == k || (b.forsta < k && b.sista > k)) {
                tackande = &b;
            }
        }
    }
    Plats prisfil;
    if (tackande) {
        prisfil = tackande->filnamn ? m_filer.plats(*tackande->filnamn) : Plats{};
        // A covering block whose file is missing or unnamed hides the box and returns before any
        // caption is set.
        if (!prisfil.finns()) {
            status(Kalla::RPrislistan).dold = true;
            return;
        }
    }
    // The caption always shows the date of ror01.dat, whichever file the block names.
    satt_rubrik(Kalla::RPrislistan, QStringLiteral("VVS Installatörerna "),
                m_filer.plats(QStringLiteral("ror01.dat")));
    if (!tackande || !m_k7) {
        return; // a key of another length finds nothing in the file
    }

    // Reading starts 127 positions before the block's start. A block start of 100 gives -27 and so
    // offset 0, while 500 gives offset_for(373).
    const double start = tackande->start - 127;
    Radlasare lasare(prisfil.sokvag, start < 1 ? 0 : offset_for(start), Radlasare::Vag::upplost);
    int raknare = 1;
    while (auto rad = lasare.nasta()) {
        // The same 348-line limit applies here as in ekmark.
        if (++raknare == raknargrans) {
            break;
        }
        if (m_rsk && falt(*rad, rpris::rsk) == *m_rsk) {
            traff(rpris_materialrad(*rad, m_fraga.antal), true);
            break;
        }
    }
}

bool Sokning::ahlsell_forsta()
{
    const Plats prisfil = m_filer.plats(QStringLiteral("ahlsell2.txt"));
    if (!prisfil.finns()) {
        status(Kalla::Ahlsell).dold = true;
        return false;
    }
    satt_rubrik(Kalla::Ahlsell, QStringLiteral("Ahlsell             "), prisfil);
    const qint64 start = sokstart(*index(QStringLiteral("ahlsell.idx"), index_positionskolumn), m_nyckel);

    const size_t fore = m_uppslag.traffar.size();
    Radlasare lasare(prisfil.sokvag, start, Radlasare::Vag::upplost);
    // Here the counter starts at 0, so 349 lines are examined before the 350th ends the loop.
    int raknare = 0;
    while (++raknare != raknargrans) {
        const auto rad = lasare.nasta();
        if (!rad) {
            break;
        }
        if (!m_fraga.rsk.isEmpty()) {
            if (borjar_med(*rad, m_rsk)) {
                // An exact hit passes the key's own length, while free-text hits pass 7.
                traff(ahlsell_materialrad(*rad, m_fraga.antal, m_fraga.rsk.size()), true);
                break;
            }
        }
        if (innehaller(falt(*rad, ahlsell::beskrivning), m_text)) {
            traff(ahlsell_materialrad(*rad, m_fraga.antal, 7), false);
        }
    }
    // True when this pass added any hit, exact or free-text, which is what kor uses to decide on
    // the second pass.
    return m_uppslag.traffar.size() > fore;
}

bool Sokning::ahlsell_andra()
{
    const size_t fore = m_uppslag.traffar.size();
    // ahlsell2.idx is read from its first line to its end with no line limit. kor ignores the
    // return value.
    Radlasare lasare(m_filer.sokvag(QStringLiteral("ahlsell2.idx")), 0, Radlasare::Vag::upplost);
    while (auto rad = lasare.nasta()) {
        if (!m_fraga.rsk.isEmpty() && borjar_med(*rad, m_rsk)) {
            traff(ahlsell_materialrad(*rad, m_fraga.antal, m_fraga.rsk.size()), true);
            break;
        }
        if (innehaller(falt(*rad, ahlsell::beskrivning), m_text)) {
            traff(ahlsell_materialrad(*rad, m_fraga.antal, 7), false);
        }
    }
    return m_uppslag.traffar.size() > fore;
}

bool Sokning::gg(bool med_raknare)
{
    const Plats prisfil = m_filer.plats(QStringLiteral("ggpris.txt"));
    if (!prisfil.finns()) {
        status(Kalla::GGCarat).dold = true;
        return false;
    }
    satt_rubrik(Kalla::GGCarat, QStringLiteral("GG Carat          "), prisfil);
    const qint64 start = sokstart(*index(QStringLiteral("gg.idx"), index_positionskolumn), m_nyckel);

    const size_t fore = m_uppslag.traffar.size();
    Radlasare lasare(prisfil.sokvag, start, Radlasare::Vag::upplost);
    int raknare = 0;
    // With med_raknare the limit equals ahlsell_forsta's 349 lines. Without it, the file is read
    // from the index start to its end.
    while (!med_raknare || ++raknare != raknargrans) {
        const auto rad = lasare.nasta();
        if (!rad) {
            break;
        }
        if (!m_fraga.rsk.isEmpty() && borjar_med(*rad, m_rsk)) {
            traff(gg_materialrad(*rad, m_fraga.antal, m_fraga.rsk.size()), true);
            break;
        }
        if (innehaller(falt(*rad, gg::beskrivning), m_text)) {
            traff(gg_materialrad(*rad, m_fraga.antal, 7), false);
        }
    }
    return m_uppslag.traffar.size() > fore;
}

} // namespace

Uppslag sok_priser(const QString& datamapp, const Sokfraga& fraga)
{
    if (datamapp.isEmpty()) {
        // Without a data folder every name would resolve from the root of the file system.
        qCWarning(lcPricelists) << "Price lookup without a data folder";
        // An empty Uppslag has no hits and no box hidden or given a new caption.
        return {};
    }
    // The Sokning lives only for this call, and kor moves its Uppslag out to the caller.
    return Sokning(datamapp, fraga).kor();
}

bool samma_artikel(const Materialrad& rad, const Materialrad& traff)
{
    // Both tests must hold. A line described ROR 15 MM matches a hit described ROR 15 when their
    // fartnr values give the same prefix value.
    return common::prefix_varde(rad.fartnr) == common::prefix_varde(traff.fartnr) &&
           rad.fbeskr.startsWith(traff.fbeskr);
}

std::optional<int> samma_artikel(const std::vector<Materialrad>& rader, const Materialrad& traff)
{
    // The lines are scanned in order, so the first match wins even when later lines match too.
    for (size_t i = 0; i < rader.size(); ++i) {
        if (samma_artikel(rader[i], traff)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<QString> summera_antal(const QString& fantal, const QString& antal)
{
    // Both quantities are read in full before being added. The sum is written back in the
    // program's number form.
    const auto fore = common::fullt_varde(fantal);
    const auto till = common::fullt_varde(antal);
    if (!fore || !till) {
        return std::nullopt;
    }
    return common::tal_text(*fore + *till);
}

} // namespace pricelists
