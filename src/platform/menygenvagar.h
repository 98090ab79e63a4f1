#pragma once

#include <QObject>

#include <QString>

class QWidget;

namespace platform
{

// A menu caption as Qt shows it: an "&" before a letter or digit marks that key as the item's Alt key;
// any other "&" ("Order tid & Material") is shown as it stands.
QString menytext(const QString& rubrik);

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
