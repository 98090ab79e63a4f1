#pragma once

#include <functional>

namespace app
{

// Called by both exit handlers (the order window's and the material window's) just before they unload the
// windows. Nothing needs preparing today; the call keeps the one place where something would.
void forbered_avslut();

// Runs the start-up from the event loop: the login takes input while the start-up still reads, and an
// "Avsluta" meanwhile must find a loop to end. From then on the program ends only by its own ends (the
// login's "Avsluta", the order and material windows' exit), never because its last window closed.
void starta_i_loopen(std::function<void()> start);

// The program's ends (the login's "Avsluta" and the order window's) mark that the program ends before they
// end the event loop. Once Qt is told to end, every message box closes the moment it opens, answered with
// its default: a start-up still under way stops where it is, and nothing waiting in the event queue asks
// its question any more.
void markera_avslut();
// Whether the program has been marked as ending in this run (since the start-up began, or the windows
// were last all closed).
bool avslutas();
// A new run: the start-up begins, or every window has been closed.
void ny_korning();

} // namespace app
