#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform
{

// Opens addresses and files and starts outside programs. Programs get an argument list and are never run
// through a shell. Tests install a recording service instead, so no test starts a real program.
class Skal
{
public:
    virtual ~Skal() = default;

    // A web address ("www.firma.se", "https://...") or a mail link ("mailto:..."); other kinds are refused.
    virtual bool oppna_adress(const QString& adress) = 0;
    // A file in the program the desktop opens it with. The name goes through the file resolver.
    virtual bool oppna_fil(const QString& sokvag) = 0;
    // Starts the program without waiting for it.
    virtual bool starta_program(const QString& program, const QStringList& argument) = 0;
};

// The installed service; before anything is installed this is the one over QDesktopServices and QProcess.
Skal& skal();
// Installs a service (nullptr: the desktop one again) and returns the previous one.
std::unique_ptr<Skal> installera_skal(std::unique_ptr<Skal> ny);

// Shorthands over the installed service.
bool oppna_adress(const QString& adress);
bool oppna_fil(const QString& sokvag);
bool starta_program(const QString& program, const QStringList& argument);

} // namespace platform
