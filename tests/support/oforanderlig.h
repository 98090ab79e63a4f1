#pragma once

// Makes a file or a folder immutable for the lifetime of the guard, the way a file locked by another
// program or a write-protected folder refuses changes. The tests run as root, which passes by the access
// rights of a read-only file or folder, but not by the immutable flag: a file then cannot be changed,
// deleted or replaced, and a folder gets no new files.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testsupport
{

class Oforanderlig
{
public:
    explicit Oforanderlig(const QString& sokvag) : m_sokvag(QFile::encodeName(sokvag))
    {
        m_satt = flagga(true);
    }
    ~Oforanderlig()
    {
        if (m_satt)
            flagga(false);
    }
    Oforanderlig(const Oforanderlig&) = delete;
    Oforanderlig& operator=(const Oforanderlig&) = delete;

    // False when the file system does not take the flag; the test then cannot make its failure.
    bool satt() const { return m_satt; }

private:
    bool flagga(bool pa)
    {
        const int fd = ::open(m_sokvag.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flaggor = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flaggor) == 0;
        if (ok) {
            flaggor = pa ? (flaggor | FS_IMMUTABLE_FL) : (flaggor & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flaggor) == 0;
        }
        ::close(fd);
        return ok;
    }

    QByteArray m_sokvag;
    bool m_satt = false;
};

} // namespace testsupport
