// Claims on ready orders: one locked byte per order row in the data folder's claim file.

#include "invoicing/ansprak.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace invoicing
{

namespace
{

datastore::Fel fel_av(int fel)
{
    switch (fel) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return datastore::Fel::Full;
    case EACCES:
    case EPERM:
    case EROFS:
        return datastore::Fel::Skrivskyddad;
    default:
        return datastore::Fel::Annat;
    }
}

} // namespace

std::unique_ptr<Ansprak> Ansprak::oppna(const QString& datamapp, datastore::Fel* fel)
{
    const QString fil = platform::sokvag(datamapp, QStringLiteral("korning.lck"));
    // Every installation sharing the folder must be able to lock it, whoever made it.
    const int fd = ::open(QFile::encodeName(fil).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int orsak = errno;
        qCWarning(lcInvoicing) << "The claim file" << fil << "cannot be opened:" << std::strerror(orsak);
        if (fel)
            *fel = fel_av(orsak);
        return nullptr;
    }
    return std::unique_ptr<Ansprak>(new Ansprak(fd));
}

Ansprak::~Ansprak()
{
    // Closing the file lets every lock of this process on it go.
    ::close(m_fd);
}

Ansprak::Utfall Ansprak::ta(qint64 radid)
{
    if (m_egna.contains(radid))
        return Utfall::Tagen;
    if (radid < 0) {
        m_fel = datastore::Fel::Annat;
        return Utfall::Fel;
    }
    struct flock las = {};
    las.l_type = F_WRLCK;
    las.l_whence = SEEK_SET;
    las.l_start = off_t(radid);
    las.l_len = 1;
    if (::fcntl(m_fd, F_SETLK, &las) == 0) {
        m_egna.insert(radid);
        return Utfall::Tagen;
    }
    const int orsak = errno;
    if (orsak == EACCES || orsak == EAGAIN)
        return Utfall::AvAnnan;
    qCWarning(lcInvoicing) << "The claim of order row" << radid
                           << "cannot be asked for:" << std::strerror(orsak);
    m_fel = fel_av(orsak);
    return Utfall::Fel;
}

} // namespace invoicing
