#pragma once

#include "output/skrivare.h"

#include <QList>

namespace output
{

// A printer that prints nothing and keeps everything: every job, page and operation, with positions in the
// unit the caller used and in millimetres, and the font and text. Its font metrics are fixed so that a
// test can compute where the next line goes:
//   line height     = font size in points x 23 twips (1.15 x the size: 10 pt gives 230 twips)
//   character width = font size in points x 10 twips (half the size: 10 pt gives 100 twips a character)
class InspelandeSkrivare : public Skrivare
{
public:
    static constexpr double radhojd_per_punkt = 23.0;
    static constexpr double teckenbredd_per_punkt = 10.0;

    struct Operation {
        enum class Typ { Text, Linje, Bild, NySida };
        Typ typ = Typ::Text;
        Skala skala = Skala::Twips; // the unit in force
        // Text: its top-left corner and its bottom-right one; line: start and end; picture: its rectangle.
        QPointF pos;
        QPointF slut;
        QPointF pos_mm; // the same in millimetres from the printable area's top-left corner
        QPointF slut_mm;
        QString text;
        QString fontnamn; // the name that was set
        double fontstorlek = 0;
        bool fet = false;
        bool kursiv = false;
        QColor farg;
        int ritbredd = 1;
        Ruta ruta = Ruta::Ingen;
        QImage bild;
    };
    struct Sida {
        QList<Operation> operationer;
    };
    struct Jobb {
        QList<Sida> sidor;
        bool avslutat = false;
    };
    // One printed line: the texts that start at the same height, left to right.
    struct Rad {
        double y_mm = 0;
        QList<Operation> delar;
        // The texts of the line joined by a tab.
        QString text() const;
    };

    explicit InspelandeSkrivare(const Sidformat& format = Sidformat::a4());
    ~InspelandeSkrivare() override;

    const QList<Jobb>& jobb() const { return m_jobb; }
    // The texts of a page (empty texts left out), sorted by y and then x.
    QList<Operation> texter(int jobb, int sida) const;
    // The same grouped into lines.
    QList<Rad> rader(int jobb, int sida) const;
    // The pictures of a page.
    QList<Operation> bilder(int jobb, int sida) const;
    void rensa() { m_jobb.clear(); }

    // Makes the next jobs fail to start, as a machine without any printer.
    void satt_utan_skrivare(bool utan) { m_utan_skrivare = utan; }
    void satt_format(const Sidformat& format) { m_format = format; }

protected:
    Sidformat sidformat() const override { return m_format; }
    bool oppna_jobb() override;
    void ny_sida_i_jobb() override;
    void stang_jobb() override;

    double radhojd_twips(const QFont& font) const override;
    double textbredd_twips(const QFont& font, const QString& text) const override;
    void rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg) override;
    void rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta) override;
    void rita_bild(const QImage& bild, const QRectF& mal) override;

private:
    Operation ny_operation(Operation::Typ typ, QPointF fran, QPointF till) const;
    void lagg_till(Operation op);
    const Sida* sida(int jobb, int sida) const;

    Sidformat m_format;
    QList<Jobb> m_jobb;
    bool m_utan_skrivare = false;
};

} // namespace output
