/*
 * Keeps a page preview in an off-screen QImage the size of the widget. The Rityta drawing calls
 * (rita_text, rita_linje, rita_bild) turn twip positions into pixels with till_pixlar, paint into
 * that image through yta(), and then ask for a repaint. paintEvent only copies the image to the
 * screen. yta() rebuilds the image whenever the widget's size changes. Text metrics come from the
 * widget's logical DPI and font metrics and are converted to twips.
 */
#include "output/forhandsruta.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace output
{

namespace
{

// A picture box starts in the dialog font of the forms.
constexpr auto standardfont = "MS Sans Serif";
constexpr double standardstorlek = 8.25;

const QColor bakgrund = Qt::white;

} // namespace

Forhandsruta::Forhandsruta(QWidget* parent)
    : QWidget(parent), Rityta(QString::fromLatin1(standardfont), standardstorlek)
{
    // paintEvent covers the whole widget with an image of exactly its size, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Forhandsruta::~Forhandsruta() = default;

QImage& Forhandsruta::yta() const
{
    // A widget of zero size still gets a 1×1 image, so a painter always has a non-null device.
    const QSize storlek = size().expandedTo(QSize(1, 1));
    if (m_bild.size() != storlek) {
        QImage ny(storlek, QImage::Format_RGB32);
        ny.fill(bakgrund);
        // An inch is 0.0254 m, so 96 dpi gives lround(3779.5) = 3780 dots per metre. A QPainter on
        // the image then sizes fonts at the screen's resolution, matching the metrics taken from
        // the widget.
        const int punkter_x = static_cast<int>(std::lround(dpi_x() / 0.0254));
        const int punkter_y = static_cast<int>(std::lround(dpi_y() / 0.0254));
        ny.setDotsPerMeterX(punkter_x);
        ny.setDotsPerMeterY(punkter_y);
        // The old drawing is copied into the new image. Shrinking crops it, and growing leaves
        // white at the right and bottom.
        if (!m_bild.isNull()) {
            QPainter p(&ny);
            p.drawImage(0, 0, m_bild);
        }
        m_bild = ny;
    }
    return m_bild;
}

void Forhandsruta::rensa()
{
    yta().fill(bakgrund);
    satt_twips_position(0, 0);
    update();
}

QImage Forhandsruta::bild() const
{
    // Returns by value, after bringing the image to the current widget size.
    return yta();
}

void Forhandsruta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, yta());
}

QSizeF Forhandsruta::yta_twips() const
{
    return QSizeF(width() * twips_per_pixel_x(), height() * twips_per_pixel_y());
}

double Forhandsruta::dpi_x() const
{
    return logicalDpiX();
}

double Forhandsruta::dpi_y() const
{
    return logicalDpiY();
}

double Forhandsruta::radhojd_twips(const QFont& font) const
{
    return QFontMetricsF(font, this).lineSpacing() * twips_per_pixel_y();
}

double Forhandsruta::textbredd_twips(const QFont& font, const QString& text) const
{
    return QFontMetricsF(font, this).horizontalAdvance(text) * twips_per_pixel_x();
}

QPointF Forhandsruta::till_pixlar(QPointF twips) const
{
    return QPointF(twips.x() / twips_per_pixel_x(), twips.y() / twips_per_pixel_y());
}

void Forhandsruta::rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg)
{
    if (text.isEmpty())
        return;
    QPainter p(&yta());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(farg);
    const QPointF topp = till_pixlar(pos);
    // drawText places the baseline, so the ascent is added to make pos the top of the text.
    p.drawText(QPointF(topp.x(), topp.y() + QFontMetricsF(font, this).ascent()), text);
    update();
}

void Forhandsruta::rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta)
{
    QPainter p(&yta());
    QPen penna(farg);
    penna.setWidth(ritbredd);
    p.setPen(penna);
    const QPointF a = till_pixlar(fran);
    const QPointF b = till_pixlar(till);
    switch (ruta) {
    case Ruta::Ingen:
        p.drawLine(a, b);
        break;
    case Ruta::Kontur:
        // normalized() lets the two corners come in any order.
        p.drawRect(QRectF(a, b).normalized());
        break;
    case Ruta::Fylld:
        // Only the filled box sets a brush. Each call uses a new painter, so an outlined box has
        // no fill.
        p.setBrush(farg);
        p.drawRect(QRectF(a, b).normalized());
        break;
    }
    update();
}

void Forhandsruta::rita_bild(const QImage& bild, const QRectF& mal)
{
    QPainter p(&yta());
    // The picture is scaled to fill the rectangle between the two converted corners.
    p.drawImage(QRectF(till_pixlar(mal.topLeft()), till_pixlar(mal.bottomRight())), bild);
    update();
}

} // namespace output
