#include "app/prislisteimport.h"

#include "platform/logg.h"

namespace app
{

bool visa_prislisteimport()
{
    qCInfo(lcApp) << "No price-list import window yet; newborn.zz1 stays";
    return false;
}

} // namespace app
