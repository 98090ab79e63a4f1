#pragma once

// A bench run works in a Windows folder and a program folder of its own: it neither reads the settings,
// log or data folder of the program in use or of another run, nor leaves any behind. Made first in main().

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace bench
{

class EgnaMappar
{
public:
    EgnaMappar()
        : windows(m_rot.filePath(QStringLiteral("windows"))),
          program(m_rot.filePath(QStringLiteral("program")))
    {
        if (!m_rot.isValid() || !QDir().mkpath(windows) || !QDir().mkpath(program))
            qFatal("the bench's own folders could not be made");
        qputenv("VEXMORA_WINDOWS", windows.toUtf8());
        qputenv("VEXMORA_PROGRAM", program.toUtf8());
    }

private:
    QTemporaryDir m_rot;

public:
    const QString windows;
    const QString program;
};

} // namespace bench
