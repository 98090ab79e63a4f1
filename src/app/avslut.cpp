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
    // The program ends only by its own ends, never because its last window went: a close of the order or
    // the material window runs their exit, and a window closed while no other shows (the first start's
    // boxes, a small window over a minimised program) must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [start = std::move(start)] { start(); });
}

} // namespace app
