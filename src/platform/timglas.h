#pragma once

#include "platform/handelser.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QWidget>

namespace platform
{

// The hourglass while a long step runs; the normal pointer again when it ends, whichever way it ends.
class Timglas
{
public:
    Timglas() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Timglas() { slapp(); }
    Timglas(const Timglas&) = delete;
    Timglas& operator=(const Timglas&) = delete;

    // The normal pointer before the step ends (before a message box, for one).
    void slapp()
    {
        if (m_aktiv)
            QApplication::restoreOverrideCursor();
        m_aktiv = false;
    }

private:
    bool m_aktiv = true;
};

// The hourglass over one window while a step of that window runs, the normal pointer again after it.
class Vantpekare
{
public:
    explicit Vantpekare(QWidget* fonster) : m_fonster(fonster) { m_fonster->setCursor(Qt::WaitCursor); }
    ~Vantpekare() { m_fonster->unsetCursor(); }
    Vantpekare(const Vantpekare&) = delete;
    Vantpekare& operator=(const Vantpekare&) = delete;

private:
    QWidget* m_fonster;
};

// Lets pending window events run during a record loop. Asking the event queue after every row would cost
// more than reading the row, so it is asked once a few milliseconds have passed: a timer tick or a click
// still runs while a walk over a large table is under way, at most that much later.
class Handelsepaus
{
public:
    // Steps longer than a row may give the events a longer wait.
    explicit Handelsepaus(qint64 millisekunder = kMillisekunder) : m_millisekunder(millisekunder)
    {
        m_sedan.start();
    }

    void efter_rad()
    {
        if (m_sedan.elapsed() < m_millisekunder)
            return;
        platform::doevents();
        m_sedan.restart();
    }

private:
    static constexpr qint64 kMillisekunder = 5;
    qint64 m_millisekunder;
    QElapsedTimer m_sedan;
};

// Marks a window busy for the lifetime of the guard.
class Upptagen
{
public:
    explicit Upptagen(bool& flagga) : m_flagga(flagga) { m_flagga = true; }
    ~Upptagen() { m_flagga = false; }
    Upptagen(const Upptagen&) = delete;
    Upptagen& operator=(const Upptagen&) = delete;

private:
    bool& m_flagga;
};

} // namespace platform
