/*
 * Builds and reads the sources' fixed-column price lines. The writers place a Prisartikel's fields
 * into one source's layout with satt_falt and satt_falt_hoger. The materialrad functions turn a
 * found line back into an order's material line through falt and las_text, so both sides depend on
 * the same column constants. The Dahl price, discount-agreement and rounding helpers work on
 * Belopp values in fixed units. Rorpost packs an R price-file block into a 96-byte record at fixed
 * offsets, and las_rorpris_idx cuts a whole index back into such records.
 */
#include "pricelists/kallfiler.h"

#include "common/tal.h"
#include "platform/kodning.h"

namespace pricelists
{

namespace
{

using common::Belopp;
using orders::Materialrad;

// The whole kronor of the amount rounded to öre; integer division truncates toward zero, so a
// negative amount keeps its sign here and nowhere else.
QByteArray kronor_text(Belopp b)
{
    return QByteArray::number(b.avrunda_ore().enheter / Belopp::enheter_per_krona);
}

// Always two unsigned digits, since the sign is carried by kronor_text: 5 öre gives "05", and
// -12,34 gives "34".
QByteArray ore_text(Belopp b)
{
    const qint64 ore = std::abs(b.avrunda_ore().enheter / Belopp::enheter_per_ore) % 100;
    return QByteArray::number(ore).rightJustified(2, '0');
}

// A price read as kronor by their prefix value, a comma and the öre characters as they stand.
QString prefixpris(QByteArrayView rad, Kolumner kronor, Kolumner ore)
{
    // The kronor pass through prefix_varde and tal_text, so their padding is not kept, while the
    // öre columns are copied as they stand.
    return common::tal_text(prefix_varde(falt(rad, kronor))) + QLatin1Char(',') + las_text(falt(rad, ore));
}

// A price read as its two columns as they stand, joined by a comma.
QString textpris(QByteArrayView kronor, QByteArrayView ore)
{
    return las_text(kronor) + QLatin1Char(',') + las_text(ore);
}

QString forsta_tecknen(QByteArrayView rad, int antal)
{
    // The count is clamped to 0 through the line's length: a negative count gives "" and one past
    // the end gives the whole line.
    return las_text(rad.first(std::min<qsizetype>(std::max(antal, 0), rad.size())));
}

QString noll_kronor()
{
    return QStringLiteral("0,00");
}

} // namespace

bool ar_rsk_rad(QByteArrayView rad)
{
    // Index 7 is column 8; a line shorter than eight bytes is never an RSK line.
    if (rad.size() < 8 || rad.at(7) != ' ') {
        return false;
    }
    // A leading zero makes the value fall below 1000000, which is why "0123456" is refused.
    const double rsk = prefix_varde(falt(rad, {1, 7}));
    return rsk >= 1000000 && rsk <= 9999999;
}

QByteArray ekmark_rad(const Prisartikel& a)
{
    // Starts empty; each field is set at its columns in turn, and the kronor are right-justified
    // with zero padding.
    QByteArray rad;
    satt_falt(rad, ekmark::rsk, a.rsk);
    satt_falt(rad, ekmark::beskrivning, a.beskrivning);
    satt_falt_hoger(rad, ekmark::kronor, kronor_text(a.pris), '0');
    satt_falt(rad, ekmark::ore, ore_text(a.pris));
    satt_falt(rad, ekmark::enhet, a.enhet);
    satt_falt(rad, ekmark::eget_nr, a.eget_nr);
    return rad;
}

QByteArray dahl_rad(const Prisartikel& a)
{
    // Column 1 is a blank, since the Dahl RSK starts in column 2.
    QByteArray rad = " ";
    satt_falt(rad, dahl::rsk, a.rsk);
    satt_falt(rad, dahl::beskrivning, a.beskrivning);
    satt_falt(rad, dahl::enhet, a.enhet);
    satt_falt(rad, dahl::rabattgrupp, a.grupp);
    // Rounded once and used for both parts, so kronor and decimals come from the same value.
    // Unlike the other writers, the kronor are padded with blanks, and the decimals are three
    // digits, the öre and a trailing "0": 12,34 gives "12", "," and "340".
    const Belopp p = a.pris.avrunda_ore();
    satt_falt_hoger(rad, dahl::kronor, kronor_text(p), ' ');
    satt_falt(rad, dahl::separator, ",");
    satt_falt(rad, dahl::decimaler, ore_text(p) + '0');
    return rad;
}

QByteArray rpris_rad(const Prisartikel& a)
{
    // Column 1 is a blank; purchase price and selling price each take zero-padded kronor and two
    // öre digits.
    QByteArray rad = " ";
    satt_falt(rad, rpris::rsk, a.rsk);
    satt_falt(rad, rpris::beskrivning, a.beskrivning);
    satt_falt_hoger(rad, rpris::inkop_kronor, kronor_text(a.pris), '0');
    satt_falt(rad, rpris::inkop_ore, ore_text(a.pris));
    satt_falt_hoger(rad, rpris::pris_kronor, kronor_text(a.utpris), '0');
    satt_falt(rad, rpris::pris_ore, ore_text(a.utpris));
    satt_falt(rad, rpris::kategori, a.grupp);
    satt_falt(rad, rpris::enhet, a.enhet);
    return rad;
}

QByteArray ahlsell_rad(const Prisartikel& a)
{
    QByteArray rad;
    satt_falt(rad, ahlsell::rsk, a.rsk);
    satt_falt_hoger(rad, ahlsell::kronor, kronor_text(a.pris), '0');
    satt_falt(rad, ahlsell::ore, ore_text(a.pris));
    satt_falt(rad, ahlsell::enhet, a.enhet);
    satt_falt(rad, ahlsell::beskrivning, a.beskrivning);
    return rad;
}

QByteArray gg_rad(const Prisartikel& a)
{
    QByteArray rad;
    satt_falt(rad, gg::rsk, a.rsk);
    satt_falt_hoger(rad, gg::kronor, kronor_text(a.pris), '0');
    satt_falt(rad, gg::ore, ore_text(a.pris));
    satt_falt(rad, gg::beskrivning, a.beskrivning);
    return rad;
}

QByteArray dahl_avtalsrad(const QByteArray& grupp, Belopp procent)
{
    QByteArray rad;
    satt_falt(rad, dahl::avtal_grupp, grupp);
    // The percent in tenths, truncated toward zero: 12,5 % gives 125, written as "12" in columns
    // 40-41, a comma in column 42 and "5" in column 43.
    const qint64 tiondelar = procent.enheter / (Belopp::enheter_per_krona / 10);
    satt_falt_hoger(rad, dahl::avtal_procent, QByteArray::number(tiondelar / 10), '0');
    satt_falt(rad, {42, 42}, ",");
    satt_falt(rad, dahl::avtal_tiondelar, QByteArray::number(std::abs(tiondelar) % 10));
    return rad;
}

QString taltext(Belopp belopp)
{
    const qint64 e = belopp.enheter;
    if (e == 0) {
        return QStringLiteral("0");
    }
    // The magnitude is taken in unsigned arithmetic, so negating the most negative qint64 cannot
    // overflow.
    const quint64 storlek = e < 0 ? quint64(0) - quint64(e) : quint64(e);
    QString text = e < 0 ? QStringLiteral("-") : QString();
    text += QString::number(storlek / Belopp::enheter_per_krona);
    // The fractional units are padded to four digits before trailing zeros are stripped; a
    // fraction that is all zeros leaves no comma.
    QString decimaler =
        QString::number(storlek % Belopp::enheter_per_krona).rightJustified(4, QLatin1Char('0'));
    while (decimaler.endsWith(QLatin1Char('0'))) {
        decimaler.chop(1);
    }
    if (!decimaler.isEmpty()) {
        text += QLatin1Char(',') + decimaler;
    }
    return text;
}

Materialrad egen_artikel_rad(const EgenArtikel& artikel, const QString& antal)
{
    Materialrad m;
    m.fartnr = las_text(artikel.nummer);
    // The description is cut to 20 characters and one blank is appended.
    m.fbeskr = las_text(artikel.beskrivning).left(20) + QLatin1Char(' ');
    // An article of one's own has no purchase price; its own price becomes the selling price.
    m.inpris = noll_kronor();
    m.kalla = QStringLiteral("R-pris");
    m.fantal = antal;
    m.typ = QStringLiteral("Stk");
    m.fpris = las_text(artikel.pris);
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    m.inpris_rab = noll_kronor();
    m.flik = QStringLiteral("?");
    return m;
}

Materialrad ekmark_materialrad(QByteArrayView rad, const QString& antal)
{
    Materialrad m;
    m.fartnr = las_text(falt(rad, ekmark::rsk));
    m.fbeskr = las_text(falt(rad, ekmark::beskrivning), dos_versaler);
    m.inpris = prefixpris(rad, ekmark::kronor, ekmark::ore);
    // The wholesaler's own number as the lines show it: A0123 gives "A- 123".
    m.kalla = las_text(falt(rad, ekmark::bokstav)) + QStringLiteral("- ") +
              common::tal_text(prefix_varde(falt(rad, ekmark::siffror)));
    m.fantal = antal;
    m.typ = las_text(falt(rad, ekmark::enhet));
    m.fpris = noll_kronor();
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    // No discount is applied, so the discounted purchase price equals the purchase price.
    m.inpris_rab = m.inpris;
    m.flik = QStringLiteral("?");
    return m;
}

Materialrad dahl_materialrad(QByteArrayView rad, const QString& antal, bool exakt)
{
    Materialrad m;
    m.fartnr = las_text(falt(rad, dahl::rsk));
    const QByteArrayView beskrivning = falt(rad, dahl::beskrivning);
    if (exakt) {
        m.fbeskr = las_text(beskrivning, dos_versaler);
    } else {
        // A free-text hit converts the first 27 of the 30 characters only.
        const qsizetype n = std::min<qsizetype>(27, beskrivning.size());
        m.fbeskr = las_text(beskrivning.first(n), dos_versaler) + las_text(beskrivning.sliced(n));
    }
    m.inpris = textpris(falt(rad, dahl::kronor), falt(rad, dahl::decimaler));
    m.kalla = QStringLiteral("Dahl");
    m.fantal = antal;
    m.typ = las_text(falt(rad, dahl::enhet));
    m.fpris = noll_kronor();
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    m.inpris_rab = m.inpris;
    // Only an exact hit takes the discount group as its tab; a free-text hit gets "?".
    m.flik = exakt ? las_text(falt(rad, dahl::rabattgrupp)) : QStringLiteral("?");
    return m;
}

Materialrad rpris_materialrad(QByteArrayView rad, const QString& antal)
{
    Materialrad m;
    m.fartnr = las_text(falt(rad, rpris::rsk));
    m.fbeskr = las_text(falt(rad, rpris::beskrivning), dos_svenska);
    m.inpris = prefixpris(rad, rpris::inkop_kronor, rpris::inkop_ore);
    m.kalla = QStringLiteral("R-Pris");
    m.fantal = antal;
    m.typ = las_text(falt(rad, rpris::enhet));
    m.fpris = prefixpris(rad, rpris::pris_kronor, rpris::pris_ore);
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    m.inpris_rab = m.inpris;
    m.flik = las_text(falt(rad, rpris::kategori));
    return m;
}

Materialrad ahlsell_materialrad(QByteArrayView rad, const QString& antal, int rsk_langd)
{
    Materialrad m;
    // The article number comes from the line's first characters, not from the RSK column, so its
    // length follows the search key.
    m.fartnr = forsta_tecknen(rad, rsk_langd);
    m.fbeskr = las_text(falt(rad, ahlsell::beskrivning), dos_versaler);
    m.inpris = textpris(falt(rad, ahlsell::kronor), falt(rad, ahlsell::ore));
    m.kalla = QStringLiteral("Ahlsell");
    m.fantal = antal;
    m.typ = las_text(falt(rad, ahlsell::enhet));
    m.fpris = noll_kronor();
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    m.inpris_rab = m.inpris;
    m.flik = QStringLiteral("?");
    return m;
}

Materialrad gg_materialrad(QByteArrayView rad, const QString& antal, int rsk_langd)
{
    Materialrad m;
    m.fartnr = forsta_tecknen(rad, rsk_langd);
    m.fbeskr = las_text(falt(rad, gg::beskrivning), dos_svenska);
    const QByteArrayView kronor = falt(rad, gg::kronor);
    // A kronor field worth zero, blank or not, is written as "00", so the price reads "00,"
    // followed by the öre.
    m.inpris = textpris(prefix_varde(kronor) == 0 ? QByteArrayView("00") : kronor, falt(rad, gg::ore));
    m.kalla = QStringLiteral("GG Carat");
    m.fantal = antal;
    // GG Carat lines carry no unit; every hit gets "STK".
    m.typ = QStringLiteral("STK");
    m.fpris = noll_kronor();
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    m.inpris_rab = m.inpris;
    m.flik = QStringLiteral("?");
    return m;
}

Belopp dahl_pris(QByteArrayView rad)
{
    const QString kronor = las_text(falt(rad, dahl::kronor));
    const QString decimaler = las_text(falt(rad, dahl::decimaler));
    // Blank columns give zero without parsing; otherwise text that fran_text cannot read also
    // falls back to zero.
    if (orders::trimma(kronor).isEmpty() && orders::trimma(decimaler).isEmpty()) {
        return {};
    }
    return Belopp::fran_text(kronor + QLatin1Char(',') + decimaler).value_or(Belopp{});
}

Dahlavtal Dahlavtal::las(QByteArrayView bytes)
{
    Dahlavtal avtal;
    Radlasare lasare{bytes.toByteArray()};
    while (auto rad = lasare.nasta()) {
        const QString procent = las_text(falt(*rad, dahl::avtal_procent)) + QLatin1Char(',') +
                                las_text(falt(*rad, dahl::avtal_tiondelar));
        // operator[] overwrites, so a later line for a group replaces an earlier one. The key is
        // the six-byte group field untrimmed, so rabatt finds a group only when given the same
        // padded bytes.
        avtal.m_rabatt[falt(*rad, dahl::avtal_grupp).toByteArray()] =
            Belopp::fran_text(procent).value_or(Belopp{});
    }
    return avtal;
}

Belopp Dahlavtal::rabatt(QByteArrayView grupp) const
{
    const auto it = m_rabatt.find(grupp.toByteArray());
    return it == m_rabatt.end() ? Belopp{} : it->second;
}

Belopp rabatterat_pris(Belopp pris, Belopp procent)
{
    const qint64 hundra = 100 * Belopp::enheter_per_krona;
    // The remaining share in units: at 25 % the factor is 75 kronor's worth of units. At 100 % it
    // would be zero, and the price is then kept whole.
    qint64 faktor = hundra - procent.enheter;
    if (faktor == 0) {
        faktor = hundra;
    }
    // The product of two qint64 values can overflow 64 bits, so it is formed in __int128.
    const __int128 produkt = static_cast<__int128>(pris.enheter) * faktor;
    const __int128 halv = hundra / 2;
    // Adding half the divisor to the magnitude rounds half away from zero: 200 kr at 25 % gives
    // 200 × 75 / 100 = 150 kr.
    const __int128 kvot = produkt >= 0 ? (produkt + halv) / hundra : -((-produkt + halv) / hundra);
    return Belopp::fran_enheter(static_cast<qint64>(kvot));
}

Rorpost Rorpost::ny(QByteArrayView forsta, QByteArrayView sista, qint64 start, const QString& sokvag)
{
    Rorpost post;
    satt_falt(post.forsta_rsk, {1, 7}, forsta);
    satt_falt(post.sista_rsk, {1, 7}, sista);
    // The start is written as decimal digits from the field's first byte.
    satt_falt(post.start, {1, 10}, QByteArray::number(start));
    const QByteArray bytes = platform::koda_1252(sokvag);
    // The path is encoded in Windows-1252 before the length is checked, so the 72-byte limit
    // counts encoded bytes.
    satt_falt(post.prisfil, {1, sokvagslangd},
              bytes.size() > sokvagslangd ? bytes.right(sokvagslangd) : bytes);
    return post;
}

QByteArray Rorpost::post() const
{
    // Starts as 96 zero bytes; a value shorter than its field leaves zeros behind, and a longer
    // one is cut at the field's length. The offsets 0, 7, 14 and 24 plus the path's 72 bytes fill
    // the record exactly.
    QByteArray bytes(postlangd, '\0');
    const struct {
        const QByteArray& varde;
        int fran;
        int langd;
    } falten[] = {{forsta_rsk, 0, 7}, {sista_rsk, 7, 7}, {start, 14, 10}, {prisfil, 24, sokvagslangd}};
    for (const auto& f : falten) {
        for (int i = 0; i < f.langd && i < f.varde.size(); ++i) {
            bytes[f.fran + i] = f.varde.at(i);
        }
    }
    return bytes;
}

std::optional<QString> Rorpost::filnamn() const
{
    // The file name is taken from the path's end; sakert_filnamn decides whether that name may be
    // used.
    const QString namn = orders::trimma(las_text(prisfil)).right(9);
    if (!sakert_filnamn(namn)) {
        return std::nullopt;
    }
    return namn;
}

std::vector<Rorpost> las_rorpris_idx(QByteArrayView bytes)
{
    std::vector<Rorpost> poster;
    // Each step takes one 96-byte record; empty input gives no records.
    for (qsizetype borjan = 0; borjan < bytes.size(); borjan += Rorpost::postlangd) {
        QByteArray post = bytes.sliced(borjan, std::min<qsizetype>(Rorpost::postlangd, bytes.size() - borjan))
                              .toByteArray();
        // A short last record is padded with zero bytes, so every field slice below is full
        // length.
        post.append(Rorpost::postlangd - post.size(), '\0');
        poster.push_back(
            Rorpost{post.mid(0, 7), post.mid(7, 7), post.mid(14, 10), post.mid(24, Rorpost::sokvagslangd)});
    }
    return poster;
}

} // namespace pricelists
