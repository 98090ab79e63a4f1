#pragma once

#include <QString>

namespace platform
{

// The clipboard's text. Within one process (tests under the offscreen platform too) what is set is what
// is read back.
void satt_urklipp(const QString& text);
QString hamta_urklipp();

} // namespace platform
