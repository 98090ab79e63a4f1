#pragma once

#include <QImage>
#include <QString>

namespace output
{

class Forhandsruta;

// One drawing layer for the printer and the preview box: positions and sizes are inches of the paper page,
// from the paper's top-left corner. A drawing is one borja_utskrift, any number of rita_bild and, in the
// preview, avsluta_utskrift. The state is shared by every caller, and each rita_bild uses the page of the
// latest borja_utskrift.

// Begins a drawing on the program's printer (`till_skrivare`) or on `ruta`, for a page of `sidbredd` by
// `sidhojd` inches. The preview box is given the page's proportions, the page's scale and the printer's
// font and colour at the preview's zoom, and is cleared.
void borja_utskrift(Forhandsruta* ruta, bool till_skrivare, double sidbredd, double sidhojd);

// Draws `bild` into the rectangle (x, y, bredd, hojd). Nothing is drawn, and nothing changed, when the
// rectangle lies partly in the printer's non-printable margins or has a negative size.
void rita_bild(const QImage& bild, double x, double y, double bredd, double hojd);

// Ends the drawing: on the printer this sends the print job.
void avsluta_utskrift();

// Reads a picture file (BMP and DIB, icons, PNG, JPEG, GIF). A file that is missing, empty, of a kind that
// cannot be read, or damaged gives a null image; that is logged, never shown.
QImage las_bild(const QString& fil);

} // namespace output
