/*
 * Exercises the drawing layer, borja_utskrift, rita_bild and avsluta_utskrift, against a recording
 * printer made current through Installerad, and against a preview box. A test installs a printer,
 * calls borja_utskrift to measure the margins, switch to inches and start a page, then calls
 * rita_bild with a picture box in paper inches. A box is drawn only when it lies inside the
 * margins measured at that beginning. Once drawing ends, the job is sent and the earlier scale
 * comes back. The preview tests check how the box takes the page's proportions and zoom, and the
 * last tests cover las_bild reading picture files.
 */
#include "output/genprint.h"

#include "output/forhandsruta.h"
#include "output/inspelandeskrivare.h"
#include "skrivarhjalp.h"
#include "support/printto.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using output::InspelandeSkrivare;
using output::Skala;
using Op = InspelandeSkrivare::Operation;

namespace
{

// A solid red picture; the default 20 by 10 is the size and colour the margin test later finds in
// the recorded copy.
QImage rod_bild(int bredd = 20, int hojd = 10)
{
    QImage bild(bredd, hojd, QImage::Format_RGB32);
    bild.fill(Qt::red);
    return bild;
}

// The printer with a letter sheet whose margins are the same on every side.
std::unique_ptr<InspelandeSkrivare> skrivare_med_marginal(double marginal_tum)
{
    return std::make_unique<InspelandeSkrivare>(tumformat(8.5, 11, marginal_tum));
}

// marginal is the same margin on every side, x, y, bredd and hojd are the picture box in paper
// inches, and ritas says whether a picture is expected on the page.
struct Marginalfall {
    double marginal;
    double x, y, bredd, hojd;
    bool ritas;
    const char* namn;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Marginalfall& f, std::ostream* os)
{
    *os << f.namn;
}

const Marginalfall marginalfall[] = {
    {0.5, 0.5, 0.5, 3.5, 1, true, "logo_on_half_inch_margins"},
    {0.25, 0.5, 0.5, 3.5, 1, true, "logo_on_smaller_margins"},
    {0.6, 0.5, 0.5, 3.5, 1, false, "logo_in_a_larger_margin"},
    {0.5, 0.5, 0.5, 7.5, 1, true, "right_edge_exactly_at_the_margin"},
    {0.5, 0.5, 0.5, 7.51, 1, false, "right_edge_a_hundredth_past"},
    {0.5, 0.5, 0.5, 1, 10, true, "bottom_edge_exactly_at_the_margin"},
    {0.5, 0.5, 0.5, 1, 10.01, false, "bottom_edge_a_hundredth_past"},
    {0.5, 0.49, 0.5, 1, 1, false, "left_of_the_margin"},
    {0.5, 0.5, 0.49, 1, 1, false, "above_the_margin"},
    {0.5, 1, 1, -1, 1, false, "negative_width"},
    {0.5, 1, 1, 1, -0.5, false, "negative_height"},
};

class Marginaler : public ::testing::TestWithParam<Marginalfall>
{
};

TEST_P(Marginaler, ThePictureIsDrawnOnlyInsideThePrintableArea)
{
    const Marginalfall f = GetParam();
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(f.marginal));
    // Starting in millimetres shows that borja_utskrift itself switches the printer to inches.
    p->satt_skala(Skala::Millimeter);

    output::borja_utskrift(nullptr, true, 8.5, 11);
    EXPECT_EQ(p->skala(), Skala::Tum);
    ASSERT_EQ(p->jobb().size(), 1) << "the empty text starts the page";
    // The operation count before drawing lets a rejected box be shown to add nothing to the page.
    const qsizetype fore = p->jobb()[0].sidor[0].operationer.size();

    output::rita_bild(rod_bild(), f.x, f.y, f.bredd, f.hojd);
    const auto bilder = p->bilder(0, 0);
    if (!f.ritas) {
        EXPECT_TRUE(bilder.isEmpty());
        EXPECT_EQ(p->jobb()[0].sidor[0].operationer.size(), fore) << "nothing is changed";
        EXPECT_EQ(p->skala(), Skala::Tum);
        return;
    }
    ASSERT_EQ(bilder.size(), 1);
    const Op bild = bilder[0];
    // The same paper position: the non-printable margin is subtracted.
    EXPECT_NEAR(bild.pos_mm.x(), (f.x - f.marginal) * 25.4, 1e-6);
    EXPECT_NEAR(bild.pos_mm.y(), (f.y - f.marginal) * 25.4, 1e-6);
    EXPECT_NEAR(bild.slut_mm.x() - bild.pos_mm.x(), f.bredd * 25.4, 1e-6);
    EXPECT_NEAR(bild.slut_mm.y() - bild.pos_mm.y(), f.hojd * 25.4, 1e-6);
    // Drawn in device pixels, through a 256-colour copy; the printer is left in inches.
    EXPECT_EQ(bild.skala, Skala::Pixlar);
    // The expectation takes the recording device to have 600 pixels an inch, so 0.25 inch lands at
    // pixel 150.
    EXPECT_NEAR(bild.pos.x(), (f.x - f.marginal) * 600, 1e-6);
    EXPECT_EQ(bild.bild.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bild.bild.size(), QSize(20, 10));
    EXPECT_EQ(bild.bild.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(p->skala(), Skala::Tum);
}

// The name generator gives each case its namn, so a failure reads as
// Marginaler.right_edge_a_hundredth_past and not as a parameter index.
INSTANTIATE_TEST_SUITE_P(Genprint, Marginaler, ::testing::ValuesIn(marginalfall),
                         [](const auto& info) { return std::string(info.param.namn); });

// A box of width or height 0 at (1, 1) lies inside quarter-inch margins, so only the empty size
// can keep it off the page.
TEST(Genprint, AZeroSizePassesTheChecksAndDrawsNothingVisible)
{
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(0.25));
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(rod_bild(), 1, 1, 0, 1);
    output::rita_bild(rod_bild(), 1, 1, 1, 0);
    EXPECT_TRUE(p->bilder(0, 0).isEmpty());
    EXPECT_EQ(p->skala(), Skala::Tum);
}

TEST(Genprint, APictureBoxWithoutAPictureDrawsNothing)
{
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(0.25));
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(QImage(), 0.5, 0.5, 3.5, 1);
    // A missing file gives a null picture, as the Bildfiler tests show, so both calls hand
    // rita_bild an empty picture.
    output::rita_bild(output::las_bild("/finns/inte/logo.bmp"), 0.5, 0.5, 3.5, 1);
    EXPECT_TRUE(p->bilder(0, 0).isEmpty());
    EXPECT_EQ(p->skala(), Skala::Tum);
}

TEST(Genprint, EndingTheDrawingSendsTheJobAndRestoresTheScale)
{
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(0.25));
    p->satt_skala(Skala::Millimeter);
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    output::avsluta_utskrift();
    ASSERT_EQ(p->jobb().size(), 1);
    EXPECT_TRUE(p->jobb()[0].avslutat);
    EXPECT_EQ(p->skala(), Skala::Millimeter);
}

// The document is already on its second page, in millimetres; borja_utskrift without a box must
// add to that open job instead of starting one. The expected "Sidan: 2 " shows tal_text putting a
// space on each side of the number.
TEST(Genprint, AContinuationPageLogoStaysInTheDocumentsJob)
{
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(0.25));
    p->satt_skala(Skala::Millimeter);
    p->satt_position(15, 100);
    p->skriv("rad på sidan ett");
    p->ny_sida();
    p->satt_skala(Skala::Tum);
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    p->satt_skala(Skala::Millimeter);
    p->satt_position(140, 1);
    p->skriv("Sidan:" + output::tal_text(p->sidnummer()));

    ASSERT_EQ(p->jobb().size(), 1);
    EXPECT_FALSE(p->jobb()[0].avslutat);
    ASSERT_EQ(p->jobb()[0].sidor.size(), 2);
    EXPECT_EQ(p->bilder(0, 1).size(), 1);
    EXPECT_EQ(p->rader(0, 1).at(0).text(), "Sidan: 2 ");
}

// The printer starts with 0.6-inch margins, so a logo at x 0.5 falls in the margin; the format
// changed to 0.25 only counts after the second beginning measures it.
TEST(Genprint, TheMarginsComeFromTheLatestBeginning)
{
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(0.6));
    output::borja_utskrift(nullptr, true, 8.5, 11);
    p->satt_format(tumformat(8.5, 11, 0.25));
    // Still the margins measured at the beginning.
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    EXPECT_TRUE(p->bilder(0, 0).isEmpty());
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    EXPECT_EQ(p->bilder(0, 0).size(), 1);
}

// Each test gets a fresh recording printer with quarter-inch margins and a preview box; dpi is the
// box's logical resolution, used to turn box pixels into the font zoom.
class Forhandsvisning : public ::testing::Test
{
protected:
    Installerad<InspelandeSkrivare> skrivaren{skrivare_med_marginal(0.25)};
    output::Forhandsruta ruta;
    double dpi() const { return ruta.logicalDpiX(); }
};

TEST_F(Forhandsvisning, ATallBoxKeepsItsWidthAndTakesThePagesProportions)
{
    skrivaren->satt_fontnamn("Times New Roman");
    skrivaren->satt_fontstorlek(12);
    skrivaren->satt_forgrundsfarg(Qt::darkBlue);
    ruta.resize(200, 400);
    output::borja_utskrift(&ruta, false, 8.5, 11);

    EXPECT_EQ(ruta.width(), 200);
    // 200 * 11 / 8.5 = 258.8, so the box becomes 259 pixels high.
    EXPECT_EQ(ruta.height(), qRound(200 * 11 / 8.5));
    // 200 pixels across 8.5 inches is 23.5 pixels a paper inch; divided by the box's dpi, that is
    // the factor every font size is scaled by.
    const double zoom = 200 / dpi() / 8.5;
    EXPECT_EQ(ruta.fontnamn(), "Times New Roman");
    EXPECT_NEAR(ruta.fontstorlek(), 12 * zoom, 1e-9);
    EXPECT_EQ(ruta.forgrundsfarg(), QColor(Qt::darkBlue));
    EXPECT_EQ(ruta.skala(), Skala::Anvandare);
    EXPECT_NEAR(ruta.skalbredd(), 8.5, 1e-9);
    EXPECT_NEAR(ruta.skalhojd(), 11, 1e-9);
    // The printer is left as it was, apart from the margins measured.
    EXPECT_TRUE(skrivaren->jobb().isEmpty());
}

TEST_F(Forhandsvisning, AWideBoxKeepsItsHeight)
{
    ruta.resize(800, 400);
    output::borja_utskrift(&ruta, false, 8.5, 11);
    EXPECT_EQ(ruta.height(), 400);
    EXPECT_EQ(ruta.width(), qRound(400 * 8.5 / 11));
    // 400 * 8.5 / 11 = 309.1 gives width 309, and the 10 is the font size the fixture's printer
    // has when satt_fontstorlek is never called.
    EXPECT_NEAR(ruta.fontstorlek(), 10 * (400 / dpi() / 11), 1e-9);
}

TEST_F(Forhandsvisning, TheLogoIsPlacedFromThePapersCorner)
{
    ruta.resize(340, 440);
    output::borja_utskrift(&ruta, false, 8.5, 11);
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    output::avsluta_utskrift();

    // 340 pixels across 8.5 inches: 40 pixels a page inch, so the logo covers x 20-160, y 20-60.
    const QImage bild = ruta.bild();
    ASSERT_EQ(bild.size(), QSize(340, 440));
    // Points just inside two corners of the 20 to 160 by 20 to 60 logo are red; 17 and 163 across,
    // and 63 down, lie just outside and stay white. The margins are not subtracted on the preview.
    EXPECT_EQ(bild.pixelColor(22, 22), QColor(Qt::red));
    EXPECT_EQ(bild.pixelColor(157, 57), QColor(Qt::red));
    EXPECT_EQ(bild.pixelColor(17, 40), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(163, 40), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(90, 63), QColor(Qt::white));
    EXPECT_EQ(ruta.skala(), Skala::Twips) << "the box's own scale mode is back";
}

TEST_F(Forhandsvisning, BeginningAgainClearsTheBox)
{
    ruta.resize(340, 440);
    output::borja_utskrift(&ruta, false, 8.5, 11);
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    output::borja_utskrift(&ruta, false, 8.5, 11);
    // Pixel (50, 40) lies inside where the first logo was, so white shows the second beginning
    // wiped it.
    EXPECT_EQ(ruta.bild().pixelColor(50, 40), QColor(Qt::white));
}

TEST_F(Forhandsvisning, ThePreviewUsesThePrintersMargins)
{
    // The test expects the printer installed last to be the one whose margins are measured; with
    // 0.6 inch, the logo at 0.5 is refused.
    Installerad<InspelandeSkrivare> bred_marginal(skrivare_med_marginal(0.6));
    ruta.resize(340, 440);
    output::borja_utskrift(&ruta, false, 8.5, 11);
    output::rita_bild(rod_bild(), 0.5, 0.5, 3.5, 1);
    EXPECT_EQ(ruta.bild().pixelColor(50, 40), QColor(Qt::white));
}

TEST_F(Forhandsvisning, TextOnThePreviewFollowsTheZoomedFont)
{
    ruta.resize(340, 440);
    skrivaren->satt_fontstorlek(20);
    output::borja_utskrift(&ruta, false, 8.5, 11);
    ruta.satt_position(1, 1);
    ruta.skriv("Hej");
    // A 20 pt line at 40 pixels an inch is about 20/72 * 1.15 * 40 = 12.8 pixels; in page inches that is
    // about the 0.32 inch the paper would show.
    EXPECT_NEAR(ruta.aktuell_y() - 1, 20.0 / 72 * 1.15, 0.03);
}

// The box is destroyed before anything is drawn; the calls after it must neither use the box nor
// start a job on the printer.
TEST(Genprint, ADestroyedPreviewBoxIsNotDrawnOn)
{
    Installerad<InspelandeSkrivare> p(skrivare_med_marginal(0.25));
    {
        output::Forhandsruta ruta;
        ruta.resize(100, 100);
        output::borja_utskrift(&ruta, false, 8.5, 11);
    }
    output::rita_bild(rod_bild(), 0.5, 0.5, 1, 1);
    output::avsluta_utskrift();
    EXPECT_TRUE(p->jobb().isEmpty());
}

// Picture files as the own-company settings may name them.
class Bildfiler : public ::testing::Test
{
protected:
    // The temporary folder and every file saved in it are removed when the test ends.
    QTemporaryDir mapp;
    QString fil(const QString& namn) const { return mapp.filePath(namn); }
    QString spara(const QString& namn, const char* format)
    {
        QImage bild(16, 8, QImage::Format_RGB32);
        bild.fill(Qt::green);
        EXPECT_TRUE(bild.save(fil(namn), format)) << namn.toStdString();
        return fil(namn);
    }
    QString skriv(const QString& namn, const QByteArray& bytes)
    {
        QFile f(fil(namn));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return fil(namn);
    }
};

TEST_F(Bildfiler, TheKindsQtReadsAreRead)
{
    // fel_andelse.bmp holds PNG data under a .bmp name, so it is read only if the format is taken
    // from the content.
    const std::pair<const char*, const char*> fall[] = {
        {"logo.bmp", "BMP"}, {"logo.dib", "BMP"},  {"logo.ico", "ICO"},
        {"logo.png", "PNG"}, {"logo.jpg", "JPEG"}, {"fel_andelse.bmp", "PNG"},
    };
    for (const auto& [namn, format] : fall) {
        const QImage bild = output::las_bild(spara(namn, format));
        ASSERT_FALSE(bild.isNull()) << namn;
        EXPECT_EQ(bild.size(), QSize(16, 8)) << namn;
    }
}

TEST_F(Bildfiler, UnreadableFilesGiveNoPicture)
{
    // A 14-byte file header, the letters followed by zeros, begins the file.
    QByteArray stor_bmp("BM");
    stor_bmp += QByteArray(12, '\0');
    // An info header claiming 100000 by 100000 pixels, and no pixels.
    QByteArray huvud(40, '\0');
    huvud[0] = 40;
    // Width and height go at offsets 4 and 8, planes at 12 and bits per pixel at 14; 100000 by
    // 100000 at 24 bits would need 30 billion bytes of pixels.
    const qint32 storlek = 100000;
    memcpy(huvud.data() + 4, &storlek, 4);
    memcpy(huvud.data() + 8, &storlek, 4);
    huvud[12] = 1;
    huvud[14] = 24;
    stor_bmp += huvud;

    // The cases are a null path, a blank one, a missing file, an empty file, a header followed by
    // filler, the oversized header, a .wmf-named file and a folder; every one must give a null
    // picture.
    const QString filer[] = {
        QString(),
        QStringLiteral(" "),
        fil("finns_inte.bmp"),
        skriv("tom.bmp", QByteArray()),
        skriv("trasig.bmp", QByteArray("BM") + QByteArray(30, '\x7f')),
        skriv("jattestor.bmp", stor_bmp),
        skriv("logo.wmf",
              QByteArray::fromHex("d7cdc69a0000000000000010000b0000000000") + QByteArray(64, '\x01')),
        mapp.path(),
    };
    for (const QString& f : filer)
        EXPECT_TRUE(output::las_bild(f).isNull()) << f.toStdString();
}

} // namespace
