#include "output/skrivare.h"

#include "output/qtskrivare.h"
#include "platform/logg.h"

#include <QCoreApplication>

namespace output
{

namespace
{

// Printers print in the printer's own standard font until a printout names another one.
constexpr auto standardfont = "Arial";
constexpr double standardstorlek = 10;

void forstor_programskrivaren();

std::unique_ptr<Skrivare>& programskrivare()
{
    static std::unique_ptr<Skrivare> skrivaren;
    // The printer holds Qt paint devices and fonts: it must go before the application object does.
    static const bool stadad = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(forstor_programskrivaren);
        return true;
    }();
    (void)stadad;
    return skrivaren;
}

void forstor_programskrivaren()
{
    programskrivare().reset();
}

} // namespace

QSizeF Sidformat::yta_twips() const
{
    return QSizeF(papper_twips.width() - marginal_twips.left() - marginal_twips.right(),
                  papper_twips.height() - marginal_twips.top() - marginal_twips.bottom());
}

Sidformat Sidformat::a4()
{
    Sidformat f;
    f.papper_twips = QSizeF(210.0 * 1440.0 / 25.4, 297.0 * 1440.0 / 25.4);
    f.marginal_twips = QMarginsF(240, 240, 240, 240);
    f.dpi_x = 600;
    f.dpi_y = 600;
    return f;
}

Skrivare::Skrivare() : Rityta(QString::fromLatin1(standardfont), standardstorlek) {}

Skrivare::~Skrivare() = default;

bool Skrivare::borja_utdata()
{
    if (m_jobb == Jobbstatus::Oppet)
        return true;
    if (m_jobb == Jobbstatus::Misslyckat)
        return false;
    m_sida = 1;
    if (oppna_jobb()) {
        m_jobb = Jobbstatus::Oppet;
        return true;
    }
    // One line per job: the rest of the job's output is skipped without further notice.
    qCWarning(lcOutput) << "utskriften kunde inte påbörjas; jobbet skrivs inte ut";
    m_jobb = Jobbstatus::Misslyckat;
    jobbet_misslyckades();
    return false;
}

void Skrivare::fore_textrad(double radhojd_twips)
{
    // A line that does not fit goes to the top of a new page, at the same x.
    if (twips_y() > 0 && twips_y() + radhojd_twips > yta_twips().height()) {
        const double x = twips_x();
        ny_sida();
        satt_twips_position(x, 0);
    }
}

void Skrivare::ny_sida()
{
    if (borja_utdata())
        ny_sida_i_jobb();
    ++m_sida;
    satt_twips_position(0, 0);
}

void Skrivare::avsluta_dokument()
{
    if (m_jobb == Jobbstatus::Oppet)
        stang_jobb();
    m_jobb = Jobbstatus::Inget;
    m_sida = 1;
    satt_twips_position(0, 0);
}

Skrivare& skrivare()
{
    auto& skrivaren = programskrivare();
    if (!skrivaren)
        skrivaren = std::make_unique<QtSkrivare>();
    return *skrivaren;
}

std::unique_ptr<Skrivare> installera_skrivare(std::unique_ptr<Skrivare> ny)
{
    auto& skrivaren = programskrivare();
    std::unique_ptr<Skrivare> forra = std::move(skrivaren);
    skrivaren = std::move(ny);
    return forra;
}

} // namespace output
