#include "platform/fargkarta.h"

#include "platform/logg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#ifdef VEXMORA_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace platform
{

namespace
{

#ifdef VEXMORA_XCB

// The screen whose visual the window has as its own, or none.
const xcb_screen_t* skarm_med_visual(xcb_connection_t* c, xcb_visualid_t visual)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it))
        if (it.data->root_visual == visual)
            return it.data;
    return nullptr;
}

void satt_skarmens_fargkarta(QWindow& fonster)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(fonster.winId());
    xcb_get_window_attributes_reply_t* attr =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!attr)
        return;
    // A window of another visual (one with an alpha channel) must keep a map of its own visual.
    if (const xcb_screen_t* skarm = skarm_med_visual(c, attr->visual);
        skarm && attr->colormap != skarm->default_colormap) {
        const uint32_t karta = skarm->default_colormap;
        xcb_change_window_attributes(c, id, XCB_CW_COLORMAP, &karta);
        xcb_flush(c);
    }
    std::free(attr);
}

#else

void satt_skarmens_fargkarta(QWindow&) {}

#endif

// Sees every window of the program as its window on the display is made, also when Qt makes it anew.
class Fargkartefilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto* fonster = qobject_cast<QWindow*>(objekt);
                fonster && fonster->surfaceClass() == QSurface::Window)
                satt_skarmens_fargkarta(*fonster);
        }
        return QObject::eventFilter(objekt, e);
    }
};

} // namespace

void anvand_skarmens_fargkarta()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new Fargkartefilter(app));
    // Windows made before this call.
    for (QWindow* fonster : QGuiApplication::allWindows())
        if (fonster->handle())
            satt_skarmens_fargkarta(*fonster);
}

} // namespace platform
