/*
 * Lets a widget without a click signal act on a left-button release through an event filter that
 * the widget owns.
 */
#include "platform/klickfilter.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform
{

Klickfilter::Klickfilter(QObject* foralder, std::function<void()> handler)
    : QObject(foralder), m_handler(std::move(handler))
{
}

void Klickfilter::installera(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new Klickfilter(widget, std::move(handler)));
}

bool Klickfilter::eventFilter(QObject* objekt, QEvent* e)
{
    // The release is consumed, so the widget never sees it. Every other event passes on.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        m_handler();
        return true;
    }
    return QObject::eventFilter(objekt, e);
}

} // namespace platform
