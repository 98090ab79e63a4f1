#include "pricelists/prisuppslag.h"

#include "pricelists/kallfiler.h"
#include "pricelists/prisfil.h"

#include "common/tal.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QHash>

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

// The search text in capitals, as bytes to look for in a description as it stands in the file.
std::optional<QByteArray> soktext(const QString& fritext)
{
    QString versaler = fritext;
    for (QChar& c : versaler) {
        const QChar stor = c.toUpper();
        // A capital that no file byte reads as would make the text match nothing; such letters keep
        // their own form.
        if (som_bytes(QString(stor))) {
            c = stor;
        }
    }
    return som_bytes(versaler);
}

bool innehaller(QByteArrayView beskrivning, const std::optional<QByteArray>& text)
{
    return text && beskrivning.contains(*text);
}

bool borjar_med(QByteArrayView rad, const std::optional<QByteArray>& nyckel)
{
    return nyckel && rad.size() >= nyckel->size() && rad.first(nyckel->size()) == *nyckel;
}

class Sokning
{
public:
    Sokning(const QString& datamapp, const Sokfraga& fraga)
        : m_mapp(datamapp), m_fraga(fraga), m_k7(fraga.rsk.size() == 7),
          m_nyckel(common::prefix_varde(fraga.rsk.left(7))), m_rsk(som_bytes(fraga.rsk)),
          m_text(fraga.fritext.isEmpty() ? std::nullopt : soktext(fraga.fritext))
    {
    }

    Uppslag kor();

private:
    // Each name is resolved once per lookup.
    QString fil(const QString& namn)
    {
        auto it = m_vagar.find(namn);
        if (it == m_vagar.end())
            it = m_vagar.insert(namn, platform::sokvag(m_mapp, namn));
        return *it;
    }
    void traff(Materialrad rad, bool exakt) { m_uppslag.traffar.push_back({std::move(rad), exakt}); }
    Kallstatus& status(Kalla k) { return m_uppslag.kallor[static_cast<int>(k)]; }
    bool ikryssad(Kalla k) const { return m_fraga.kallor[static_cast<int>(k)]; }
    // Sets the box's caption to its text and the file's date and time; a file without a date leaves it.
    void satt_rubrik(Kalla k, const QString& text, const QString& sokvag);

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
    const Sokfraga& m_fraga;
    const bool m_k7;
    const double m_nyckel;
    const std::optional<QByteArray> m_rsk;
    const std::optional<QByteArray> m_text;
    Filnamnspost m_filnamn;
    std::optional<Dahlavtal> m_avtal;
    Uppslag m_uppslag;
    QHash<QString, QString> m_vagar;
};

void Sokning::satt_rubrik(Kalla k, const QString& text, const QString& sokvag)
{
    if (const auto datum = fildatum_text(sokvag)) {
        status(k).rubrik = text + *datum;
    }
}

Uppslag Sokning::kor()
{
    m_filnamn = forbered_filnamn_cfg(m_mapp);

    if (m_fraga.rsk.startsWith(QLatin1Char('0')) && egna_artiklar()) {
        return std::move(m_uppslag);
    }
    if (ikryssad(Kalla::Ekmark) && ekmark()) {
        return std::move(m_uppslag); // an own-number search ends the lookup, hit or not
    }
    if (ikryssad(Kalla::Dahl) && m_fraga.eget_nr.isEmpty()) {
        dahl();
    }
    if (ikryssad(Kalla::RPrislistan)) {
        rprislistan();
    }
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
    const QString sokvag = fil(QStringLiteral("egnaart.dat"));
    skapa_tom_om_saknas(sokvag);
    const auto bytes = las_hela(sokvag);
    if (!bytes) {
        return false;
    }
    const QString nyckel = m_fraga.rsk.left(7);
    for (const EgenArtikel& artikel : las_egnaart(*bytes)) {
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
    if (!platform::fil_finns(fil(QStringLiteral("ekmark.idx")))) {
        return false;
    }
    const auto namn = m_filnamn.filnamn(1);
    const QString prisfil = namn ? fil(*namn) : QString();
    if (!namn || !platform::fil_finns(prisfil)) {
        status(Kalla::Ekmark).dold = true;
        return false;
    }
    satt_rubrik(Kalla::Ekmark, QStringLiteral("Ekmarkgrossisten     "), prisfil);

    const QString& N = m_fraga.eget_nr;
    if (m_fraga.rsk.isEmpty() && m_fraga.fritext.isEmpty() && !N.isEmpty()) {
        return eget_nummer(fil(QStringLiteral("ekmark2.dat")));
    }

    const qint64 start =
        m_fraga.fritext.isEmpty()
            ? sokstart(las_indexfil(fil(QStringLiteral("ekmark.idx")), index_rsk, index_positionskolumn),
                       m_nyckel)
            : 0;
    // The own number as typed: its first character, and the digits from its third character on.
    const auto nr_bokstav = som_bytes(N.left(1));
    const auto nr_siffror = som_bytes(N.mid(2));

    Radlasare lasare(prisfil, start);
    int raknare = 1;
    for (int i = 0; i < ekmark_fritext_rader; ++i) {
        const auto rad = lasare.nasta();
        if (!rad) {
            break;
        }
        if (!N.isEmpty() && nr_bokstav && nr_siffror && falt(*rad, ekmark::bokstav) == *nr_bokstav) {
            const QByteArrayView siffror = falt(*rad, ekmark::siffror);
            if (siffror.last(std::min(siffror.size(), nr_siffror->size())) == *nr_siffror) {
                traff(ekmark_materialrad(*rad, m_fraga.antal), false);
                break;
            }
        }
        if (m_k7) {
            if (++raknare == raknargrans) {
                break;
            }
            if (m_rsk && falt(*rad, ekmark::rsk) == *m_rsk) {
                traff(ekmark_materialrad(*rad, m_fraga.antal), true);
                break;
            }
        }
        if (innehaller(falt(*rad, ekmark::beskrivning), m_text)) {
            traff(ekmark_materialrad(*rad, m_fraga.antal), false);
        }
    }
    return false;
}

bool Sokning::eget_nummer(const QString& ekmark2)
{
    const QString& N = m_fraga.eget_nr;
    const QString text = N.left(1).toUpper() + N.mid(2).rightJustified(4, QLatin1Char('0'));
    const auto nyckel = som_bytes(text);
    if (!nyckel) {
        return true;
    }

    std::optional<double> position;
    if (const auto index = las_hela(fil(QStringLiteral("ekmarkl.idx")))) {
        Radlasare lasare{*index};
        while (auto rad = lasare.nasta()) {
            if (!rad->isEmpty() && rad->at(0) == nyckel->at(0)) {
                position = prefix_varde(falt_fran(*rad, 3));
            }
        }
    }
    Radlasare lasare(ekmark2, position ? offset_for(*position) : 0);
    while (auto rad = lasare.nasta()) {
        if (falt(*rad, ekmark::eget_nr) == *nyckel) {
            m_uppslag.tom_eget_nr = true;
            traff(ekmark_materialrad(*rad, m_fraga.antal), false);
            break;
        }
    }
    return true;
}

void Sokning::dahl()
{
    const QString prisfil = fil(QStringLiteral("Dahlpris.txt"));
    if (!platform::fil_finns(prisfil)) {
        status(Kalla::Dahl).dold = true;
        return;
    }
    satt_rubrik(Kalla::Dahl, QStringLiteral("Dahl                "), prisfil);

    const bool fritext = m_fraga.rsk.isEmpty() && m_text;
    if (!m_k7 && !fritext) {
        return; // no line can be a hit
    }
    const qint64 start = sokstart(
        las_indexfil(fil(QStringLiteral("pdsvfp6.idx")), index_rsk, dahlindex_positionskolumn), m_nyckel);
    Radlasare lasare(prisfil, start);
    int raknare = 1;
    while (auto rad = lasare.nasta()) {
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
    if (!m_avtal) {
        m_avtal.emplace();
        if (const auto namn = m_filnamn.avtalsfil()) {
            if (const auto bytes = las_hela(fil(*namn))) {
                m_avtal = Dahlavtal::las(*bytes);
            }
        }
    }
    const common::Belopp pris = dahl_pris(rad);
    const common::Belopp rabatterat = rabatterat_pris(pris, m_avtal->rabatt(falt(rad, dahl::rabattgrupp)));
    Materialrad m = dahl_materialrad(rad, m_fraga.antal, exakt);
    if (exakt) {
        // rabatt.cfg is read through, but the general discount applied is 0 %.
        skapa_rabatt_cfg(m_mapp);
        las_rabatt_cfg(m_mapp);
        m.inpris = taltext(pris);
    }
    m.inpris_rab = taltext(rabatterat);
    traff(std::move(m), exakt);
}

void Sokning::rprislistan()
{
    const QString indexfil = fil(QStringLiteral("rorpris.idx"));
    skapa_tom_om_saknas(indexfil);
    const double k = common::prefix_varde(m_fraga.rsk);
    std::optional<Rorpost> tackande;
    if (const auto bytes = las_hela(indexfil)) {
        for (const Rorpost& post : las_rorpris_idx(*bytes)) {
            const double forsta = prefix_varde(post.forsta_rsk);
            const double sista = prefix_varde(post.sista_rsk);
            if (forsta == k || sista == k || (forsta < k && sista > k)) {
                tackande = post;
            }
        }
    }
    QString prisfil;
    if (tackande) {
        const auto namn = tackande->filnamn();
        prisfil = namn ? fil(*namn) : QString();
        if (!namn || !platform::fil_finns(prisfil)) {
            status(Kalla::RPrislistan).dold = true;
            return;
        }
    }
    satt_rubrik(Kalla::RPrislistan, QStringLiteral("VVS Installatörerna "), fil(QStringLiteral("ror01.dat")));
    if (!tackande || !m_k7) {
        return; // a key of another length finds nothing in the file
    }

    const double start = tackande->startposition() - 127;
    Radlasare lasare(prisfil, start < 1 ? 0 : offset_for(start));
    int raknare = 1;
    while (auto rad = lasare.nasta()) {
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
    const QString prisfil = fil(QStringLiteral("ahlsell2.txt"));
    if (!platform::fil_finns(prisfil)) {
        status(Kalla::Ahlsell).dold = true;
        return false;
    }
    satt_rubrik(Kalla::Ahlsell, QStringLiteral("Ahlsell             "), prisfil);
    const qint64 start = sokstart(
        las_indexfil(fil(QStringLiteral("ahlsell.idx")), index_rsk, index_positionskolumn), m_nyckel);

    const size_t fore = m_uppslag.traffar.size();
    Radlasare lasare(prisfil, start);
    int raknare = 0;
    while (++raknare != raknargrans) {
        const auto rad = lasare.nasta();
        if (!rad) {
            break;
        }
        if (!m_fraga.rsk.isEmpty()) {
            if (borjar_med(*rad, m_rsk)) {
                traff(ahlsell_materialrad(*rad, m_fraga.antal, m_fraga.rsk.size()), true);
                break;
            }
        }
        if (innehaller(falt(*rad, ahlsell::beskrivning), m_text)) {
            traff(ahlsell_materialrad(*rad, m_fraga.antal, 7), false);
        }
    }
    return m_uppslag.traffar.size() > fore;
}

bool Sokning::ahlsell_andra()
{
    const size_t fore = m_uppslag.traffar.size();
    Radlasare lasare(fil(QStringLiteral("ahlsell2.idx")), 0);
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
    const QString prisfil = fil(QStringLiteral("ggpris.txt"));
    if (!platform::fil_finns(prisfil)) {
        status(Kalla::GGCarat).dold = true;
        return false;
    }
    satt_rubrik(Kalla::GGCarat, QStringLiteral("GG Carat          "), prisfil);
    const qint64 start =
        sokstart(las_indexfil(fil(QStringLiteral("gg.idx")), index_rsk, index_positionskolumn), m_nyckel);

    const size_t fore = m_uppslag.traffar.size();
    Radlasare lasare(prisfil, start);
    int raknare = 0;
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
        return {};
    }
    return Sokning(datamapp, fraga).kor();
}

std::optional<int> samma_artikel(const std::vector<Materialrad>& rader, const Materialrad& traff)
{
    const double rsk = common::prefix_varde(traff.fartnr);
    for (size_t i = 0; i < rader.size(); ++i) {
        if (common::prefix_varde(rader[i].fartnr) == rsk && rader[i].fbeskr.startsWith(traff.fbeskr)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<QString> summera_antal(const QString& fantal, const QString& antal)
{
    const auto fore = common::fullt_varde(fantal);
    const auto till = common::fullt_varde(antal);
    if (!fore || !till) {
        return std::nullopt;
    }
    return common::tal_text(*fore + *till);
}

} // namespace pricelists
