#include "app/avslut.h"

#include <QGuiApplication>
#include <QTimer>

namespace app
{

namespace
{

bool g_avslutas = false;

} // namespace

void forbered_avslut() {}

void markera_avslut()
{
    g_avslutas = true;
}

bool avslutas()
{
    return g_avslutas;
}

void ny_korning()
{
    g_avslutas = false;
}

void starta_i_loopen(std::function<void()> start)
{
    QTimer::singleShot(0, [start = std::move(start)] {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        start();
        QGuiApplication::setQuitOnLastWindowClosed(true);
    });
}

} // namespace app
