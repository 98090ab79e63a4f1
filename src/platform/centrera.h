#pragma once

#include <QScreen>
#include <QWidget>

namespace platform
{

// Puts a window in the middle of its screen, the place of the program's centred windows.
inline void centrera(QWidget& fonster)
{
    if (const QScreen* skarm = fonster.screen())
        fonster.move(skarm->availableGeometry().center() - fonster.rect().center());
}

} // namespace platform
