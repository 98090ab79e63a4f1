#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

namespace platform
{

// Every data file of the program is named the Windows way: backslashes, a drive letter, and any mix of
// upper and lower case (the same database is RAPP.MDB in one place and rapp.mdb in another). This turns
// such a name into the Linux path of the file:
// - "\" and "/" both separate folders; empty parts and "." are skipped, ".." goes up;
// - a leading drive letter ("c:", "D:") is replaced by its folder from the drive map; an unmapped drive
//   gives "" (a path that names nothing);
// - each part that exists is matched without regard to case (an exact match first);
// - from the first part that does not exist on, the parts keep the spelling given, so that a new file gets
//   the name its caller wrote;
// - a relative name is taken from the current folder.
// The result is absolute and cleaned, without a separator at the end. "" gives "".
QString los_sokvag(const QString& windowsSokvag);

// While an object of this kind lives, the resolver lists each folder it looks into once, and a name it has
// handed out for a file not yet there counts as that file's spelling from then on. A run that makes many
// files in one folder (the indexing's group files) then costs one listing, not one per file. Only for runs
// during which no other program adds files to those folders; objects may nest.
class Mappminne
{
public:
    Mappminne();
    ~Mappminne();
    Mappminne(const Mappminne&) = delete;
    Mappminne& operator=(const Mappminne&) = delete;
};

// True when the name resolves to an existing file (not a folder).
bool fil_finns(const QString& sokvag);

// True when the name resolves to an existing folder.
bool mapp_finns(const QString& sokvag);

// mapp & "\" & filnamn, as the program builds its file names, resolved.
QString sokvag(const QString& mapp, const QString& filnamn);

// Writes a whole file through the resolver: first to a temporary file in the same folder, which then
// takes the old file's place, so a failed write (a full disk included) leaves the old file as it was.
[[nodiscard]] bool skriv_fil_atomiskt(const QString& sokvag, const QByteArray& bytes);

// The same for a file written piece by piece: nothing takes the old file's place until klar() succeeds,
// and an object let go before that leaves the old file as it was.
class Atomiskfil
{
public:
    explicit Atomiskfil(const QString& sokvag);
    ~Atomiskfil();
    Atomiskfil(const Atomiskfil&) = delete;
    Atomiskfil& operator=(const Atomiskfil&) = delete;

    // False once any write failed (the file could not be opened included); later writes do nothing.
    bool skriv(const QByteArray& bytes);
    bool klar();

private:
    std::unique_ptr<QSaveFile> m_fil;
    QString m_sokvag;
    bool m_ok = false;
};

} // namespace platform
