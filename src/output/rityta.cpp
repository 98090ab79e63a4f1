/*
 * Implements the device-independent part of Rityta: scale conversion, the current position, and
 * the font and colour state. Positions are converted to twips and passed to the back-end's rita_*
 * methods only when borja_utdata agrees, and the current position moves either way. Scale factors
 * depend on the back-end's yta_twips and dpi values, so user scales follow the drawable area. The
 * free functions format numbers for printing and resolve font names to installed families, caching
 * each answer.
 */
#include "output/rityta.h"

#include "platform/logg.h"

#include <QFontDatabase>
#include <QHash>
#include <QRectF>

#include <cmath>

namespace output
{

namespace
{

// 1440 twips make an inch; at 25.4 mm per inch a millimetre is about 56.69 twips.
constexpr double twips_per_tum = 1440.0;
constexpr double twips_per_mm = 1440.0 / 25.4;

// The Windows fonts the program and its settings name, and where they live on this machine. Liberation
// has the metrics of the three core fonts, so printed layouts keep their widths.
void installera_ersattningar()
{
    // The function-local static runs the lambda once per process, so the substitutions are
    // inserted once however often typsnittsfamilj is called.
    static const bool klart = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial"});
        QFont::insertSubstitutions("Arial", {"Liberation Sans"});
        QFont::insertSubstitutions("Times New Roman", {"Liberation Serif"});
        QFont::insertSubstitutions("Courier New", {"Liberation Mono"});
        return true;
    }();
    (void)klart;
}

bool familj_finns(const QString& namn)
{
    if (QFontDatabase::hasFamily(namn))
        return true;
    // A name counts as present when one of its substitutes is installed, e.g. "Arial" on a machine
    // that has only Liberation Sans.
    for (const QString& ersattning : QFont::substitutes(namn)) {
        if (QFontDatabase::hasFamily(ersattning))
            return true;
    }
    return false;
}

QString standardfamilj()
{
    // Computed once: the first of the two families present, or else the system's general font
    // family.
    static const QString familj = [] {
        for (const char* namn : {"Liberation Sans", "Arial"}) {
            if (familj_finns(QString::fromLatin1(namn)))
                return QString::fromLatin1(namn);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return familj;
}

} // namespace

QString tal_text(double tal)
{
    // NaN and infinities print as a zero.
    if (!std::isfinite(tal))
        return QStringLiteral(" 0 ");
    // The magnitude is printed with 15 significant digits: 2.5 gives "2.5", then "2,5", and a
    // negative value gets "-" in front, giving "-2,5 ". Large values such as 1e20 give "1e+20" and
    // then "1E+20".
    QString siffror = QString::number(std::fabs(tal), 'g', 15);
    siffror.replace(QLatin1Char('.'), QLatin1Char(','));
    siffror.replace(QLatin1Char('e'), QLatin1Char('E'));
    return (tal < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + siffror + QLatin1Char(' ');
}

QString typsnittsfamilj(const QString& namn)
{
    installera_ersattningar();
    // Looked up once per name: a print run sets the same few names over and over.
    static QHash<QString, QString> kanda;
    const QString nyckel = namn.trimmed();
    auto it = kanda.constFind(nyckel);
    if (it != kanda.constEnd())
        return *it;
    QString familj = nyckel;
    // An empty name also gets the standard family.
    if (nyckel.isEmpty() || !familj_finns(nyckel)) {
        familj = standardfamilj();
        qCWarning(lcOutput) << "typsnittet" << namn << "finns inte, skriver med" << familj;
    }
    kanda.insert(nyckel, familj);
    return familj;
}

Rityta::Rityta(const QString& fontnamn, double fontstorlek) : m_fontstorlek(fontstorlek)
{
    satt_fontnamn(fontnamn);
}

Rityta::~Rityta() = default;

double Rityta::faktor_x() const
{
    switch (m_skala) {
    case Skala::Twips:
        return 1.0;
    case Skala::Pixlar:
        return twips_per_pixel_x();
    case Skala::Tum:
        return twips_per_tum;
    case Skala::Millimeter:
        return twips_per_mm;
    case Skala::Anvandare:
        break;
    }
    // For the user scale, twips per unit is the area divided by the user extent: an area 11520
    // twips wide with width 100 gives 115.2. An unset width of 0 gives 1, and a negative width
    // gives a negative factor that mirrors the axis.
    return m_anv_bredd != 0 ? yta_twips().width() / m_anv_bredd : 1.0;
}

double Rityta::faktor_y() const
{
    switch (m_skala) {
    case Skala::Twips:
        return 1.0;
    case Skala::Pixlar:
        return twips_per_pixel_y();
    case Skala::Tum:
        return twips_per_tum;
    case Skala::Millimeter:
        return twips_per_mm;
    case Skala::Anvandare:
        break;
    }
    return m_anv_hojd != 0 ? yta_twips().height() / m_anv_hojd : 1.0;
}

double Rityta::origo_x() const
{
    return m_skala == Skala::Anvandare ? m_anv_vanster : 0.0;
}

double Rityta::origo_y() const
{
    return m_skala == Skala::Anvandare ? m_anv_topp : 0.0;
}

// With left 10 and 115.2 twips per unit, x = 60 gives (60 - 10) * 115.2 = 5760 twips.
double Rityta::till_twips_x(double x) const
{
    return (x - origo_x()) * faktor_x();
}

double Rityta::till_twips_y(double y) const
{
    return (y - origo_y()) * faktor_y();
}

// The inverse of till_twips_x, so a value converted there and back returns unchanged.
double Rityta::fran_twips_x(double t) const
{
    return t / faktor_x() + origo_x();
}

double Rityta::fran_twips_y(double t) const
{
    return t / faktor_y() + origo_y();
}

void Rityta::satt_skala(Skala skala)
{
    if (skala == m_skala)
        return;
    // Origin and extent are read in the old scale before m_skala changes. From millimetres on an
    // area 11520 twips wide, the user scale gets left 0 and width about 203.2, so the factor stays
    // about 56.69.
    if (skala == Skala::Anvandare) {
        // The user scale starts as the scale in force, as the classic property did.
        m_anv_vanster = fran_twips_x(0);
        m_anv_topp = fran_twips_y(0);
        m_anv_bredd = skalbredd();
        m_anv_hojd = skalhojd();
    }
    // m_x and m_y stay in twips, so only how the position reads changes.
    m_skala = skala;
}

void Rityta::satt_skala(double x1, double y1, double x2, double y2)
{
    // A zero extent would make faktor_x or faktor_y divide the area by zero.
    if (x2 == x1 || y2 == y1) {
        qCWarning(lcOutput) << "skala utan utsträckning ignoreras:" << x1 << y1 << x2 << y2;
        return;
    }
    m_anv_vanster = x1;
    m_anv_topp = y1;
    m_anv_bredd = x2 - x1;
    m_anv_hojd = y2 - y1;
    m_skala = Skala::Anvandare;
}

void Rityta::aterstall_skala()
{
    m_skala = Skala::Twips;
}

double Rityta::skalbredd() const
{
    // The area in twips divided by twips per unit: 11520 twips in millimetres gives about 203.2.
    return yta_twips().width() / faktor_x();
}

double Rityta::skalhojd() const
{
    return yta_twips().height() / faktor_y();
}

double Rityta::twips_per_pixel_x() const
{
    // At 96 dpi a pixel is 1440 / 96 = 15 twips.
    return twips_per_tum / dpi_x();
}

double Rityta::twips_per_pixel_y() const
{
    return twips_per_tum / dpi_y();
}

double Rityta::aktuell_x() const
{
    return fran_twips_x(m_x);
}

double Rityta::aktuell_y() const
{
    return fran_twips_y(m_y);
}

void Rityta::satt_aktuell_x(double x)
{
    m_x = till_twips_x(x);
}

void Rityta::satt_aktuell_y(double y)
{
    m_y = till_twips_y(y);
}

void Rityta::satt_fontnamn(const QString& namn)
{
    m_fontnamn = namn;
    m_familj = typsnittsfamilj(namn);
}

void Rityta::satt_fontstorlek(double punkter)
{
    // The negated comparison also turns NaN away, along with zero and negative sizes.
    if (!(punkter > 0) || !std::isfinite(punkter)) {
        qCWarning(lcOutput) << "ogiltig teckenstorlek ignoreras:" << punkter;
        return;
    }
    m_fontstorlek = punkter;
}

void Rityta::satt_forgrundsfarg(const QColor& farg)
{
    // An invalid colour leaves the fore colour as it was.
    if (farg.isValid())
        m_farg = farg;
}

void Rityta::satt_ritbredd(int pixlar)
{
    if (pixlar < 1) {
        qCWarning(lcOutput) << "ogiltig ritbredd ignoreras:" << pixlar;
        return;
    }
    m_ritbredd = pixlar;
}

QFont Rityta::qt_font() const
{
    QFont font(m_familj);
    font.setPointSizeF(m_fontstorlek);
    font.setBold(m_fet);
    font.setItalic(m_kursiv);
    // Unhinted outlines measure the same on paper, in a PDF and in the metrics device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double Rityta::textbredd(const QString& text) const
{
    // The back-end measures in twips, and dividing by the factor gives the current scale.
    return textbredd_twips(qt_font(), text) / faktor_x();
}

double Rityta::texthojd() const
{
    return radhojd_twips(qt_font()) / faktor_y();
}

void Rityta::skriv(const QString& text, bool stanna_pa_raden)
{
    const QFont font = qt_font();
    const double hojd = radhojd_twips(font);
    // m_x and m_y are read only after this call, so a back-end that moves the position here with
    // satt_twips_position moves where the text is drawn.
    fore_textrad(hojd);
    if (borja_utdata())
        rita_text(QPointF(m_x, m_y), text, font, m_farg);
    if (stanna_pa_raden) {
        // A text 720 twips wide moves x by 720. Ending the line sets x to the area's left edge in
        // twips, not to the user origin, and moves y down one line.
        m_x += textbredd_twips(font, text);
    } else {
        m_x = 0;
        m_y += hojd;
    }
}

void Rityta::skriv_tal(double tal, bool stanna_pa_raden)
{
    skriv(tal_text(tal), stanna_pa_raden);
}

void Rityta::linje(double x1, double y1, double x2, double y2, const QColor& farg, Ruta ruta)
{
    // Both corners are converted before drawing, and the position ends at the second corner even
    // when borja_utdata skips the drawing.
    const QPointF fran(till_twips_x(x1), till_twips_y(y1));
    const QPointF till(till_twips_x(x2), till_twips_y(y2));
    if (borja_utdata())
        rita_linje(fran, till, farg.isValid() ? farg : m_farg, m_ritbredd, ruta);
    m_x = till.x();
    m_y = till.y();
}

void Rityta::mala_bild(const QImage& bild, double x, double y, double bredd, double hojd)
{
    if (bild.isNull()) {
        qCWarning(lcOutput) << "ingen bild att måla";
        return;
    }
    const QRectF mal(QPointF(till_twips_x(x), till_twips_y(y)),
                     QPointF(till_twips_x(x + bredd), till_twips_y(y + hojd)));
    // A rectangle with a zero, negative or NaN size is skipped without a warning; a negative bredd
    // or a user scale with x2 < x1 gives such a rectangle.
    if (!(mal.width() > 0) || !(mal.height() > 0))
        return;
    if (borja_utdata())
        rita_bild(bild, mal);
}

} // namespace output
