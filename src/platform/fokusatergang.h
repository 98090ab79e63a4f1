#pragma once

#include <QObject>
#include <QPointer>

#include <map>

class QWidget;

namespace platform
{

// Gives the keyboard back when a window closes. A window that closes while it has the keyboard (or while
// no window has it) hands it to the window it was opened from, or, when that one has closed as well, to
// the one that window was opened from, and so on down to the main window. Without this no window would
// be active until the user clicks one, and the main window's shortcuts would not work.
class Fokusatergang : public QObject
{
    Q_OBJECT
public:
    explicit Fokusatergang(QWidget* huvudfonster);
    ~Fokusatergang() override;

protected:
    bool eventFilter(QObject* mottagare, QEvent* e) override;

private:
    bool foljer(const QWidget* w) const;
    QWidget* efterfoljare(QWidget* stangt) const;
    void aterge(QWidget* stangt);

    QWidget* m_huvud;
    std::map<const QWidget*, QPointer<QWidget>> m_oppnat_fran;
};

} // namespace platform
