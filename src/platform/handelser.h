#pragma once

#include <QCoreApplication>

namespace platform
{

// Yields to the event queue: pending paints, timers and input run before the caller goes on.
inline void doevents()
{
    QCoreApplication::processEvents();
}

} // namespace platform
