#pragma once

#include <Qt>

class QWidget;

namespace platform
{

// The program's small modeless windows (the price-list import, the price-list names, the own articles, the
// password change, …) lie over the maximised order and material windows, which have no task-bar entry to
// bring them back by. Under a window manager one click on the big window would bury them. A small window
// is therefore a tool window, and when it is shown it is made transient for the window it is opened from
// (the active one), which the window manager then keeps it above.

// Makes `fonster` a small window with the given title-bar hints. Called in its constructor.
void gor_till_smafonster(QWidget& fonster, Qt::WindowFlags tips = {});

// From now on every tool window shown is kept above the window it is opened from. Called once, after the
// application is made.
void hall_smafonster_ovanfor();

} // namespace platform
