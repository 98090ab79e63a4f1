#pragma once

#include <QLabel>
#include <QWidget>

namespace exchange
{

// A picture that answers a click, as the window's two destination pictures do.
class Bildruta : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void klickad();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// "Export": where the report of an export goes, the clipboard (which also fills exp.mdb and marks the ready
// orders invoiced) or the printer (which prints what exp.mdb already holds).
class Form18 : public QWidget
{
    Q_OBJECT
public:
    Form18();

    QLabel* Label1;     // "Rapport till"
    Bildruta* Picture1; // clipboard
    QLabel* Label2;     // "Urklipp"
    Bildruta* Picture2; // printer
    QLabel* Label3;     // "Skrivare"

    void Picture1_Click();
    void Picture2_Click();
};

} // namespace exchange
