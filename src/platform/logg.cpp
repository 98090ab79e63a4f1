/*
 * Sets up the program's logging: named categories that show info and above by default, and a
 * message handler that stamps each Qt message with time, category and level. Each line goes to
 * stderr and is appended to vexmora.log in the Windows folder, and a fatal message aborts
 * afterwards. Nothing reaches the file until starta_loggning installs the handler.
 */
#include "platform/logg.h"

#include "platform/mappar.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <mutex>

// QtInfoMsg as the default makes debug messages of these categories silent unless logging rules
// turn them on.
Q_LOGGING_CATEGORY(lcCommon, "vexmora.common", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "vexmora.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDatastore, "vexmora.datastore", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOutput, "vexmora.output", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "vexmora.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOrders, "vexmora.orders", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInvoicing, "vexmora.invoicing", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPricelists, "vexmora.pricelists", QtInfoMsg)
Q_LOGGING_CATEGORY(lcExchange, "vexmora.exchange", QtInfoMsg)

namespace platform
{

namespace
{

const char* nivatext(QtMsgType typ)
{
    switch (typ) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

std::mutex loggmutex;
thread_local bool iLoggning = false;

void skriv_loggrad(QtMsgType typ, const QMessageLogContext& sammanhang, const QString& text)
{
    // Example line shape: "<time> vexmora.app warning: <text>". A message without a category is
    // labelled "default".
    const QString rad = QStringLiteral("%1 %2 %3: %4\n")
                            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                 QString::fromLatin1(sammanhang.category ? sammanhang.category : "default"),
                                 QString::fromLatin1(nivatext(typ)), text);
    const QByteArray utf8 = rad.toUtf8();

    // A line logged while finding the Windows folder must not come back to the file (nor to the lock).
    if (iLoggning) {
        std::fwrite(utf8.constData(), 1, utf8.size(), stderr);
    } else {
        iLoggning = true;
        // One lock covers both stderr and the file, so lines from different threads never
        // interleave.
        std::lock_guard las(loggmutex);
        std::fwrite(utf8.constData(), 1, utf8.size(), stderr);
        std::fflush(stderr);
        // Opened for each line: lines are few (failures), and the Windows folder may change under tests.
        QFile fil(loggfil());
        // If the file cannot be opened, the line is only on stderr.
        if (fil.open(QIODevice::WriteOnly | QIODevice::Append)) {
            fil.write(utf8);
        }
        iLoggning = false;
    }

    // The abort comes after the write, so a fatal line is in the file first.
    if (typ == QtFatalMsg) {
        std::abort();
    }
}

} // namespace

QString loggfil()
{
    return windowsmapp() + QStringLiteral("/vexmora.log");
}

void starta_loggning()
{
    qInstallMessageHandler(skriv_loggrad);
}

} // namespace platform
