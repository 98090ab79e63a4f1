#pragma once

#include "output/rityta.h"

#include <QImage>
#include <QWidget>

namespace output
{

// A picture box that shows a page in miniature. It is drawn on with the printer's operations; what is drawn
// is kept in its image, so it survives repaints, and stays until rensa(). Its scale runs over its whole
// client area at the screen's resolution. Place it without a layout: the drawing layer sizes it to the page.
class Forhandsruta : public QWidget, public Rityta
{
    Q_OBJECT
public:
    explicit Forhandsruta(QWidget* parent = nullptr);
    ~Forhandsruta() override;

    // Clears the picture to the background and moves the current position to the top-left corner.
    void rensa();
    // What has been drawn, at the box's size.
    QImage bild() const;

protected:
    void paintEvent(QPaintEvent* event) override;

    QSizeF yta_twips() const override;
    double dpi_x() const override;
    double dpi_y() const override;
    double radhojd_twips(const QFont& font) const override;
    double textbredd_twips(const QFont& font, const QString& text) const override;
    void rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg) override;
    void rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta) override;
    void rita_bild(const QImage& bild, const QRectF& mal) override;

private:
    // Keeps the picture at the box's size; what was drawn stays in the top-left corner.
    QImage& yta() const;
    QPointF till_pixlar(QPointF twips) const;

    mutable QImage m_bild;
};

} // namespace output
