#include "output/qtskrivare.h"

#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"
#include "platform/skal.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <utility>

namespace output
{

namespace
{

// The data folder told by ange_datamapp, for every Qt printer that was not given one of its own.
QString& programmets_datamapp()
{
    static QString mapp;
    return mapp;
}

} // namespace

namespace
{

constexpr int metrisk_dpi = 1440;

// The open print runs, the PDF files their jobs made, in order, and the folder of the run's own that they
// lie in once there is more than one (empty before that, or when it could not be made).
int g_omgangar = 0;
QStringList g_omgangens_pdf;
QString g_omgangsmapp;

// Files written here are named by their path on this machine, where the user can look them up; a name
// with a drive letter would name no file.
QString verklig_sokvag(const QString& fil)
{
    return QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
}

// A printout that went to a file is shown to the user at once in the desktop's PDF viewer; where none
// opens it, a message tells where the file is.
void visa_pdf_fil(const QString& fil)
{
    if (platform::oppna_fil(fil))
        return;
    qCWarning(lcOutput) << "PDF-filen kunde inte öppnas:" << fil;
    platform::dialoger().msgbox(QStringLiteral("Utskriften finns i filen ") + verklig_sokvag(fil));
}

// The folder for the next file of the open run. A run of one file leaves it where a single job's goes; from
// its second file on the run gets a folder of its own beside the earlier printouts, named as its first
// file, and that file moves into it. So the folder shown at the run's end holds this run's files and no
// other. Where the folder cannot be made, the files stay in the PDF folder and the message names each.
QString omgangens_mapp(const QString& pdfmapp)
{
    if (g_omgangar == 0 || g_omgangens_pdf.isEmpty())
        return pdfmapp;
    if (!g_omgangsmapp.isEmpty())
        return g_omgangsmapp;
    const QFileInfo forsta(g_omgangens_pdf.first());
    const QString mapp = QDir(pdfmapp).filePath(forsta.completeBaseName());
    const QString flyttad = QDir(mapp).filePath(forsta.fileName());
    if (!QDir().mkpath(mapp) || !QFile::rename(forsta.filePath(), flyttad)) {
        qCWarning(lcOutput) << "utskriftsomgångens mapp" << mapp << "kunde inte göras";
        return pdfmapp;
    }
    g_omgangens_pdf.first() = flyttad;
    g_omgangsmapp = mapp;
    return mapp;
}

// The files of a run: one is shown as a single job's; several by the run's own folder, or a message
// naming it.
void visa_omgangens_pdf(const QStringList& filer, const QString& omgangsmapp)
{
    if (filer.isEmpty())
        return;
    if (filer.size() == 1) {
        visa_pdf_fil(filer.first());
        return;
    }
    // The run's folder, once made, holds every file of the run (omgangens_mapp).
    if (omgangsmapp.isEmpty()) {
        QStringList namn;
        for (const QString& fil : filer)
            namn << verklig_sokvag(fil);
        platform::dialoger().msgbox(
            QStringLiteral("Utskrifterna (%1 filer) finns i filerna ").arg(filer.size()) +
            namn.join(QStringLiteral(", ")));
        return;
    }
    if (platform::oppna_fil(omgangsmapp))
        return;
    qCWarning(lcOutput) << "PDF-mappen kunde inte öppnas:" << omgangsmapp;
    platform::dialoger().msgbox(QStringLiteral("Utskrifterna (%1 filer) finns i mappen ").arg(filer.size()) +
                                verklig_sokvag(omgangsmapp));
}

Sidformat format_for(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    Sidformat f;
    const QRectF helsida = layout.fullRect(QPageLayout::Point);
    const QMarginsF marginal = layout.margins(QPageLayout::Point);
    f.papper_twips = helsida.size() * 20.0;
    f.marginal_twips = marginal * 20.0;
    f.dpi_x = printer.resolution();
    f.dpi_y = printer.resolution();
    return f;
}

} // namespace

bool hel_pdf(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-"))
        return false;
    // The tail: "startxref", the offset on a line of its own, "%%EOF" and at most an end of line.
    const QByteArray slut = pdf.right(64).trimmed();
    if (!slut.endsWith("%%EOF"))
        return false;
    const qsizetype start = slut.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool ok = false;
    const qint64 offset = slut.mid(start + 9, slut.size() - 5 - start - 9).trimmed().toLongLong(&ok);
    return ok && offset > 0 && offset < pdf.size() && pdf.mid(offset, 4) == "xref";
}

QString nytt_pdf_namn(const QString& mapp)
{
    const QString tid = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QDir dir(mapp);
    for (int n = 1;; ++n) {
        const QString fil =
            dir.filePath(QStringLiteral("%1-%2.pdf").arg(tid).arg(n, 2, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(fil))
            return fil;
    }
}

QtSkrivare::QtSkrivare() : m_matt(1, 1, QImage::Format_RGB32)
{
    const int punkter_per_meter = static_cast<int>(std::lround(metrisk_dpi / 0.0254));
    m_matt.setDotsPerMeterX(punkter_per_meter);
    m_matt.setDotsPerMeterY(punkter_per_meter);
    Skrivare::satt_skrivarval(platform::Skrivarval{QPrinterInfo::defaultPrinterName(), QString()});
}

QtSkrivare::~QtSkrivare()
{
    // A job left open by a printout that never ended it is still sent.
    if (jobb_pagar())
        avsluta_dokument();
}

void QtSkrivare::satt_datamapp(const QString& datamapp)
{
    m_datamapp = datamapp;
}

QString QtSkrivare::pdf_mapp() const
{
    const QString vald = Skrivare::skrivarval().pdfMapp;
    if (!vald.trimmed().isEmpty())
        return vald;
    const QString datamapp = m_datamapp.isEmpty() ? programmets_datamapp() : m_datamapp;
    // The data folder may be named with a drive letter (a Path= line of faktura.ini): its folder here.
    const QString bas = datamapp.isEmpty() ? QDir::currentPath() : platform::los_sokvag(datamapp);
    return QDir(bas).filePath(QStringLiteral("utskrifter"));
}

platform::Skrivarval QtSkrivare::skrivarval() const
{
    platform::Skrivarval val = Skrivare::skrivarval();
    val.pdfMapp = pdf_mapp();
    return val;
}

void QtSkrivare::satt_skrivarval(const platform::Skrivarval& val)
{
    Skrivare::satt_skrivarval(val);
    m_valformat.reset();
}

QString QtSkrivare::vald_systemskrivare() const
{
    const QString namn = Skrivare::skrivarval().skrivare;
    if (namn.isEmpty())
        return QString();
    if (QPrinterInfo::printerInfo(namn).isNull()) {
        qCWarning(lcOutput) << "skrivaren" << namn << "finns inte; utskriften går till PDF";
        return QString();
    }
    return namn;
}

Sidformat QtSkrivare::sidformat() const
{
    if (m_jobbformat)
        return *m_jobbformat;
    if (!m_valformat) {
        const QString namn = vald_systemskrivare();
        if (namn.isEmpty()) {
            m_valformat = Sidformat::a4();
        } else {
            QPrinter printer(QPrinterInfo::printerInfo(namn), QPrinter::HighResolution);
            m_valformat = format_for(printer);
        }
    }
    return *m_valformat;
}

bool QtSkrivare::oppna_jobb()
{
    const QString namn = vald_systemskrivare();
    if (namn.isEmpty())
        return oppna_pdf();

    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(namn), QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Vexmora"));
    const Sidformat format = format_for(*printer);
    if (!m_painter.begin(printer.get())) {
        qCWarning(lcOutput) << "skrivaren" << namn << "kunde inte ta emot utskriften";
        return false;
    }
    m_enhet = std::move(printer);
    m_jobbformat = format;
    m_senaste_pdf.clear();
    m_pdf_jobb = false;
    return true;
}

bool QtSkrivare::oppna_pdf()
{
    const QString mapp = pdf_mapp();
    if (!QDir().mkpath(mapp)) {
        qCWarning(lcOutput) << "PDF-mappen" << mapp << "kunde inte skapas";
        return false;
    }
    if (!QFileInfo(mapp).isWritable()) {
        qCWarning(lcOutput) << "PDF-mappen" << mapp << "går inte att skriva i";
        return false;
    }
    const QString fil = nytt_pdf_namn(omgangens_mapp(mapp));
    const Sidformat format = Sidformat::a4();
    auto data = std::make_unique<QBuffer>();
    data->open(QIODevice::WriteOnly);
    auto pdf = std::make_unique<QPdfWriter>(data.get());
    pdf->setCreator(QStringLiteral("Vexmora"));
    pdf->setTitle(QFileInfo(fil).completeBaseName());
    pdf->setResolution(static_cast<int>(format.dpi_x));
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   format.marginal_twips / 20.0, QPageLayout::Point));
    if (!m_painter.begin(pdf.get())) {
        qCWarning(lcOutput) << "PDF-filen" << fil << "kunde inte skrivas";
        return false;
    }
    m_enhet = std::move(pdf);
    m_pdfdata = std::move(data);
    m_jobbformat = format;
    m_senaste_pdf = fil;
    m_pdf_jobb = true;
    return true;
}

bool QtSkrivare::lagg_pdf_pa_plats()
{
    const QByteArray pdf = m_pdfdata ? m_pdfdata->data() : QByteArray();
    if (!hel_pdf(pdf)) {
        qCWarning(lcOutput) << "PDF-filen" << m_senaste_pdf << "blev inte hel och skrivs inte";
        return false;
    }
    // Written beside its place and put there only once it is on the disk whole, so that a full disk or a
    // broken connection leaves no cut file that would pass for a printout.
    if (!platform::skriv_fil_atomiskt(m_senaste_pdf, pdf)) {
        qCWarning(lcOutput) << "PDF-filen" << m_senaste_pdf << "kunde inte skrivas";
        return false;
    }
    if (QFileInfo(m_senaste_pdf).size() != pdf.size()) {
        qCWarning(lcOutput) << "PDF-filen" << m_senaste_pdf << "fick inte hela sitt innehåll";
        QFile::remove(m_senaste_pdf);
        return false;
    }
    return true;
}

void QtSkrivare::ny_sida_i_jobb()
{
    if (m_enhet && !m_enhet->newPage())
        qCWarning(lcOutput) << "ny sida kunde inte påbörjas";
}

void QtSkrivare::stang_jobb()
{
    bool klar = true;
    if (m_painter.isActive() && !m_painter.end()) {
        qCWarning(lcOutput) << "utskriften kunde inte avslutas";
        klar = false;
    }
    // The print system tells a job it could not take only through the printer's state.
    if (auto* printer = dynamic_cast<QPrinter*>(m_enhet.get());
        klar && printer &&
        (printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted)) {
        qCWarning(lcOutput) << "skrivaren" << printer->printerName() << "tog inte emot utskriften";
        klar = false;
    }
    m_enhet.reset();
    m_jobbformat.reset();
    const bool till_fil = m_pdf_jobb;
    m_pdf_jobb = false;
    if (till_fil && klar)
        klar = lagg_pdf_pa_plats();
    m_pdfdata.reset();
    if (!klar) {
        if (till_fil)
            m_senaste_pdf.clear();
        jobbet_misslyckades();
        return;
    }
    if (till_fil)
        visa_pdf(m_senaste_pdf);
}

void QtSkrivare::visa_pdf(const QString& fil)
{
    if (g_omgangar > 0)
        g_omgangens_pdf.append(fil);
    else
        visa_pdf_fil(fil);
}

Utskriftsomgang::Utskriftsomgang()
{
    ++g_omgangar;
}

Utskriftsomgang::~Utskriftsomgang()
{
    if (--g_omgangar > 0)
        return;
    const QStringList filer = std::exchange(g_omgangens_pdf, {});
    const QString mapp = std::exchange(g_omgangsmapp, {});
    visa_omgangens_pdf(filer, mapp);
}

double QtSkrivare::radhojd_twips(const QFont& font) const
{
    return QFontMetricsF(font, &m_matt).lineSpacing() * 1440.0 / metrisk_dpi;
}

double QtSkrivare::textbredd_twips(const QFont& font, const QString& text) const
{
    return QFontMetricsF(font, &m_matt).horizontalAdvance(text) * 1440.0 / metrisk_dpi;
}

QPointF QtSkrivare::till_enhet(QPointF twips) const
{
    const Sidformat f = sidformat();
    return QPointF(twips.x() * f.dpi_x / 1440.0, twips.y() * f.dpi_y / 1440.0);
}

void QtSkrivare::rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg)
{
    if (!m_painter.isActive() || text.isEmpty())
        return;
    m_painter.setFont(font);
    m_painter.setPen(farg);
    const QPointF topp = till_enhet(pos);
    const double ascent = QFontMetricsF(font, m_painter.device()).ascent();
    m_painter.drawText(QPointF(topp.x(), topp.y() + ascent), text);
}

void QtSkrivare::rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta)
{
    if (!m_painter.isActive())
        return;
    QPen penna(farg);
    penna.setWidthF(ritbredd);
    penna.setCapStyle(Qt::RoundCap);
    penna.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(penna);
    const QPointF a = till_enhet(fran);
    const QPointF b = till_enhet(till);
    switch (ruta) {
    case Ruta::Ingen:
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawLine(a, b);
        break;
    case Ruta::Kontur:
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(a, b).normalized());
        break;
    case Ruta::Fylld:
        m_painter.setBrush(farg);
        m_painter.drawRect(QRectF(a, b).normalized());
        break;
    }
}

void QtSkrivare::rita_bild(const QImage& bild, const QRectF& mal)
{
    if (!m_painter.isActive())
        return;
    m_painter.drawImage(QRectF(till_enhet(mal.topLeft()), till_enhet(mal.bottomRight())), bild);
}

void ange_datamapp(const QString& datamapp)
{
    // Kept for the printer rather than handed to it: making the printer asks the print system for its
    // default printer, which the start-up need not wait for.
    programmets_datamapp() = datamapp;
}

} // namespace output
