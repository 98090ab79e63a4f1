#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace output
{

// The units a position or size is given in. The values are the classic scale-mode numbers.
enum class Skala {
    Anvandare = 0, // the user scale set by satt_skala(x1, y1, x2, y2)
    Twips = 1,     // 1/1440 inch
    Pixlar = 3,    // the device's own pixels
    Tum = 5,
    Millimeter = 6,
};

enum class Ruta { Ingen, Kontur, Fylld };

// The text of a number printed on its own: a blank for the sign (or "-"), the number with a decimal comma,
// and a blank after it. 1 gives " 1 ", -2.5 gives "-2,5 ".
QString tal_text(double tal);

// A font family that this machine has for `namn`, or the standard family when it has none. The
// substitutions for the Windows fonts the program names ("MS Sans Serif", "Arial", ...) are installed
// on first use.
QString typsnittsfamilj(const QString& namn);

// A surface that is drawn on the way the program's printer is: positions and sizes in the current scale,
// measured from the top-left corner of the drawable area, a current position that text and lines move, and
// a font and colours that the next output uses. The printer and the preview picture box are both one.
//
// Positions are kept in twips internally, so changing the scale keeps the physical position.
class Rityta
{
public:
    virtual ~Rityta();

    Skala skala() const { return m_skala; }
    // Changing the scale keeps the current position where it is on the page. Setting Anvandare keeps the
    // user scale that was set last.
    void satt_skala(Skala skala);
    // A user scale: (x1, y1) is the top-left corner of the area, (x2, y2) the bottom-right one.
    void satt_skala(double x1, double y1, double x2, double y2);
    // Back to twips with the origin in the corner.
    void aterstall_skala();

    // The drawable area in the current scale.
    double skalbredd() const;
    double skalhojd() const;
    double twips_per_pixel_x() const;
    double twips_per_pixel_y() const;

    // The current position (the classic CurrentX and CurrentY).
    double aktuell_x() const;
    double aktuell_y() const;
    void satt_aktuell_x(double x);
    void satt_aktuell_y(double y);
    void satt_position(double x, double y)
    {
        satt_aktuell_x(x);
        satt_aktuell_y(y);
    }

    // The name set is the name reported, also when this machine lacks the font and a standard one is used.
    QString fontnamn() const { return m_fontnamn; }
    void satt_fontnamn(const QString& namn);
    double fontstorlek() const { return m_fontstorlek; }
    void satt_fontstorlek(double punkter);
    bool fet() const { return m_fet; }
    void satt_fet(bool fet) { m_fet = fet; }
    bool kursiv() const { return m_kursiv; }
    void satt_kursiv(bool kursiv) { m_kursiv = kursiv; }
    QColor forgrundsfarg() const { return m_farg; }
    void satt_forgrundsfarg(const QColor& farg);
    // Pen width of lines and boxes, in device pixels.
    int ritbredd() const { return m_ritbredd; }
    void satt_ritbredd(int pixlar);

    // The font the output actually uses (the fallback when the named one is missing).
    QFont qt_font() const;

    // Prints `text` at the current position. Without `stanna_pa_raden` the line ends: x goes back to the
    // left edge and y one line of the current font lower; with it, x moves to the end of the text.
    void skriv(const QString& text, bool stanna_pa_raden = false);
    // Prints a number on its own, as tal_text() writes it.
    void skriv_tal(double tal, bool stanna_pa_raden = false);
    // A line, or with `ruta` a box outline or a filled box, between two corners. An invalid colour means the
    // fore colour. The current position moves to (x2, y2).
    void linje(double x1, double y1, double x2, double y2, const QColor& farg = QColor(),
               Ruta ruta = Ruta::Ingen);
    void linje(double x1, double y1, double x2, double y2, Ruta ruta)
    {
        linje(x1, y1, x2, y2, QColor(), ruta);
    }
    // Paints `bild` stretched into the rectangle; the current position stays.
    void mala_bild(const QImage& bild, double x, double y, double bredd, double hojd);

    // The width of `text` and the height of one line in the current font and scale.
    double textbredd(const QString& text) const;
    double texthojd() const;

protected:
    Rityta(const QString& fontnamn, double fontstorlek);

    // The drawable area in twips.
    virtual QSizeF yta_twips() const = 0;
    // The device's pixels per inch.
    virtual double dpi_x() const = 0;
    virtual double dpi_y() const = 0;
    // Font metrics in twips.
    virtual double radhojd_twips(const QFont& font) const = 0;
    virtual double textbredd_twips(const QFont& font, const QString& text) const = 0;

    // Called before every output; false skips the drawing (the position still moves).
    virtual bool borja_utdata() { return true; }
    // Called before a line of text of the given height is printed at the current position.
    virtual void fore_textrad(double /*radhojd_twips*/) {}

    // Drawing, all positions in twips from the area's top-left corner. A text's position is its top-left.
    virtual void rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg) = 0;
    virtual void rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta) = 0;
    virtual void rita_bild(const QImage& bild, const QRectF& mal) = 0;

    // For back-ends and the picture copy: conversions between the current scale and twips.
    double till_twips_x(double x) const;
    double till_twips_y(double y) const;
    double fran_twips_x(double t) const;
    double fran_twips_y(double t) const;
    double twips_x() const { return m_x; }
    double twips_y() const { return m_y; }
    void satt_twips_position(double x, double y)
    {
        m_x = x;
        m_y = y;
    }

private:
    // Twips per unit and the origin in twips, for the current scale.
    double faktor_x() const;
    double faktor_y() const;
    double origo_x() const;
    double origo_y() const;

    Skala m_skala = Skala::Twips;
    double m_anv_vanster = 0, m_anv_topp = 0, m_anv_bredd = 0, m_anv_hojd = 0; // 0 width: not set yet
    double m_x = 0, m_y = 0;

    QString m_fontnamn;
    QString m_familj;
    double m_fontstorlek;
    bool m_fet = false;
    bool m_kursiv = false;
    QColor m_farg = Qt::black;
    int m_ritbredd = 1;
};

} // namespace output
