#include "app/avslut.h"

namespace app
{

void forbered_avslut() {}

} // namespace app
