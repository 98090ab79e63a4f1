#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace orders
{

// "Addera tid": picks the fitter and the hours of a new time line of the hour type selected in the order
// window. It is loaded afresh every time it is shown and unloaded when it closes, so its fitter list is
// always read again and its hours box starts at "1".
class Form16 : public QWidget
{
    Q_OBJECT
public:
    Form16();
    ~Form16() override;

    QLabel* Label1;            // how to use the window
    platform::Lista* List1;    // the fitters
    platform::Textruta* Text1; // "Antal Timmar"
    QPushButton* Command1;     // "Ångr&a"

    void Form_Load();
    void List1_GotFocus();
    void List1_DblClick();
    void List1_KeyPress(int& keyAscii);
    void Command1_Click();

protected:
    bool eventFilter(QObject* objekt, QEvent* handelse) override;

private:
    // Adds the time line for the selected fitter, or says what is missing.
    void lagg_till_tid();
    void stang();
};

} // namespace orders
