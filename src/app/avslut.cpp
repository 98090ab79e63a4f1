#include "app/avslut.h"

#include <QGuiApplication>
#include <QTimer>

namespace app
{

void forbered_avslut() {}

void starta_i_loopen(std::function<void()> start)
{
    QTimer::singleShot(0, [start = std::move(start)] {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        start();
        QGuiApplication::setQuitOnLastWindowClosed(true);
    });
}

} // namespace app
