/*
 * Keeps the program's one dialog service in a function-local static and creates the Qt
 * implementation on first use if nothing was installed.
 */
#include "platform/dialoger.h"

#include "platform/dialoger_qt.h"

namespace platform
{

namespace
{

std::unique_ptr<Dialoger>& installerade()
{
    static std::unique_ptr<Dialoger> dialoger;
    return dialoger;
}

} // namespace

Dialoger& dialoger()
{
    auto& d = installerade();
    if (!d) {
        d = std::make_unique<QtDialoger>();
    }
    return *d;
}

std::unique_ptr<Dialoger> installera_dialoger(std::unique_ptr<Dialoger> ny)
{
    std::unique_ptr<Dialoger> forra = std::move(installerade());
    // Installing null makes the next dialoger() call create a fresh Qt service.
    installerade() = std::move(ny);
    return forra;
}

} // namespace platform
