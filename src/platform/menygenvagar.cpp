#include "platform/menygenvagar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace platform
{

Menygenvagar::Menygenvagar(QWidget* fonster) : QObject(fonster), m_fonster(fonster)
{
    qApp->installEventFilter(this);
}

Menygenvagar::~Menygenvagar()
{
    qApp->removeEventFilter(this);
}

bool Menygenvagar::eventFilter(QObject* mottagare, QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride || !mottagare->isWidgetType())
        return false;
    if (static_cast<QWidget*>(mottagare)->window() != m_fonster)
        return false;
    const auto* tangent = static_cast<QKeyEvent*>(e);
    const QKeySequence tryck(
        QKeyCombination(tangent->modifiers() & ~Qt::KeypadModifier, Qt::Key(tangent->key())));
    const auto handlingar = m_fonster->findChildren<QAction*>();
    for (const QAction* handling : handlingar) {
        if (handling->isEnabled() && handling->shortcuts().contains(tryck)) {
            // Not accepted: the box gives the key up and the shortcut runs.
            e->ignore();
            return true;
        }
    }
    return false;
}

} // namespace platform
