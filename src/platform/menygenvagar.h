#pragma once

#include <QObject>

class QWidget;

namespace platform
{

// Lets the menu shortcuts of a window win over the keys that a text box keeps for itself (Ctrl+Z, Ctrl+Y,
// Ctrl+X, Ctrl+C in a line edit), as the program's menus always did. Other keys stay with the box.
class Menygenvagar : public QObject
{
    Q_OBJECT
public:
    explicit Menygenvagar(QWidget* fonster);
    ~Menygenvagar() override;

protected:
    bool eventFilter(QObject* mottagare, QEvent* e) override;

private:
    QWidget* m_fonster;
};

} // namespace platform
