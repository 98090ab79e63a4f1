#pragma once

namespace app
{

// Called by both exit handlers (the order window's and the material window's) just before they unload the
// windows. Nothing needs preparing today; the call keeps the one place where something would.
void forbered_avslut();

} // namespace app
