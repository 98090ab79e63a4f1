// The order window's side of the agreed-price job (the choice "Ja"/"Nej" and the ways to the agreed-price
// window) and of the planned job (the way to the planned-job window).

#include "orders/form7.h"

#include "app/forms.h"
#include "orders/form14.h"
#include "orders/form23.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/logg.h"

#include <QAction>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace orders
{

using platform::Timglas;
using platform::Upptagen;

namespace
{

void visa_framfor(QWidget& fonster)
{
    fonster.show();
    fonster.raise();
    fonster.activateWindow();
}

// "Lost focus" of an option button, by the rules of the boxes' own: only when the focus really moved on
// within the window (Tab, Backtab, the mouse, a shortcut), run after Qt has finished the move, and never
// while another leave handler of the window is busy.
class Lamnadfilter : public QObject
{
public:
    Lamnadfilter(QWidget* knapp, std::function<void()> handler)
        : QObject(knapp), m_handler(std::move(handler))
    {
        knapp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::MouseFocusReason &&
            r != Qt::ShortcutFocusReason)
            return false;
        QPointer<QWidget> vakt(qobject_cast<QWidget*>(objekt));
        auto handler = m_handler;
        QTimer::singleShot(0, this, [vakt, handler] {
            if (!vakt)
                return;
            QWidget* fonster = vakt->window();
            if (fonster->property("vx_lamnad_upptagen").toBool())
                return;
            fonster->setProperty("vx_lamnad_upptagen", true);
            QPointer<QWidget> fonstervakt(fonster);
            handler();
            if (fonstervakt)
                fonstervakt->setProperty("vx_lamnad_upptagen", false);
        });
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void Form7::koppla_prisjobb()
{
    new Lamnadfilter(Option4, [this] { Option4_LostFocus(); });
    // Only the user's click: a load that selects "Nej" keeps the amounts it has just shown.
    connect(Option5, &QRadioButton::clicked, this, [this] { Option5_Click(); });
}

void Form7::Option4_LostFocus()
{
    visa_framfor(forms().form23());
}

void Form7::Option5_Click()
{
    forms().form23().nollstall_belopp();
}

void Form7::pris_Click()
{
    Option4->setChecked(true);
    visa_framfor(forms().form23());
}

void Form7::Picture8_Click()
{
    visa_framfor(forms().form23());
}

void Form7::skgöras1_Click()
{
    if (Text2->text().isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Du måste först skapa en order!"));
        return;
    }
    // Without a customer number the save stores no row, and the window's "Spara" would have none to write to.
    if (Text3->text().isEmpty()) {
        platform::dialoger().msgbox(QStringLiteral("Du har glömt att fylla i kundnummer"));
        return;
    }
    if (m_upptagen) {
        qCInfo(lcOrders) << "The planned-job window was asked for while a load or save was running; ignored";
        return;
    }
    // The job is written to the order's stored row, so the order is saved first.
    {
        Timglas timglas;
        Upptagen upptagen(m_upptagen);
        lagg_till_order_och_kund();
        spara_order();
    }
    visa_framfor(forms().form14());
}

} // namespace orders
