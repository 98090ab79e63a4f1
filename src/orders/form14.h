#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <memory>

class QMenu;
class QAction;

namespace orders
{

// "Datum": opened from the date of the planned-job window; it holds nothing and does nothing.
class Form5 : public QWidget
{
    Q_OBJECT
public:
    Form5();
};

// "Tid/datum när jobb skall utföras": sets the day, time and alarm time of the order on screen's job and
// lists the jobs planned from today on. "&Spara" writes the order window's order, whichever job is shown.
class Form14 : public QWidget
{
    Q_OBJECT
public:
    Form14();
    ~Form14() override;

    QLabel* Label6;            // order number of the job shown, under "Order"
    QLabel* Label8;            // its work address, under "Arbetsplats"
    platform::Textruta* Text1; // job time: hour, under "Tid"
    platform::Textruta* Text2; //           minute
    platform::Textruta* Text3; // alarm time: hour, under "Larma Klockan?"
    platform::Textruta* Text4; //             minute
    QLabel* label2;            // the job's day, under "Datum"
    QToolButton* Image2;       // one day later
    QToolButton* Image3;       // one day earlier
    platform::Lista* List1;    // "Planerade Jobb": order number in 10, work address in 36 characters
    platform::Lista* List2;    // hidden, parallel: job time sk_göras
    platform::Lista* List3;    //                   alarm time sk_göras_diff
    platform::Lista* List4;    //                   job date sk_göras_dat
    platform::Lista* List5;    //                   order number
    QPushButton* Command1;     // "&Spara"
    QPushButton* Command2;     // "Åter&gå"
    QMenu* mnuRegister;        // "Register"
    QAction* mnuSpara;         // "&Spara", no effect
    QAction* mnuAterga;        // "Åter&gå", no effect

    void Form_Load();
    void List1_Click();
    void Image2_Click();
    void Image3_Click();
    void label2_Click();
    void Command1_Click();
    void Command2_Click();

    // Form5, once it has been opened.
    Form5* form5() const { return m_form5.get(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void bygg_falt();
    void stega_datum(int dagar);
    void rensa_listor();

    std::unique_ptr<Form5> m_form5;
};

} // namespace orders
