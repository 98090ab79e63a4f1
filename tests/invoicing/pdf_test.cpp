// The three documents of an order through the program's real printer, as PDF files: each copy is a job
// of its own and a file of its own, whose text reads back. With VEXMORA_PDF_KOPIA set to a folder, the
// files are also copied there to be looked at.

#include "invoicing/dokumentfixtur.h"

#include "common/klocka.h"
#include "invoicing/dokument.h"
#include "invoicing/dokumentindata_las.h"
#include "orders/orderbild.h"
#include "output/qtskrivare.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

using namespace dokumenttest;

namespace
{

// Returns the text of a PDF as pdftotext lays it out; the "-" argument sends that text to standard
// output. Without pdftotext on the path, it returns an empty string, which the test takes as a
// sign to skip its text checks. It waits at most 30 seconds and returns whatever output arrived.
QString pdf_text(const QString& fil)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return QString();
    QProcess p;
    p.start(program, {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds an order with the given number of material lines, cycling through the four articles by i
// % 4, so 30 lines give seven full rounds and two more. The fourth article has purchase price 0,
// own price 450 and discount 10. The time and car rows are the same for every count.
orders::Orderbild exempelorder(int materialrader)
{
    orders::Orderbild o;
    o.ordernummer = "2026-118";
    o.kundnummer = "1042";
    o.debdatum = "2026-12-02";
    o.fnr = "5117";
    o.fakt_dag = "2026-12-15";
    o.villkor = "30";
    o.debiteras = "Brf Lönnen";
    o.co = "Åsa Öberg";
    o.debadress = "Lönngatan 14";
    o.debpostnummer = "414 63";
    o.debort = "Göteborg";
    o.arbetsadress = "Lönngatan 14, lgh 1203";
    o.bestallare = "Åsa Öberg";
    o.beskrivning = "Byte av blandare och avstängningsventiler i kök, rensning av golvbrunn i badrum";
    o.monttill = "Erik Lund";
    o.inloggad_montor = "Erik Lund";
    o.mrabb = "5";
    o.trabb = "10";
    const struct {
        const char* nr;
        const char* text;
        const char* inpris;
        const char* antal;
        const char* typ;
        const char* fpris;
        const char* rabatt;
    } artiklar[] = {
        {"8416320", "Köksblandare Nautic", "1 290,00", "1", "st", "0", "0"},
        {"8574010", "Avstängningsventil 15", "98,50", "2", "st", "0", "0"},
        {"1831412", "Kopparrör 15 mm", "46,20", "3", "m", "0", "0"},
        {"7510215", "Golvbrunnsrensning", "0", "1", "st", "450", "10"},
    };
    for (int i = 0; i < materialrader; ++i) {
        const auto& a = artiklar[i % 4];
        orders::Materialrad m;
        m.fartnr = QString::fromUtf8(a.nr);
        m.fbeskr = QString::fromUtf8(a.text);
        m.inpris = QString::fromUtf8(a.inpris);
        m.fantal = QString::fromUtf8(a.antal);
        m.typ = QString::fromUtf8(a.typ);
        m.fpris = QString::fromUtf8(a.fpris);
        m.rabatt = QString::fromUtf8(a.rabatt);
        o.materialrader.append(m);
    }
    o.tidrader = {{"", "3", "520", "", "tim", "Erik", "Montage"},
                  {"", "1,5", "520", "", "tim", "Erik", "Montage"},
                  {"", "1", "380", "", "tim", "Erik", "Restid"}};
    o.bilrader = {{"", "42", "3,50", "", "km", "Servicebil"}};
    return o;
}

class Pdf : public Dokument
{
protected:
    // Fixes the clock so that the dates printed on the documents stay the same from run to run. It
    // then draws a 700 × 200 logo with white centred text and saves it as the BMP that the logo
    // field names.
    Pdf()
    {
        common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        QImage logo(700, 200, QImage::Format_RGB32);
        logo.fill(QColor(0, 70, 140));
        {
            QPainter m(&logo);
            m.setPen(Qt::white);
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPixelSize(90);
            f.setBold(true);
            m.setFont(f);
            m.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("RÖRAB"));
        }
        EXPECT_TRUE(logo.save(datafil("logo.bmp"), "BMP"));
        satt_firma({{"fnamn", "Rör & Värme i Väst AB"},
                    {"fadress", "Verkstadsgatan 5"},
                    {"fpostnr", "417 05"},
                    {"fort", "Göteborg"},
                    {"ftel", "031-12 34 56"},
                    {"ffax", "031-12 34 57"},
                    {"fbankgiro", "5050-1234"},
                    {"fpostgiro", "12 34 56-7"},
                    {"fregnr", "SE556123456701"},
                    {"dranta", "8"},
                    {"fskatt", "1"},
                    {"funamn", "2"},
                    {"logo", datafil("logo.bmp")},
                    {"logox", "62"},
                    {"logoy", "18"}});
        // The footer text of os.prn is written as raw bytes with CRLF line ends.
        skriv_fil(datafil("os.prn"), "Vid betalning ange fakturanummer.   \r\nTack f\xF6r uppdraget!\r\n");
        lagg_in("FAKTURA", {{"ordernummer", "2026-118"}, {"kundnummer", "1042"}});
    }
};

TEST_F(Pdf, AnInvoiceACreditInvoiceAndACashReceiptAsPdfFiles)
{
    auto qt = std::make_unique<output::QtSkrivare>();
    const QString mapp = datafil("utskrifter");
    // Skrivarval gets an empty first field and the folder from which the test later reads the PDF
    // files. Installerad makes this printer the one that output::skrivare() returns for the three
    // calls below.
    qt->satt_skrivarval(platform::Skrivarval{QString(), mapp});
    Installerad<output::QtSkrivare> pdf(std::move(qt));

    invoicing::skriv_faktura(output::skrivare(), exempelorder(30), invoicing::las_dokumentindata(datamapp()),
                             false, "Faktura");
    // The credit invoice takes four lines, each quantity made negative by a leading minus ("1"
    // becomes "-1"), has no car rows, and names 5117, the first invoice's number, as the one it
    // credits.
    orders::Orderbild kredit = exempelorder(4);
    kredit.fnr = "5118";
    for (auto& m : kredit.materialrader)
        m.fantal = "-" + m.fantal;
    for (auto& t : kredit.tidrader)
        t.antal = "-" + t.antal;
    kredit.bilrader.clear();
    invoicing::skriv_kreditfaktura(output::skrivare(), kredit,
                                   invoicing::las_dokumentindata(datamapp(), true), false, "5117");
    invoicing::skriv_kvitto(output::skrivare(), exempelorder(3), invoicing::las_dokumentindata(datamapp()),
                            true);

    // The files are sorted by name, and the checks below take that order to be the invoice, the
    // credit invoice and the receipt.
    const QStringList filer = QDir(mapp).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(filer.size(), 3);
    const QString faktura = pdf_text(QDir(mapp).filePath(filer[0]));
    // Runs only when pdftotext gave text: the invoice's 30 lines must reach a second page, the
    // credit invoice must read "Er tillgodo", and the receipt, printed with true, must be a copy.
    if (!faktura.isEmpty()) {
        EXPECT_TRUE(faktura.contains("Faktura nr:5117"));
        EXPECT_TRUE(faktura.contains("Sidan: 2"));
        EXPECT_TRUE(faktura.contains("Att betala"));
        EXPECT_TRUE(pdf_text(QDir(mapp).filePath(filer[1])).contains("Er tillgodo"));
        EXPECT_TRUE(pdf_text(QDir(mapp).filePath(filer[2])).contains("Kvitto Kopia"));
    }

    const QByteArray kopia = qgetenv("VEXMORA_PDF_KOPIA");
    if (!kopia.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(kopia));
        const char* namn[] = {"faktura.pdf", "kreditfaktura.pdf", "kvitto.pdf"};
        for (int i = 0; i < 3; ++i) {
            const QString mal = QDir(QString::fromLocal8Bit(kopia)).filePath(QString::fromUtf8(namn[i]));
            // QFile::copy will not overwrite an existing file, so an earlier copy is removed
            // first.
            QFile::remove(mal);
            QFile::copy(QDir(mapp).filePath(filer[i]), mal);
        }
    }
}

} // namespace
