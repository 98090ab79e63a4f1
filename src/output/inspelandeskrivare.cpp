/*
 * Records printing instead of doing it. oppna_jobb adds a job with one empty page, ny_sida_i_jobb
 * records a NySida on the current page and then opens another, and stang_jobb marks the job ended.
 * Each drawing call builds an Operation with ny_operation, which captures the unit and text state
 * in force, and lagg_till appends it to the last page of the last job. The queries read back by
 * job and page index and give empty results for indexes out of range. rader groups text operations
 * into lines by their height in millimetres.
 */
#include "output/inspelandeskrivare.h"

#include <algorithm>
#include <cmath>

namespace output
{

namespace
{

// One twip is 1/1440 inch, so 1440 twips give 25.4 mm.
constexpr double mm_per_twip = 25.4 / 1440.0;
// Texts closer than this in height stand on one line (unit conversions leave a little rounding).
constexpr double samma_rad_mm = 0.05;

} // namespace

QString InspelandeSkrivare::Rad::text() const
{
    QStringList texter;
    for (const Operation& op : delar)
        texter << op.text;
    return texter.join(QLatin1Char('\t'));
}

InspelandeSkrivare::InspelandeSkrivare(const Sidformat& format) : m_format(format) {}

InspelandeSkrivare::~InspelandeSkrivare()
{
    // A job still in progress is ended before the recording goes away.
    if (jobb_pagar())
        avsluta_dokument();
}

bool InspelandeSkrivare::oppna_jobb()
{
    // After satt_utan_skrivare(true), no job is recorded.
    if (m_utan_skrivare)
        return false;
    // A job starts with one page, so lagg_till has somewhere to append.
    m_jobb.append(Jobb{{Sida{}}, false});
    return true;
}

void InspelandeSkrivare::ny_sida_i_jobb()
{
    Operation op;
    op.typ = Operation::Typ::NySida;
    // The NySida marker goes on the old page, before the new page is appended.
    op.skala = skala();
    lagg_till(op);
    m_jobb.last().sidor.append(Sida{});
}

void InspelandeSkrivare::stang_jobb()
{
    m_jobb.last().avslutat = true;
}

double InspelandeSkrivare::radhojd_twips(const QFont& font) const
{
    // Depends only on the point size, not on the name or style: 12 pt gives 276 twips.
    return font.pointSizeF() * radhojd_per_punkt;
}

double InspelandeSkrivare::textbredd_twips(const QFont& font, const QString& text) const
{
    // Counts UTF-16 units: "Hello" at 12 pt gives 5×12×10 = 600 twips.
    return text.size() * font.pointSizeF() * teckenbredd_per_punkt;
}

InspelandeSkrivare::Operation InspelandeSkrivare::ny_operation(Operation::Typ typ, QPointF fran,
                                                               QPointF till) const
{
    Operation op;
    op.typ = typ;
    op.skala = skala();
    // pos and slut go back into the unit in force, while the millimetre values come straight from
    // twips.
    op.pos = QPointF(fran_twips_x(fran.x()), fran_twips_y(fran.y()));
    op.slut = QPointF(fran_twips_x(till.x()), fran_twips_y(till.y()));
    op.pos_mm = fran * mm_per_twip;
    op.slut_mm = till * mm_per_twip;
    op.fontnamn = fontnamn();
    op.fontstorlek = fontstorlek();
    op.fet = fet();
    op.kursiv = kursiv();
    op.farg = forgrundsfarg();
    op.ritbredd = ritbredd();
    return op;
}

void InspelandeSkrivare::lagg_till(Operation op)
{
    // Drawing with no job or page open is dropped without notice.
    if (m_jobb.isEmpty() || m_jobb.last().sidor.isEmpty())
        return;
    m_jobb.last().sidor.last().operationer.append(std::move(op));
}

void InspelandeSkrivare::rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg)
{
    // For "Ab" at 10 pt from (0,0), the end is (200, 230).
    const QPointF slut(pos.x() + textbredd_twips(font, text), pos.y() + radhojd_twips(font));
    Operation op = ny_operation(Operation::Typ::Text, pos, slut);
    op.text = text;
    // The colour passed in replaces the foreground colour that ny_operation captured.
    op.farg = farg;
    lagg_till(std::move(op));
}

void InspelandeSkrivare::rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta)
{
    Operation op = ny_operation(Operation::Typ::Linje, fran, till);
    op.farg = farg;
    op.ritbredd = ritbredd;
    op.ruta = ruta;
    lagg_till(std::move(op));
}

void InspelandeSkrivare::rita_bild(const QImage& bild, const QRectF& mal)
{
    Operation op = ny_operation(Operation::Typ::Bild, mal.topLeft(), mal.bottomRight());
    op.bild = bild;
    lagg_till(std::move(op));
}

const InspelandeSkrivare::Sida* InspelandeSkrivare::sida(int jobb, int sida) const
{
    // Out-of-range indexes give null, so the queries return empty lists.
    if (jobb < 0 || jobb >= m_jobb.size() || sida < 0 || sida >= m_jobb[jobb].sidor.size())
        return nullptr;
    return &m_jobb[jobb].sidor[sida];
}

QList<InspelandeSkrivare::Operation> InspelandeSkrivare::texter(int jobb, int sidnr) const
{
    QList<Operation> ut;
    for (const Rad& rad : rader(jobb, sidnr))
        ut.append(rad.delar);
    return ut;
}

QList<InspelandeSkrivare::Rad> InspelandeSkrivare::rader(int jobb, int sidnr) const
{
    QList<Operation> texter;
    if (const Sida* s = sida(jobb, sidnr)) {
        for (const Operation& op : s->operationer) {
            if (op.typ == Operation::Typ::Text && !op.text.isEmpty())
                texter.append(op);
        }
    }
    // The stable sort keeps the recording order among texts at equal heights.
    std::stable_sort(texter.begin(), texter.end(),
                     [](const Operation& a, const Operation& b) { return a.pos_mm.y() < b.pos_mm.y(); });
    QList<Rad> ut;
    for (const Operation& op : texter) {
        // A text is compared with the first text of the current line, not with the previous one.
        // So 10.00, 10.03 and 10.06 mm give two lines: 10.06 − 10.00 = 0.06 is at least 0.05.
        if (ut.isEmpty() || op.pos_mm.y() - ut.last().y_mm >= samma_rad_mm)
            ut.append(Rad{op.pos_mm.y(), {}});
        ut.last().delar.append(op);
    }
    for (Rad& rad : ut) {
        // Texts at equal x keep their recorded order.
        std::stable_sort(rad.delar.begin(), rad.delar.end(),
                         [](const Operation& a, const Operation& b) { return a.pos_mm.x() < b.pos_mm.x(); });
    }
    return ut;
}

QList<InspelandeSkrivare::Operation> InspelandeSkrivare::bilder(int jobb, int sidnr) const
{
    QList<Operation> ut;
    if (const Sida* s = sida(jobb, sidnr)) {
        for (const Operation& op : s->operationer) {
            // Pictures come in recording order, unsorted.
            if (op.typ == Operation::Typ::Bild)
                ut.append(op);
        }
    }
    return ut;
}

} // namespace output
