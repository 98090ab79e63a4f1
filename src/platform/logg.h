#pragma once

#include <QLoggingCategory>

// One category per folder, so that QT_LOGGING_RULES can pick out the part of the program a failure came
// from ("vexmora.datastore.debug=true"). Debug lines are off unless a rule turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcCommon)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcDatastore)
Q_DECLARE_LOGGING_CATEGORY(lcOutput)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcOrders)
Q_DECLARE_LOGGING_CATEGORY(lcInvoicing)
Q_DECLARE_LOGGING_CATEGORY(lcPricelists)
Q_DECLARE_LOGGING_CATEGORY(lcExchange)

namespace platform
{

// Many steps of the program fail and go on without a word to the user; each such failure still writes one
// line, and this handler sends every line both to standard error and to vexmora.log in the Windows folder,
// where it can be found after the program has closed.
void starta_loggning();

// The log file of the current Windows folder.
QString loggfil();

} // namespace platform
