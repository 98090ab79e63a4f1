#pragma once

#include "output/rityta.h"
#include "platform/dialoger.h"

#include <QMarginsF>
#include <QSizeF>

#include <memory>

namespace output
{

// The sheet a printer prints on: its size, the margins it cannot print in, and its resolution.
struct Sidformat {
    QSizeF papper_twips;
    QMarginsF marginal_twips;
    double dpi_x = 600;
    double dpi_y = 600;

    QSizeF yta_twips() const;
    // Portrait A4 with the 1/6-inch margins of a common office laser printer, at 600 dpi.
    static Sidformat a4();
};

// The program's printer. Positions are measured from the top-left corner of the printable area. A print job
// begins with the first output after the previous end of document and is sent by avsluta_dokument(); each
// printed copy is its own job. Font, colours and scale carry over from job to job, as the printouts expect.
//
// Nothing that fails here is shown to the user: an output that cannot be made is skipped and logged, and
// the current position moves on as if it had been printed.
class Skrivare : public Rityta
{
public:
    ~Skrivare() override;

    // Ends the page; the current position goes to the top-left corner of the next one.
    void ny_sida();
    // 1 on the first page of a job, and before a job has begun.
    int sidnummer() const { return m_sida; }
    // Sends the job. Without output since the last end there is no job and nothing is sent.
    void avsluta_dokument();
    bool jobb_pagar() const { return m_jobb == Jobbstatus::Oppet; }
    // How many jobs could not be begun or sent since the printer was made; a run compares the count before
    // and after its copies to learn that a printout was not written.
    int misslyckade_jobb() const { return m_misslyckade; }

    // The choice of the printer set-up; it decides where later jobs go.
    virtual platform::Skrivarval skrivarval() const { return m_val; }
    virtual void satt_skrivarval(const platform::Skrivarval& val) { m_val = val; }

protected:
    Skrivare();

    virtual Sidformat sidformat() const = 0;
    // Opens the device for a new job with its first page; false when there is nothing to print on.
    virtual bool oppna_jobb() = 0;
    virtual void ny_sida_i_jobb() = 0;
    virtual void stang_jobb() = 0;

    QSizeF yta_twips() const override { return sidformat().yta_twips(); }
    double dpi_x() const override { return sidformat().dpi_x; }
    double dpi_y() const override { return sidformat().dpi_y; }
    bool borja_utdata() override;
    // A device calls this when the job it closes could not be written.
    void jobbet_misslyckades() { ++m_misslyckade; }
    void fore_textrad(double radhojd_twips) override;

private:
    enum class Jobbstatus { Inget, Oppet, Misslyckat };

    Jobbstatus m_jobb = Jobbstatus::Inget;
    int m_sida = 1;
    int m_misslyckade = 0;
    platform::Skrivarval m_val;
};

// The program's one printer. Before anything is installed it is the Qt printer (QtSkrivare).
Skrivare& skrivare();
// Installs a printer (tests install the recording one) and returns the previous one. An open job of the
// previous printer stays open until its owner ends it.
std::unique_ptr<Skrivare> installera_skrivare(std::unique_ptr<Skrivare> ny);

// A run that prints many documents in a row (a batch, or several copies) holds one of these while it
// prints. The PDF files its jobs make are then shown once, when the outermost one ends, instead of one
// viewer or message per job; a run with a single file shows that file as a single job does.
class Utskriftsomgang
{
public:
    Utskriftsomgang();
    ~Utskriftsomgang();
    Utskriftsomgang(const Utskriftsomgang&) = delete;
    Utskriftsomgang& operator=(const Utskriftsomgang&) = delete;
};

} // namespace output
