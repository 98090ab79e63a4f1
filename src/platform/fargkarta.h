#pragma once

namespace platform
{

// On an X display, gives every window of the program the screen's own colour map wherever the window uses
// the screen's own visual. Qt makes a colour map of its own for its windows even then, and with no window
// manager to install it, a reader of the screen that honours colour maps (xwd, and what is built like it)
// reads a window that lies over another of the program's windows as a black rectangle: a message box or
// the verification box over the login window shows black. With the screen's map the screen shows what was
// painted. Elsewhere (offscreen, Wayland) nothing is done. Called once, after the application is made.
void anvand_skarmens_fargkarta();

} // namespace platform
