#include "output/qtskrivare.h"

#include "output/genprint.h"
#include "skrivarhjalp.h"
#include "support/installation.h"
#include "support/liten_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using output::QtSkrivare;
using output::Ruta;
using output::Skala;

namespace
{

QStringList pdf_filer(const QString& mapp)
{
    return QDir(mapp).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QByteArray las(const QString& fil)
{
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int antal_sidor(const QByteArray& pdf)
{
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page>") + pdf.count("/Type /Page ") -
           pdf.count("/Type /Pages ");
}

// The words of a PDF with their boxes in points, as pdftotext reads them; empty when it is not installed.
QString pdf_ord(const QString& fil)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return QString();
    QProcess p;
    p.start(program, {QStringLiteral("-bbox"), fil, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An installation of its own, so that the PDF files it prints open in the recording shell and not in a
// viewer on the desktop.
class PdfSkrivare : public testsupport::Installation
{
protected:
    QTemporaryDir mapp;
    QString pdfmapp() const { return mapp.filePath(QStringLiteral("pdf")); }
    std::unique_ptr<QtSkrivare> ny_skrivare() const
    {
        auto p = std::make_unique<QtSkrivare>();
        p->satt_skrivarval(platform::Skrivarval{QString(), pdfmapp()});
        return p;
    }
};

TEST_F(PdfSkrivare, EachJobIsAFileOfItsOwnNamedByTime)
{
    auto p = ny_skrivare();
    p->satt_skala(Skala::Millimeter);
    for (int kopia = 0; kopia < 3; ++kopia) {
        p->satt_position(75, 95);
        p->skriv(kopia ? "Faktura Kopia" : "Faktura");
        p->ny_sida();
        p->skriv("Sidan:" + output::tal_text(p->sidnummer()));
        p->avsluta_dokument();
    }
    const QStringList filer = pdf_filer(pdfmapp());
    ASSERT_EQ(filer.size(), 3);
    const QRegularExpression namn(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-\\d{2}\\.pdf$"));
    for (const QString& f : filer) {
        EXPECT_TRUE(namn.match(f).hasMatch()) << f.toStdString();
        const QByteArray pdf = las(QDir(pdfmapp()).filePath(f));
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(antal_sidor(pdf), 2) << f.toStdString();
    }
    // Sorted by name is the order they were printed in.
    EXPECT_EQ(QDir(pdfmapp()).filePath(filer.last()), p->senaste_pdf());
}

// The user sees where a printout went: the file opens in the desktop's viewer, or, when none opens it, a
// message names it.
TEST_F(PdfSkrivare, APrintoutToAFileIsOpenedOrNamedForTheUser)
{
    auto p = ny_skrivare();
    p->skriv("Tidbok");
    p->avsluta_dokument();
    ASSERT_FALSE(p->senaste_pdf().isEmpty());
    EXPECT_EQ(skal().filer(), QStringList{p->senaste_pdf()});
    EXPECT_TRUE(dialoger().texter().isEmpty());

    skal().rensa();
    skal().resultat = false;
    p->skriv("Tidbok");
    p->avsluta_dokument();
    EXPECT_EQ(skal().filer(), QStringList{p->senaste_pdf()});
    EXPECT_EQ(dialoger().texter(), QStringList{"Utskriften finns i filen " + p->senaste_pdf()});
    EXPECT_TRUE(QFileInfo::exists(p->senaste_pdf())) << "the message names the file where it lies";

    skal().rensa();
    p->avsluta_dokument();
    EXPECT_TRUE(skal().filer().isEmpty()) << "an empty job writes and opens nothing";
}

// A run of many printouts shows its files once, at its end: a batch of a hundred orders would otherwise
// open a hundred viewers, or ask for a hundred clicks on OK. What it shows holds this run's files and no
// other: the PDF folder keeps every earlier printout, so a run of more than one file gets a folder of its
// own there.
TEST_F(PdfSkrivare, ARunOfPrintoutsShowsItsOwnFilesOnceAtItsEnd)
{
    auto p = ny_skrivare();
    const auto skriv_jobb = [&] {
        p->skriv("Faktura");
        p->avsluta_dokument();
    };
    skriv_jobb(); // an earlier printout
    const QStringList tidigare = pdf_filer(pdfmapp());
    ASSERT_EQ(tidigare.size(), 1);
    skal().rensa();
    {
        output::Utskriftsomgang omgang;
        skriv_jobb();
        {
            output::Utskriftsomgang inre; // a copies loop inside a batch
            skriv_jobb();
        }
        skriv_jobb();
        EXPECT_TRUE(skal().filer().isEmpty()) << "nothing is shown while the run prints";
    }
    EXPECT_EQ(pdf_filer(pdfmapp()), tidigare) << "the run's files are not among the earlier ones";
    ASSERT_EQ(skal().filer().size(), 1);
    const QString omgangsmapp = skal().filer().first();
    EXPECT_EQ(QFileInfo(omgangsmapp).absolutePath(), pdfmapp());
    const QStringList egna = pdf_filer(omgangsmapp);
    ASSERT_EQ(egna.size(), 3) << "the run's folder holds the run's files, the first one moved in";
    EXPECT_EQ(QDir(omgangsmapp).filePath(egna.last()), p->senaste_pdf());
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // Without a viewer, one message names the run's folder; the next run gets a folder of its own.
    skal().rensa();
    skal().resultat = false;
    {
        output::Utskriftsomgang omgang;
        skriv_jobb();
        skriv_jobb();
    }
    const QString andra = QFileInfo(p->senaste_pdf()).absolutePath();
    EXPECT_NE(andra, omgangsmapp);
    EXPECT_EQ(pdf_filer(andra).size(), 2);
    EXPECT_EQ(dialoger().texter(), QStringList{"Utskrifterna (2 filer) finns i mappen " + andra});
    EXPECT_TRUE(QFileInfo(andra).isDir()) << "the message names a folder that is there";

    // A run of one file shows that file, as a single job does, beside the earlier printouts.
    skal().rensa();
    skal().resultat = true;
    {
        output::Utskriftsomgang omgang;
        skriv_jobb();
    }
    EXPECT_EQ(skal().filer(), QStringList{p->senaste_pdf()});
    EXPECT_EQ(QFileInfo(p->senaste_pdf()).absolutePath(), pdfmapp());
}

// Only a whole PDF passes: cut short anywhere, a reader could not open it.
TEST_F(PdfSkrivare, OnlyAWholePdfPasses)
{
    auto p = ny_skrivare();
    p->skriv("Faktura");
    p->avsluta_dokument();
    const QByteArray hel = las(p->senaste_pdf());
    ASSERT_TRUE(output::hel_pdf(hel));
    const qsizetype xref = hel.lastIndexOf("\nxref") + 1;
    ASSERT_GT(xref, 0);
    const struct {
        const char* namn;
        QByteArray pdf;
    } fall[] = {
        {"empty", QByteArray()},
        {"the first 4 KB", hel.left(4096)},
        {"all but the last byte of %%EOF", hel.left(hel.lastIndexOf("%%EOF") + 4)},
        {"cut before the cross-references", hel.left(xref)},
        {"without its header", hel.mid(5)},
        {"an offset that points elsewhere",
         hel.left(hel.lastIndexOf("startxref")) + "startxref\n10\n%%EOF\n"},
    };
    for (const auto& f : fall)
        EXPECT_FALSE(output::hel_pdf(f.pdf)) << f.namn;
}

// With the PDF folder's disk full or nearly (up to 128 KB free for a job of more), a job counts as failed:
// it leaves no cut file that would pass for a printout, nor a half-written one beside it, and nothing is
// opened. Once there is room again, the next job prints.
TEST_F(PdfSkrivare, AJobThatDoesNotFitOnTheDiskCountsAsFailed)
{
    ASSERT_TRUE(QDir().mkpath(pdfmapp()));
    testsupport::LitenDisk disk(pdfmapp(), 2 * 1024 * 1024);
    if (!disk.monterad())
        GTEST_SKIP() << disk.fel().toStdString();
    // A picture of noise does not pack: with it the job is far larger than the room left.
    QImage brus(600, 600, QImage::Format_RGB32);
    quint32 slump = 12345;
    for (int y = 0; y < brus.height(); ++y)
        for (int x = 0; x < brus.width(); ++x)
            brus.setPixel(x, y, (slump = slump * 1103515245 + 12345) >> 8);
    auto p = ny_skrivare();
    const auto skriv_jobb = [&] {
        p->satt_skala(Skala::Twips);
        p->mala_bild(brus, 600, 600, 3000, 3000);
        for (int rad = 0; rad < 40; ++rad)
            p->skriv(QStringLiteral("Rad %1: Åsa Öberg, Kvarnvägen 12, 1 234,50 kr").arg(rad));
        p->avsluta_dokument();
    };
    for (const qint64 ledigt : {qint64(0), qint64(4096), qint64(16384), qint64(65536), qint64(131072)}) {
        SCOPED_TRACE(ledigt);
        ASSERT_TRUE(disk.fyll(ledigt));
        skal().rensa();
        const int fore = p->misslyckade_jobb();
        skriv_jobb();
        EXPECT_EQ(p->misslyckade_jobb(), fore + 1);
        EXPECT_EQ(QDir(pdfmapp()).entryList(QDir::Files | QDir::Hidden), QStringList{"fyllnad.bin"})
            << "nothing of the job is left";
        EXPECT_TRUE(p->senaste_pdf().isEmpty());
        EXPECT_TRUE(skal().filer().isEmpty());
        disk.tom();
    }
    const int fore = p->misslyckade_jobb();
    skriv_jobb();
    EXPECT_EQ(p->misslyckade_jobb(), fore);
    EXPECT_GT(QFileInfo(p->senaste_pdf()).size(), 131072);
    EXPECT_TRUE(output::hel_pdf(las(p->senaste_pdf())));
    EXPECT_EQ(skal().filer(), QStringList{p->senaste_pdf()});
}

TEST_F(PdfSkrivare, AnEndOfDocumentWithoutOutputWritesNoFile)
{
    auto p = ny_skrivare();
    p->avsluta_dokument();
    EXPECT_TRUE(pdf_filer(pdfmapp()).isEmpty());
}

TEST_F(PdfSkrivare, TheDefaultFolderIsUtskrifterInTheDataFolder)
{
    QtSkrivare p;
    p.satt_skrivarval(platform::Skrivarval{QString(), QString()});
    p.satt_datamapp(mapp.path());
    EXPECT_EQ(p.pdf_mapp(), mapp.filePath("utskrifter"));
    EXPECT_EQ(p.skrivarval().pdfMapp, mapp.filePath("utskrifter"));
    p.skriv("x");
    p.avsluta_dokument();
    EXPECT_EQ(pdf_filer(mapp.filePath("utskrifter")).size(), 1);
}

// A data folder named with a drive letter, as faktura.ini may name it, still gets its PDF files in its
// folder on this machine, and the message names them there.
TEST_F(PdfSkrivare, ADataFolderNamedWithADriveLetterGetsItsFilesInItsRealFolder)
{
    QtSkrivare p;
    p.satt_skrivarval(platform::Skrivarval{QString(), QString()});
    p.satt_datamapp("C:" + QString(mapp.path()).replace('/', '\\'));
    EXPECT_EQ(p.pdf_mapp(), mapp.filePath("utskrifter"));
    skal().resultat = false;
    p.skriv("x");
    p.avsluta_dokument();
    ASSERT_EQ(pdf_filer(mapp.filePath("utskrifter")).size(), 1);
    EXPECT_EQ(p.senaste_pdf(),
              QDir(mapp.filePath("utskrifter")).filePath(pdf_filer(mapp.filePath("utskrifter"))[0]));
    EXPECT_EQ(dialoger().texter(), QStringList{"Utskriften finns i filen " + p.senaste_pdf()});
}

TEST_F(PdfSkrivare, APrinterThatIsNotThereGivesAPdf)
{
    auto p = ny_skrivare();
    p->satt_skrivarval(platform::Skrivarval{QStringLiteral("Finns Inte LaserJet"), pdfmapp()});
    p->skriv("x");
    p->avsluta_dokument();
    EXPECT_EQ(pdf_filer(pdfmapp()).size(), 1);
}

TEST_F(PdfSkrivare, AFolderThatCannotBeMadePrintsNothingAndTheNextJobWorks)
{
    QFile hinder(mapp.filePath("fil"));
    ASSERT_TRUE(hinder.open(QIODevice::WriteOnly));
    hinder.close();
    QtSkrivare p;
    p.satt_skrivarval(platform::Skrivarval{QString(), mapp.filePath("fil/utskrifter")});
    p.satt_skala(Skala::Millimeter);
    p.skriv("Faktura");
    p.linje(15, 20, 200, 20);
    p.ny_sida();
    EXPECT_EQ(p.sidnummer(), 2);
    p.avsluta_dokument();
    EXPECT_TRUE(p.senaste_pdf().isEmpty());

    p.satt_skrivarval(platform::Skrivarval{QString(), pdfmapp()});
    p.skriv("Faktura");
    p.avsluta_dokument();
    EXPECT_EQ(pdf_filer(pdfmapp()).size(), 1);
}

TEST_F(PdfSkrivare, AJobLeftOpenIsSentWhenThePrinterGoes)
{
    {
        auto p = ny_skrivare();
        p->skriv("oavslutad");
    }
    const QStringList filer = pdf_filer(pdfmapp());
    ASSERT_EQ(filer.size(), 1);
    EXPECT_TRUE(las(QDir(pdfmapp()).filePath(filer[0])).trimmed().endsWith("%%EOF"));
}

TEST_F(PdfSkrivare, TheLineHeightIsThatOfTheFont)
{
    auto p = ny_skrivare();
    p->satt_fontnamn("Arial");
    p->satt_fontstorlek(10);
    // Liberation Sans, like Arial, spaces its lines 1.15 times the size.
    EXPECT_NEAR(p->texthojd(), 230, 3);
    p->satt_fontstorlek(20);
    EXPECT_NEAR(p->texthojd(), 460, 6);
    p->satt_skala(Skala::Millimeter);
    EXPECT_NEAR(p->textbredd("MMMMMMMMMM"), 10 * 0.833 * 20 * 25.4 / 72, 1);
    EXPECT_NEAR(p->skalbredd(), 210 - 2 * 240 / (1440 / 25.4), 1e-6);
}

TEST_F(PdfSkrivare, TextLandsWhereItWasPrinted)
{
    auto p = ny_skrivare();
    p->satt_skala(Skala::Millimeter);
    p->satt_fontstorlek(12);
    p->satt_position(25.4, 50.8);
    p->skriv("Kvarnvägen");
    p->satt_skala(Skala::Tum);
    p->satt_position(4, 1);
    p->skriv("Höger", true);
    p->skriv("ledet");
    p->avsluta_dokument();

    const QString ord = pdf_ord(p->senaste_pdf());
    if (ord.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    auto ruta_for = [&](const QString& text) {
        const QRegularExpression re(
            QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>%1<").arg(text));
        const auto m = re.match(ord);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString() << "\n" << ord.toStdString();
        return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    };
    // In points from the sheet's corner: the printable area starts 12 points (1/6 inch) in.
    const QPointF kvarn = ruta_for(QStringLiteral("Kvarnvägen"));
    EXPECT_NEAR(kvarn.x(), 72 + 12, 1.5);
    EXPECT_NEAR(kvarn.y(), 144 + 12, 1.5);
    const QPointF hoger = ruta_for(QStringLiteral("Högerledet"));
    EXPECT_NEAR(hoger.x(), 4 * 72 + 12, 1.5);
    EXPECT_NEAR(hoger.y(), 72 + 12, 1.5);
}

// One sample page with what the printouts use: texts in several fonts and sizes, rules, boxes and a logo.
// Set VEXMORA_PROVSIDA to a folder to keep the PDF and look at it.
TEST_F(PdfSkrivare, SamplePage)
{
    const QString behall = qEnvironmentVariable("VEXMORA_PROVSIDA");
    const QString ut = behall.isEmpty() ? pdfmapp() : behall;
    QImage logo(350, 100, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 140));
    {
        QPainter m(&logo);
        m.setBrush(QColor(250, 200, 40));
        m.setPen(Qt::NoPen);
        m.drawEllipse(QRect(10, 10, 80, 80));
        m.setPen(Qt::white);
        QFont f("Liberation Sans");
        f.setPixelSize(44);
        f.setBold(true);
        m.setFont(f);
        m.drawText(QRect(100, 0, 250, 100), Qt::AlignVCenter | Qt::AlignLeft, "VVS AB");
    }

    Installerad<QtSkrivare> installerad(std::make_unique<QtSkrivare>());
    installerad->satt_skrivarval(platform::Skrivarval{QString(), ut});
    output::Skrivare& s = *installerad;

    s.satt_skala(Skala::Twips);
    s.mala_bild(logo, 30, 70, 50 * 57.6, 25 * 57.6);
    s.satt_skala(Skala::Millimeter);
    s.satt_fontstorlek(18);
    s.satt_position(75, 95 - 80);
    s.skriv("Faktura Kopia");
    s.satt_fontstorlek(10);
    s.satt_position(125, 1);
    s.skriv("Sidan:" + output::tal_text(s.sidnummer()));
    s.satt_fontstorlek(14);
    s.satt_position(125, 6);
    s.skriv("Faktura nr:10234");
    s.satt_position(125, 11);
    s.skriv("Fakt Datum:2024-03-15");
    s.satt_fontstorlek(12);
    s.satt_position(105, 35);
    for (const char* rad : {"Åsa Öberg", "Kvarnvägen 12", "123 45  Ärlinge"}) {
        s.satt_aktuell_x(105);
        s.skriv(QString::fromUtf8(rad));
    }

    s.satt_fontstorlek(10);
    s.satt_position(15, 60);
    s.skriv(QString());
    const double rubrik = s.aktuell_y();
    const std::pair<double, const char*> kolumner[] = {
        {15, "Art-nr"}, {38, "Benämning"}, {110, "Antal"}, {135, "A Pris"}, {165, "Belopp"}};
    for (const auto& [x, text] : kolumner) {
        s.satt_position(x, rubrik);
        s.skriv(QString::fromUtf8(text));
    }
    s.linje(15, rubrik + 4.5, 200, rubrik + 4.5);
    const char* rader[][5] = {{" 1234567", "Kopparrör 15 mm", "12m ", "38,50", "462,00"},
                              {" 7654321", "Kulventil DN15", "2St", "189,00", "378,00"}};
    for (const auto& rad : rader) {
        const double y = s.aktuell_y() + 1;
        const double xs[] = {15, 38, 110, 135, 165};
        for (int i = 0; i < 5; ++i) {
            s.satt_position(xs[i], y);
            s.skriv(QString::fromUtf8(rad[i]));
        }
    }
    s.linje(15, s.aktuell_y() + 1, 200, s.aktuell_y() + 1);

    const std::pair<const char*, double> typsnitt[] = {{"Arial", 10},
                                                       {"Times New Roman", 12},
                                                       {"Courier New", 10},
                                                       {"MS Sans Serif", 8.25},
                                                       {"Finns Inte", 14}};
    s.satt_position(15, 150);
    for (const auto& [namn, storlek] : typsnitt) {
        s.satt_fontnamn(namn);
        s.satt_fontstorlek(storlek);
        s.satt_aktuell_x(15);
        s.skriv(QStringLiteral("%1 %2 pt: Åsa Öberg, 1 234,50").arg(namn).arg(storlek));
    }
    s.satt_fontnamn("Arial");
    s.satt_fet(true);
    s.satt_aktuell_x(15);
    s.skriv("Fet");
    s.satt_fet(false);
    s.satt_kursiv(true);
    s.satt_aktuell_x(15);
    s.skriv("Kursiv");
    s.satt_kursiv(false);

    s.satt_ritbredd(10);
    s.linje(15, 200, 100, 230, Qt::black, Ruta::Kontur);
    s.satt_ritbredd(1);
    s.linje(110, 200, 200, 230, QColor(200, 200, 200), Ruta::Fylld);
    s.satt_position(112, 212);
    s.skriv("I en fylld ruta");

    // The continuation-page logo through the drawing layer.
    s.satt_skala(Skala::Tum);
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(logo, 0.5, 9.5, 3.5, 1);
    output::avsluta_utskrift();

    const QString fil = installerad->senaste_pdf();
    ASSERT_FALSE(fil.isEmpty());
    const QByteArray pdf = las(fil);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(antal_sidor(pdf), 1);
    const QString ord = pdf_ord(fil);
    if (!ord.isEmpty()) {
        for (const char* text :
             {"Faktura", "Kopia", "Sidan:", "nr:10234", "Benämning", "Kopparrör", "Ärlinge"})
            EXPECT_TRUE(ord.contains(QString::fromUtf8(text))) << text;
    }
}

} // namespace
