/*
 * Mounts a size-limited tmpfs over a folder and copies the folder's files onto it; a test can then
 * fill the space with one padding file and free it again. The constructor records its first
 * failure in m_fel and stops there. m_monterad is set only once the mount succeeds, so the
 * destructor unmounts only then.
 */
#include "support/liten_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport
{

LitenDisk::LitenDisk(const QString& mapp, qint64 storlek) : m_mapp(mapp), m_fyllnad(mapp + "/fyllnad.bin")
{
    // Files are read into memory before mounting because the mount hides the folder's own
    // contents; subfolders are not copied.
    std::map<QString, QByteArray> filer;
    for (const QFileInfo& fil : QDir(mapp).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(fil.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            m_fel = "cannot read " + fil.filePath();
            return;
        }
        filer[fil.fileName()] = f.readAll();
    }
    const QByteArray val = "size=" + QByteArray::number(storlek);
    if (::mount("tmpfs", QFile::encodeName(mapp).constData(), "tmpfs", 0, val.constData()) != 0) {
        m_fel = QString("a tmpfs cannot be mounted here: ") + std::strerror(errno);
        return;
    }
    m_monterad = true;
    for (const auto& [namn, innehall] : filer) {
        QFile f(mapp + '/' + namn);
        if (!f.open(QIODevice::WriteOnly) || f.write(innehall) != innehall.size()) {
            m_fel = "the disk is too small for " + namn;
            return;
        }
    }
}

LitenDisk::~LitenDisk()
{
    if (m_monterad)
        ::umount2(QFile::encodeName(m_mapp).constData(), MNT_DETACH);
}

qint64 LitenDisk::ledigt() const
{
    struct statvfs st {
    };
    if (::statvfs(QFile::encodeName(m_mapp).constData(), &st) != 0)
        return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool LitenDisk::fyll(qint64 ledigt_kvar)
{
    const int fd = ::open(QFile::encodeName(m_fyllnad).constData(), O_CREAT | O_WRONLY | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Writes whole 4096-byte blocks until a write comes up short or fails, which marks the disk as
    // full.
    while (::write(fd, block.constData(), size_t(block.size())) == block.size()) {
    }
    // Full now; give back what is to stay free.
    const off_t storlek = ::lseek(fd, 0, SEEK_END);
    // Truncating by `ledigt_kvar` bytes hands them back: a 1,048,576-byte filling with 8,192 bytes
    // to stay free is cut to 1,040,384. A filling smaller than the space asked for fails.
    const bool ok = storlek >= ledigt_kvar && ::ftruncate(fd, storlek - off_t(ledigt_kvar)) == 0;
    ::close(fd);
    // Confirmed through statvfs, since free space is counted in whole units of f_frsize.
    return ok && ledigt() >= ledigt_kvar;
}

void LitenDisk::tom()
{
    QFile::remove(m_fyllnad);
}

} // namespace testsupport
