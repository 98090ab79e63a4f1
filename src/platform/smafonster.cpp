#include "platform/smafonster.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

#ifdef VEXMORA_XCB
#include <xcb/xcb.h>
#include <xcb/xproto.h>
#endif

namespace platform
{

namespace
{

// Qt tells the window manager a window's owner only as the window is shown; for a window on screen the
// owner is told here, where the display is an X display.
void meddela_agare(QWindow& fonster, QWindow* agare)
{
#ifdef VEXMORA_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !fonster.handle() || !agare || !agare->handle())
        return;
    const auto agarid = static_cast<xcb_window_t>(agare->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fonster.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &agarid);
    xcb_flush(c);
#else
    Q_UNUSED(fonster);
    Q_UNUSED(agare);
#endif
}

// True when `agare` is `fonster` or lies above it through transient parents: it cannot then be its owner.
bool bar_redan(const QWindow* agare, const QWindow* fonster)
{
    for (const QWindow* w = agare; w; w = w->transientParent())
        if (w == fonster)
            return true;
    return false;
}

bool ar_smafonster(const QWidget* w)
{
    return w && w->isWindow() && w->windowType() == Qt::Tool && !qobject_cast<const QDialog*>(w);
}

// The program's window whose window on the display is `fonster`.
QWidget* widget_for(const QWindow* fonster)
{
    if (!fonster)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == fonster)
            return w;
    return nullptr;
}

class Smafonsterfilter : public QObject
{
public:
    explicit Smafonsterfilter(QObject* agare) : QObject(agare)
    {
        // The window with the keyboard: a small window has it without counting as the active window.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* fonster) {
            QWidget* w = widget_for(fonster);
            if (!w || qobject_cast<QDialog*>(w))
                return;
            m_senast_aktiva = w;
            if (w->windowType() == Qt::Window)
                folj_stort_fonster(*w);
        });
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(objekt);
        if (!widget || !widget->isWindow() || qobject_cast<QDialog*>(widget))
            return QObject::eventFilter(objekt, e);
        // Shown: before its window is on screen, so that the window manager learns the owner with it.
        if (e->type() == QEvent::Show && ar_smafonster(widget) && widget->windowHandle())
            satt_agare(*widget);
        else if (e->type() == QEvent::Hide && widget->windowHandle())
            flytta_fran(*widget);
        return QObject::eventFilter(objekt, e);
    }

private:
    // The window a small window is opened from: the one with the keyboard; while a message box closes,
    // when none has it, the one that had it before; else a big window on screen.
    QWidget* agare_for(const QWidget& fonster) const
    {
        const auto duger = [&](QWidget* w) {
            return w && w != &fonster && !qobject_cast<QDialog*>(w) && w->isVisible() &&
                   !bar_redan(w->windowHandle(), fonster.windowHandle());
        };
        if (QWidget* fokus = widget_for(QGuiApplication::focusWindow()); duger(fokus))
            return fokus;
        if (duger(m_senast_aktiva))
            return m_senast_aktiva;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() == Qt::Window && duger(w))
                return w;
        return nullptr;
    }

    void satt_agare(QWidget& fonster)
    {
        if (QWidget* agare = agare_for(fonster))
            fonster.windowHandle()->setTransientParent(agare->windowHandle());
    }

    // A window that goes away (the login window once a fitter is in) leaves the small windows it owned
    // to the window that is there then, once the events of its going have run.
    void flytta_fran(QWidget& borta)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!ar_smafonster(w) || !w->isVisible() || !w->windowHandle() ||
                w->windowHandle()->transientParent() != borta.windowHandle())
                continue;
            QTimer::singleShot(0, w, [this, w] {
                QWidget* agare = w->isVisible() ? agare_for(*w) : nullptr;
                if (!agare)
                    return;
                w->windowHandle()->setTransientParent(agare->windowHandle());
                meddela_agare(*w->windowHandle(), agare->windowHandle());
                w->raise();
            });
        }
    }

    // The small windows on screen that lie above one big window (the order or the material window) go
    // with the user to the other: the two big windows cover each other whole, and a small window left
    // with the one below would be buried with it.
    static void folj_stort_fonster(QWidget& stort)
    {
        QWindow* till = stort.windowHandle();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!ar_smafonster(w) || !w->isVisible() || !w->windowHandle())
                continue;
            QWidget* agare = widget_for(w->windowHandle()->transientParent());
            if (!agare || agare == &stort || agare->windowType() != Qt::Window)
                continue;
            w->windowHandle()->setTransientParent(till);
            meddela_agare(*w->windowHandle(), till);
            // The window manager stacks it by its new owner at its next restacking: now.
            w->raise();
        }
    }

    QPointer<QWidget> m_senast_aktiva;
};

} // namespace

void gor_till_smafonster(QWidget& fonster, Qt::WindowFlags tips)
{
    fonster.setWindowFlags(Qt::Tool | tips);
}

void hall_smafonster_ovanfor()
{
    static bool installerat = false;
    if (std::exchange(installerat, true))
        return;
    qApp->installEventFilter(new Smafonsterfilter(qApp));
}

} // namespace platform
