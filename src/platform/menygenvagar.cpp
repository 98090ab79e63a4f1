/*
 * Converts menu captions to Qt's form, and lets an enabled action of one window take a key that
 * the focused widget in that window would otherwise keep. The filter sits on qApp from
 * construction until destruction, and its QObject parent is the window, so deleting the window
 * ends it.
 */
#include "platform/menygenvagar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace platform
{

QString menytext(const QString& rubrik)
{
    QString ut;
    ut.reserve(rubrik.size() + 2);
    for (qsizetype i = 0; i < rubrik.size(); ++i) {
        const QChar c = rubrik.at(i);
        if (c == u'&') {
            // Example: "Order tid & Material" has "& ", which becomes "&&" and shows as one "&";
            // "&Arkiv" keeps "&A"; an existing "&&" is copied and both characters consumed; a
            // trailing "&" also becomes "&&".
            const bool markerar = i + 1 < rubrik.size() && rubrik.at(i + 1).isLetterOrNumber();
            const bool dubbel = i + 1 < rubrik.size() && rubrik.at(i + 1) == u'&';
            if (dubbel) {
                ut += QStringLiteral("&&");
                ++i;
                continue;
            }
            ut += markerar ? QStringLiteral("&") : QStringLiteral("&&");
            continue;
        }
        ut += c;
    }
    return ut;
}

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
    // The keypad flag is dropped so that a number-pad key matches a shortcut written without it.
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
