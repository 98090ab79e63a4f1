#include "platform/skal.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform
{

namespace
{

class Skrivbordsskal : public Skal
{
public:
    bool oppna_adress(const QString& adress) override
    {
        // fromUserInput turns "www.firma.se" into an http address; only web and mail addresses are opened,
        // so that a stored value can never start a file or program this way.
        const QUrl url = QUrl::fromUserInput(adress.trimmed());
        const QString schema = url.scheme().toLower();
        if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https") &&
                               schema != QLatin1String("mailto"))) {
            qCWarning(lcPlatform) << "Not a web or mail address:" << adress;
            return false;
        }
        if (!QDesktopServices::openUrl(url)) {
            qCWarning(lcPlatform) << "Address could not be opened:" << adress;
            return false;
        }
        return true;
    }

    bool oppna_fil(const QString& sokvag) override
    {
        const QString los = los_sokvag(sokvag);
        if (los.isEmpty() || !QFileInfo::exists(los)) {
            qCWarning(lcPlatform) << "File to open is missing:" << sokvag;
            return false;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(los))) {
            qCWarning(lcPlatform) << "File could not be opened:" << los;
            return false;
        }
        return true;
    }

    bool starta_program(const QString& program, const QStringList& argument) override
    {
        // A bare name is looked up in PATH; a name with a folder in it is a data-file name like any other.
        const bool har_mapp = program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\')) ||
                              (program.size() >= 2 && program.at(1) == QLatin1Char(':'));
        const QString los = har_mapp ? los_sokvag(program) : program;
        if (los.isEmpty() || !QProcess::startDetached(los, argument)) {
            qCWarning(lcPlatform) << "Program could not be started:" << program << argument;
            return false;
        }
        return true;
    }
};

std::unique_ptr<Skal>& installerat()
{
    static std::unique_ptr<Skal> skal;
    return skal;
}

} // namespace

Skal& skal()
{
    auto& s = installerat();
    if (!s) {
        s = std::make_unique<Skrivbordsskal>();
    }
    return *s;
}

std::unique_ptr<Skal> installera_skal(std::unique_ptr<Skal> ny)
{
    std::unique_ptr<Skal> forra = std::move(installerat());
    installerat() = std::move(ny);
    return forra;
}

bool oppna_adress(const QString& adress)
{
    return skal().oppna_adress(adress);
}

bool oppna_fil(const QString& sokvag)
{
    return skal().oppna_fil(sokvag);
}

bool starta_program(const QString& program, const QStringList& argument)
{
    return skal().starta_program(program, argument);
}

} // namespace platform
