/*
 * A single drawing layer for the printer and the preview box. borja_utskrift stores the page size
 * and the printer's centred margins in one static Ritning. It then either starts a printer page in
 * inches or fits the preview box to the page's proportions. rita_bild checks the rectangle against
 * those margins, converts inches to pixels, and draws a flattened 8-bit copy of the picture on the
 * chosen target. avsluta_utskrift ends the printer document or gives the preview back its earlier
 * scale. las_bild reads picture files by their content.
 */
#include "output/genprint.h"

#include "output/forhandsruta.h"
#include "output/skrivare.h"
#include "platform/logg.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>

namespace output
{

namespace
{

// The drawing in progress; nothing resets it, so a later rita_bild uses the latest page and margins.
struct Ritning {
    // Chooses the target in rita_bild and in avsluta_utskrift.
    bool till_skrivare = true;
    double sidbredd = 0;
    double sidhojd = 0;
    // Half of what the page is wider or taller than the printable area. The right and bottom
    // margins are assumed to be the same.
    double vanster_marginal = 0;
    double ovre_marginal = 0;
    // Preview inches per page inch.
    double skalfaktor = 1;
    // Becomes null if the box is destroyed; rita_bild checks this.
    QPointer<Forhandsruta> forhandsruta;
    // The scale in force before the drawing; avsluta_utskrift restores it.
    Skala sparad_skalning = Skala::Twips;
};

Ritning& ritning()
{
    // Created on first use and shared by every caller.
    static Ritning r;
    return r;
}

// Comparisons of page inches that come from twips and millimetres: an edge exactly on the margin is inside.
constexpr double marginal_tolerans = 1e-9;

// The picture as it reaches the page: 256 colours, transparent parts on the picture box's white.
QImage som_8_bitar(const QImage& bild)
{
    QImage kalla = bild;
    if (kalla.hasAlphaChannel()) {
        // The alpha is composited onto white first, because the 8-bit palette format has no
        // transparency.
        QImage platt(kalla.size(), QImage::Format_RGB32);
        platt.fill(Qt::white);
        QPainter p(&platt);
        p.drawImage(0, 0, kalla);
        p.end();
        kalla = platt;
    }
    return kalla.convertToFormat(QImage::Format_Indexed8);
}

} // namespace

void borja_utskrift(Forhandsruta* ruta, bool till_skrivare, double sidbredd, double sidhojd)
{
    Ritning& r = ritning();
    Skrivare& skrivaren = skrivare();
    r.till_skrivare = till_skrivare;
    r.sidbredd = sidbredd;
    r.sidhojd = sidhojd;

    // The printable area is taken to lie in the middle of the sheet.
    const Skala skrivarens = skrivaren.skala();
    // The printable size is read in inches and the caller's scale is then restored. Example: a
    // page 8.5 wide with 8.0 printable gives a left margin of 0.25.
    skrivaren.satt_skala(Skala::Tum);
    r.vanster_marginal = (sidbredd - skrivaren.skalbredd()) / 2;
    r.ovre_marginal = (sidhojd - skrivaren.skalhojd()) / 2;
    skrivaren.satt_skala(skrivarens);

    if (till_skrivare) {
        // This is read after the restore, so it holds the caller's scale.
        r.sparad_skalning = skrivaren.skala();
        skrivaren.satt_skala(Skala::Tum);
        // An empty text starts the page, so the job is open before anything is drawn.
        skrivaren.skriv(QString(), true);
        return;
    }

    if (!ruta) {
        qCWarning(lcOutput) << "förhandsvisning utan ruta";
        r.forhandsruta.clear();
        return;
    }
    r.forhandsruta = ruta;
    r.sparad_skalning = ruta->skala();
    ruta->satt_skala(Skala::Tum);
    // The smaller ratio lets the whole page fit. Example: a 4×6-inch box and an 8.5×11 page give
    // 4/8.5 ≈ 0.47 against 6/11 ≈ 0.55. The width ratio wins, and the height becomes 0.47×11 ≈
    // 5.18 inches, about 497 px at 96 dpi.
    const double hojdkvot = ruta->skalhojd() / sidhojd;
    const double breddkvot = ruta->skalbredd() / sidbredd;
    const bool efter_hojden = hojdkvot < breddkvot;
    r.skalfaktor = efter_hojden ? hojdkvot : breddkvot;
    if (efter_hojden)
        ruta->resize(qRound(r.skalfaktor * sidbredd * ruta->logicalDpiX()), ruta->height());
    else
        ruta->resize(ruta->width(), qRound(r.skalfaktor * sidhojd * ruta->logicalDpiY()));
    ruta->satt_skala(0, 0, sidbredd, sidhojd);
    ruta->satt_fontnamn(skrivaren.fontnamn());
    // Text keeps its size relative to the page.
    ruta->satt_fontstorlek(skrivaren.fontstorlek() * r.skalfaktor);
    ruta->satt_forgrundsfarg(skrivaren.forgrundsfarg());
    ruta->rensa();
}

void rita_bild(const QImage& bild, double x, double y, double bredd, double hojd)
{
    Ritning& r = ritning();
    // The right and bottom limits mirror the left and top margins. With an 8.5 page and 0.25
    // margins, x may run from 0.25 up to x+bredd ≤ 8.25, and the tolerance keeps an edge exactly
    // on the limit.
    if (x < r.vanster_marginal - marginal_tolerans || y < r.ovre_marginal - marginal_tolerans || bredd < 0 ||
        hojd < 0 || x + bredd > r.sidbredd - r.vanster_marginal + marginal_tolerans ||
        y + hojd > r.sidhojd - r.ovre_marginal + marginal_tolerans) {
        qCWarning(lcOutput) << "bilden ligger utanför sidans utskrivbara yta:" << x << y << bredd << hojd;
        return;
    }

    // Without a picture the call still goes on: on the printer the page is still started and the
    // scales are switched, but nothing is drawn.
    const bool har_bild = !bild.isNull() && bild.height() > 0;
    if (!har_bild)
        qCWarning(lcOutput) << "ingen bild att rita";

    if (r.till_skrivare) {
        Skrivare& skrivaren = skrivare();
        skrivaren.satt_skala(Skala::Pixlar);
        // Positions count from the printable area in printer pixels. Example: x = 1.25 with a 0.25
        // margin gives 1440 twips, which is 720 px at 2 twips per pixel.
        const double vanster = 1440 * (x - r.vanster_marginal) / skrivaren.twips_per_pixel_x();
        const double topp = 1440 * (y - r.ovre_marginal) / skrivaren.twips_per_pixel_y();
        const double bredd_px = 1440 * bredd / skrivaren.twips_per_pixel_x();
        const double hojd_px = 1440 * hojd / skrivaren.twips_per_pixel_y();
        // As in borja_utskrift, this makes sure a page is open before the picture is drawn.
        skrivaren.skriv(QString(), true);
        if (har_bild)
            skrivaren.mala_bild(som_8_bitar(bild), vanster, topp, bredd_px, hojd_px);
        // Back to inches, where borja_utskrift left the printer.
        skrivaren.satt_skala(Skala::Tum);
        return;
    }

    Forhandsruta* ruta = r.forhandsruta.data();
    if (!ruta) {
        qCWarning(lcOutput) << "förhandsvisningens ruta finns inte längre";
        return;
    }
    ruta->aterstall_skala();
    ruta->satt_skala(Skala::Pixlar);
    // The preview shows the whole sheet, so positions count from the paper's corner and are
    // reduced by skalfaktor.
    const double vanster = r.skalfaktor * 1440 * x / ruta->twips_per_pixel_x();
    const double topp = r.skalfaktor * 1440 * y / ruta->twips_per_pixel_y();
    const double bredd_px = r.skalfaktor * 1440 * bredd / ruta->twips_per_pixel_x();
    const double hojd_px = r.skalfaktor * 1440 * hojd / ruta->twips_per_pixel_y();
    if (har_bild)
        ruta->mala_bild(som_8_bitar(bild), vanster, topp, bredd_px, hojd_px);
    ruta->satt_skala(Skala::Tum);
    // Restores the inch scale and the page scale that borja_utskrift set.
    ruta->satt_skala(0, 0, r.sidbredd, r.sidhojd);
}

void avsluta_utskrift()
{
    Ritning& r = ritning();
    if (r.till_skrivare) {
        Skrivare& skrivaren = skrivare();
        skrivaren.avsluta_dokument();
        skrivaren.satt_skala(r.sparad_skalning);
        return;
    }
    // The box may be gone; then there is nothing to restore.
    if (Forhandsruta* ruta = r.forhandsruta.data())
        ruta->satt_skala(r.sparad_skalning);
}

QImage las_bild(const QString& fil)
{
    // A name of only whitespace is rejected before any reader is made.
    if (fil.trimmed().isEmpty()) {
        qCWarning(lcOutput) << "ingen bildfil angiven";
        return QImage();
    }
    QImageReader lasare(fil);
    // The suffix does not decide: a .dib is a bitmap, and a logo may be saved under the wrong suffix.
    lasare.setDecideFormatFromContent(true);
    QImage bild = lasare.read();
    if (bild.isNull())
        qCWarning(lcOutput) << "bilden" << fil << "kunde inte läsas:" << lasare.errorString();
    return bild;
}

} // namespace output
