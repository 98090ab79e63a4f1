#pragma once

#include "output/skrivare.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>

class QBuffer;
class QPagedPaintDevice;

namespace output
{

// The printer of the program: each job goes to the system printer chosen in the printer set-up, or, when no
// printer is chosen or the chosen one is not there, to a PDF file of its own in the PDF folder, which is
// opened for the user when the job ends. A job counts as printed only when it is whole: a PDF file only
// once it lies complete on its disk, a printer job only when the print system took it without error;
// otherwise the job is counted as failed (Skrivare::misslyckade_jobb) and no file of it is left.
class QtSkrivare : public Skrivare
{
public:
    // The choice starts as the system's default printer; with none, PDF files.
    QtSkrivare();
    ~QtSkrivare() override;

    // The data folder (ange_datamapp's until one is set); the PDF folder is its `utskrifter` unless the
    // set-up chose another.
    void satt_datamapp(const QString& datamapp);
    QString pdf_mapp() const;
    // The file of the latest PDF job, empty when no job has gone to a file.
    QString senaste_pdf() const { return m_senaste_pdf; }

    // The choice, with the PDF folder in force filled in.
    platform::Skrivarval skrivarval() const override;
    void satt_skrivarval(const platform::Skrivarval& val) override;

protected:
    Sidformat sidformat() const override;
    bool oppna_jobb() override;
    void ny_sida_i_jobb() override;
    void stang_jobb() override;

    double radhojd_twips(const QFont& font) const override;
    double textbredd_twips(const QFont& font, const QString& text) const override;
    void rita_text(QPointF pos, const QString& text, const QFont& font, const QColor& farg) override;
    void rita_linje(QPointF fran, QPointF till, const QColor& farg, int ritbredd, Ruta ruta) override;
    void rita_bild(const QImage& bild, const QRectF& mal) override;

private:
    // The chosen system printer when it exists, else empty (PDF).
    QString vald_systemskrivare() const;
    bool oppna_pdf();
    // Puts the PDF that the job drew in its file; false, with nothing left on disk, when it is not whole.
    bool lagg_pdf_pa_plats();
    void visa_pdf(const QString& fil);
    QPointF till_enhet(QPointF twips) const;

    // A PDF job is drawn in memory and written to its file whole at the job's end.
    std::unique_ptr<QBuffer> m_pdfdata;
    std::unique_ptr<QPagedPaintDevice> m_enhet;
    QPainter m_painter;
    std::optional<Sidformat> m_jobbformat;
    mutable std::optional<Sidformat> m_valformat;
    // Measures fonts at 1440 dpi, so that one device pixel is one twip.
    QImage m_matt;
    QString m_datamapp;
    QString m_senaste_pdf;
    bool m_pdf_jobb = false; // the open job goes to m_senaste_pdf
};

// Tells the Qt printers where the data folder is (for the default PDF folder), the program's printer
// among them whenever it is made.
void ange_datamapp(const QString& datamapp);

// The name of the next PDF file in `mapp`: the time to the millisecond and a counter, so names sort by time.
QString nytt_pdf_namn(const QString& mapp);

// True when `pdf` is a whole PDF file as a reader needs it: its header, and at its end the cross-reference
// offset and "%%EOF", the offset pointing at the cross-reference table. A file cut short anywhere fails.
bool hel_pdf(const QByteArray& pdf);

} // namespace output
