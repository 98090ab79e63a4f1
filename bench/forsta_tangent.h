#pragma once

// The moment the login can take the user's first key, as a bench measures it: a key is typed into the
// password box the moment the box is shown, and the box takes it once the program lets window events run.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <utility>

namespace bench
{

class ForstaTangent : public QObject
{
public:
    // `tagen` is called once, when the password box takes the key.
    explicit ForstaTangent(std::function<void()> tagen) : m_tagen(std::move(tagen))
    {
        qApp->installEventFilter(this);
    }
    ~ForstaTangent() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* ruta = qobject_cast<QLineEdit*>(o);
        if (!ruta || ruta->echoMode() != QLineEdit::Password)
            return false;
        if (e->type() == QEvent::Show && !m_skickad) {
            m_skickad = true;
            QCoreApplication::postEvent(ruta,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        } else if (e->type() == QEvent::KeyPress && !m_taget) {
            m_taget = true;
            if (m_tagen)
                m_tagen();
        }
        return false;
    }

private:
    std::function<void()> m_tagen;
    bool m_skickad = false;
    bool m_taget = false;
};

} // namespace bench
