#include "platform/fokusatergang.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform
{

Fokusatergang::Fokusatergang(QWidget* huvudfonster) : QObject(huvudfonster), m_huvud(huvudfonster)
{
    qApp->installEventFilter(this);
}

Fokusatergang::~Fokusatergang()
{
    qApp->removeEventFilter(this);
}

// The program's own windows; message boxes, menus and other popups give the keyboard back themselves.
bool Fokusatergang::foljer(const QWidget* w) const
{
    if (w == m_huvud || !w->isWindow() || qobject_cast<const QDialog*>(w))
        return false;
    const Qt::WindowType typ = w->windowType();
    return typ == Qt::Window || typ == Qt::Tool;
}

QWidget* Fokusatergang::efterfoljare(QWidget* stangt) const
{
    const QWidget* w = stangt;
    for (std::size_t steg = 0; steg <= m_oppnat_fran.size(); ++steg) {
        const auto it = m_oppnat_fran.find(w);
        if (it == m_oppnat_fran.end() || !it->second)
            break;
        QWidget* fran = it->second.data();
        if (fran->isVisible())
            return fran;
        w = fran;
    }
    return m_huvud->isVisible() ? m_huvud : nullptr;
}

void Fokusatergang::aterge(QWidget* stangt)
{
    QWidget* nasta = efterfoljare(stangt);
    m_oppnat_fran.erase(stangt);
    if (!nasta)
        return;
    const QPointer<QWidget> mal(nasta);
    // After the events of the closing have run: a window that the closing step itself activated keeps
    // the keyboard.
    QTimer::singleShot(0, this, [mal, stangt] {
        const QWidget* aktivt = QApplication::activeWindow();
        if (!mal || (aktivt && aktivt != stangt && aktivt->isVisible()))
            return;
        mal->raise();
        mal->activateWindow();
    });
}

bool Fokusatergang::eventFilter(QObject* mottagare, QEvent* e)
{
    const QEvent::Type typ = e->type();
    if ((typ != QEvent::Show && typ != QEvent::Hide) || !mottagare->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(mottagare);
    if (!foljer(w))
        return false;
    if (typ == QEvent::Show) {
        QWidget* aktivt = QApplication::activeWindow();
        // A window opened from a message box belongs to the window under the box.
        if (qobject_cast<QDialog*>(aktivt) && aktivt->parentWidget())
            aktivt = aktivt->parentWidget()->window();
        if (aktivt && aktivt != w)
            m_oppnat_fran[w] = aktivt;
        else if (!m_oppnat_fran.count(w))
            m_oppnat_fran[w] = m_huvud;
    } else {
        const QWidget* aktivt = QApplication::activeWindow();
        if (!aktivt || aktivt == w)
            aterge(w);
    }
    return false;
}

} // namespace platform
