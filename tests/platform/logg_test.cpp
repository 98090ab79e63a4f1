/*
 * Starts logging inside a test installation, writes a warning, a debug and an info line, and
 * checks that only the warning and the info line reach vexmora.log in the Windows folder, which
 * loggfil() also names.
 */
#include "platform/logg.h"

#include "support/installation.h"

#include <gtest/gtest.h>

namespace
{

using Logg = testsupport::Installation;

TEST_F(Logg, LinesGoToTheLogInTheWindowsFolder)
{
    platform::starta_loggning();
    qCWarning(lcDatastore) << "Tabellen saknas:"
                           << "order";
    // This debug line is expected to be left out of the log, so the file holds two lines, not
    // three.
    qCDebug(lcOrders) << "syns inte";
    qCInfo(lcOrders) << "Order sparad";
    // Puts Qt's default message handler back, so later output in the test run is not written into
    // this installation's log.
    qInstallMessageHandler(nullptr);

    const QString logg = QString::fromUtf8(las_fil(windowsmapp() + QStringLiteral("/vexmora.log")));
    const QStringList rader = logg.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only the line endings are compared, from the category onwards, so whatever the handler
    // writes before them is not checked.
    ASSERT_EQ(rader.size(), 2) << logg.toStdString();
    EXPECT_TRUE(rader[0].endsWith(QStringLiteral(" vexmora.datastore warning: Tabellen saknas: order")))
        << rader[0].toStdString();
    EXPECT_TRUE(rader[1].endsWith(QStringLiteral(" vexmora.orders info: Order sparad")))
        << rader[1].toStdString();
    EXPECT_EQ(platform::loggfil(), windowsmapp() + QStringLiteral("/vexmora.log"));
}

} // namespace
