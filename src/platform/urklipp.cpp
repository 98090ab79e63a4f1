/*
 * Reaches the application clipboard only under a GUI application; otherwise it logs a warning,
 * setting does nothing, and reading gives an empty string.
 */
#include "platform/urklipp.h"

#include "platform/logg.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform
{

namespace
{

QClipboard* urklipp()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qCWarning(lcPlatform) << "No clipboard without a GUI application";
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

} // namespace

void satt_urklipp(const QString& text)
{
    if (QClipboard* u = urklipp()) {
        u->setText(text);
    }
}

QString hamta_urklipp()
{
    const QClipboard* u = urklipp();
    return u ? u->text() : QString();
}

} // namespace platform
