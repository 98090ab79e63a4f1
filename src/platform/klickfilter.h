#pragma once

#include <QObject>

#include <functional>

namespace platform
{

// Makes a widget that has no click of its own (a label) run a handler when the left mouse button is
// released over it. The filter belongs to the widget and goes with it.
class Klickfilter : public QObject
{
    Q_OBJECT
public:
    static void installera(QWidget* widget, std::function<void()> handler);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    Klickfilter(QObject* foralder, std::function<void()> handler);
    std::function<void()> m_handler;
};

} // namespace platform
