#include "platform/mappar.h"

#include "platform/logg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace platform
{

namespace
{

QString ren_mapp(const QString& mapp)
{
    return QDir::cleanPath(QDir(mapp).absolutePath());
}

} // namespace

QString windowsmapp()
{
    const QString satt = qEnvironmentVariable("VEXMORA_WINDOWS");
    const QString mapp =
        ren_mapp(satt.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/vexmora") : satt);
    if (!QFileInfo(mapp).isDir() && !QDir().mkpath(mapp)) {
        qCWarning(lcPlatform) << "Windows folder could not be created:" << mapp;
    }
    return mapp;
}

QString programmapp()
{
    const QString satt = qEnvironmentVariable("VEXMORA_PROGRAM");
    if (!satt.isEmpty()) {
        return ren_mapp(satt);
    }
    if (QCoreApplication::instance()) {
        return ren_mapp(QCoreApplication::applicationDirPath());
    }
    // Before the application object exists Qt cannot tell; the kernel can.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return ren_mapp(QFileInfo(exe.canonicalFilePath()).absolutePath());
}

QString windows_anvandare()
{
    // Shells set USER, but a program started by a service or a desktop file may only have LOGNAME or
    // nothing; the account itself always has a name.
    for (const char* namn : {"USER", "LOGNAME"}) {
        const QString v = qEnvironmentVariable(namn);
        if (!v.isEmpty())
            return v;
    }
    if (const passwd* pw = getpwuid(getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

} // namespace platform
