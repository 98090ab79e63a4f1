#pragma once

#include <functional>

namespace app
{

// Called by both exit handlers (the order window's and the material window's) just before they unload the
// windows. Nothing needs preparing today; the call keeps the one place where something would.
void forbered_avslut();

// Runs the start-up from the event loop: the login takes input while the start-up still reads, and an
// "Avsluta" meanwhile must find a loop to end. Until the start-up is through the program ends only by its
// own "Avsluta": the first start's message boxes close while no other window shows yet.
void starta_i_loopen(std::function<void()> start);

} // namespace app
