// The order window's side of the agreed-price job (the choice "Ja"/"Nej" and the ways to the agreed-price
// window) and of the planned job (the way to the planned-job window).

#include "orders/form7.h"

#include "app/forms.h"
#include "datastore/databas.h"
#include "orders/form14.h"
#include "orders/form23.h"
#include "platform/kontroller.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/logg.h"

#include <QAction>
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

} // namespace

void Form7::koppla_prisjobb()
{
    platform::vid_lamnad(Option4, [this] { Option4_LostFocus(); });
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
    // The job is written to the order's stored row, so the order is saved first; without it the window
    // would have no row to write to.
    datastore::Fel fel = datastore::Fel::Inget;
    {
        Timglas timglas;
        Upptagen upptagen(m_upptagen);
        fel = spara_hela_ordern();
    }
    if (fel != datastore::Fel::Inget) {
        meddela_sparfel(fel);
        return;
    }
    visa_framfor(forms().form14());
}

} // namespace orders
