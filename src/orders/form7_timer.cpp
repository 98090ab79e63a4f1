// The order window's timer: every 900 ms from the end of start-up until the program ends it rebuilds the
// reminders at a new day, shows the clock, weekday and caption, recomputes every total of the order on
// screen and raises the reminders that are due.

#include "orders/form7.h"

#include "app/avslut.h"
#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "orders/form1.h"
#include "orders/orderbild.h"
#include "orders/paminnelser.h"
#include "orders/summor.h"
#include "platform/dialoger.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace orders
{

namespace
{

void satt_text(QLabel* etikett, const QString& text)
{
    if (etikett && etikett->text() != text)
        etikett->setText(text);
}

} // namespace

void Form7::Timer1_Timer()
{
    bygg_om_paminnelser_vid_dagbyte();
    visa_klocka_och_rubrik();
    uppdatera_summor();
    visa_forfallna_paminnelser();
}

void Form7::bygg_om_paminnelser_vid_dagbyte()
{
    if (!paminnelsedagen_ar(*List18, common::idag()))
        bygg_paminnelser(*List18, Genomgang::SistForst);
}

void Form7::visa_klocka_och_rubrik()
{
    const QDate idag = common::idag();
    const QString klocka = common::tid_text(common::tid_nu());
    satt_text(Label28, klocka);

    // A work date still being typed shows today's weekday; a full-length text that is no date leaves the
    // label as the box's own handler set it.
    const QString arbetsdatum = Text10->text();
    if (arbetsdatum.size() < 10) {
        satt_text(Label26, common::veckodag_namn(common::veckodag(idag)));
    } else if (const auto dag = common::las_datum(arbetsdatum)) {
        satt_text(Label26, common::veckodag_namn(common::veckodag(*dag)));
    }

    const QString rubrik = common::datum_text(idag) + QStringLiteral("   ") + klocka +
                           QStringLiteral("   Order Underlag ") + QChar(0x00DF) + QStringLiteral("eta ") +
                           QCoreApplication::applicationVersion();
    if (windowTitle() != rubrik)
        setWindowTitle(rubrik);
}

void Form7::uppdatera_summor()
{
    const Summor s = berakna_ordersummor(orderbild());
    satt_text(Label40, s.order.TID);
    satt_text(Label41, s.order.BIL);
    satt_text(Label34, s.order.TOTAL_EX);
    satt_text(Label33, s.order.MOMS);
    satt_text(Label35, s.order.TOTAL);

    Form1& f1 = forms().form1();
    const Materialsummor& m = s.material;
    satt_text(f1.Label19, m.netto_utpris);
    satt_text(f1.Label20, m.netto_rab);
    satt_text(f1.Label21, m.netto_ej_rab);
    satt_text(f1.Label22, m.moms_ej_rab);
    satt_text(f1.Label23, m.total_ej_rab);
    satt_text(f1.Label24, m.moms_rab);
    satt_text(f1.Label25, m.total_rab);
    satt_text(f1.Label26, m.moms_utpris);
    satt_text(f1.Label27, m.total_utpris);
}

void Form7::visa_forfallna_paminnelser()
{
    const QString klocka = Label28->text();
    for (int i = 1; i < List18->antal(); ++i) {
        if (paminnelsen_ar_tagen(*List18, i) || !(klocka > paminnelsens_larmtid(*List18, i)))
            continue;
        // Taken before its box opens: the ticks that run while the question waits pass it by.
        ta_paminnelse(*List18, i);
        const qint64 nyckel = paminnelsens_nyckel(*List18, i);
        const QString ordernummer = paminnelsens_ordernummer(*List18, i);
        const QString fraga = paminnelsens_fraga(*List18, i);
        // The question is asked from the event loop, not from inside the tick, so the timer goes on
        // ticking (clock, totals, other reminders) while it waits for the answer.
        QPointer<Form7> vakt(this);
        QTimer::singleShot(0, this, [vakt, nyckel, ordernummer, fraga] {
            // The program ends: the box would close at once, answered for the user.
            if (app::avslutas())
                return;
            for (int pip = 0; pip < 7; ++pip)
                QApplication::beep();
            const platform::Svar svar = platform::dialoger().msgbox(
                fraga, QStringLiteral("Påminnelse !"), platform::Knappar::JaNej, platform::Ikon::Kritisk, 1);
            if (svar == platform::Svar::Ja)
                avmarkera_paminnelse(ordernummer);
            if (vakt)
                ta_bort_paminnelse(*vakt->List18, nyckel);
        });
    }
}

} // namespace orders
