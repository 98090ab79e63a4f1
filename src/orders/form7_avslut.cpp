// The program's exit from the order window, and the questions that the material window's exit shares.

#include "orders/form7.h"

#include "app/avslut.h"
#include "app/forms.h"
#include "orders/form1.h"
#include "platform/dialoger.h"

#include <QApplication>
#include <QCloseEvent>

namespace orders
{

bool Form7::har_order_och_kund() const
{
    return !Text3->text().isEmpty() && !Text2->text().isEmpty();
}

bool Form7::fraga_spara_material()
{
    const auto svar = platform::dialoger().msgbox(
        QStringLiteral(
            "Vill du spara material som ej är sparat och knyta det till befintlig order som du har "
            "på skärmen?"),
        QStringLiteral("Spara?"), platform::Knappar::JaNej, platform::Ikon::Kritisk, 1);
    return svar == platform::Svar::Ja;
}

void Form7::Avslut_Click()
{
    // The save empties the lines or loads them again stored, so the count is read anew at every step.
    Form1& material = forms().form1();
    for (int i = 0; i < material.antal_materialrader(); ++i) {
        if (ar_lagrad(material.materialrad(i).idx) || !har_order_och_kund())
            continue;
        if (fraga_spara_material())
            Spara_Click();
    }
    avsluta_vexmora();
}

void Form7::Picture7_Click()
{
    Avslut_Click();
}

namespace
{

// A close request's exit is under way: its questions wait for an answer.
bool g_stangning_pagar = false;

} // namespace

void Form7::kor_stangningsbegaran(const std::function<void()>& avslut)
{
    if (g_stangning_pagar || app::avslutas())
        return;
    g_stangning_pagar = true;
    avslut();
    g_stangning_pagar = false;
}

void Form7::closeEvent(QCloseEvent* e)
{
    // The window has no close box and the program ends only through its exit: a close by the window
    // manager asks the exit's questions, and the window stays whatever the answer (on Yes the exit itself
    // hides every window and ends the program).
    e->ignore();
    kor_stangningsbegaran([this] { Avslut_Click(); });
}

void Form7::avsluta_vexmora()
{
    const auto svar = platform::dialoger().msgbox(
        QStringLiteral(" Är du säker på att du vill avsluta Vexmora?"), QStringLiteral("Avsluta Vexmora"),
        platform::Knappar::JaNej, platform::Ikon::Kritisk, 1);
    if (svar != platform::Svar::Ja) {
        platform::dialoger().msgbox(QStringLiteral("Du valde att ej avsluta program"));
        return;
    }
    app::forbered_avslut();
    if (forms().form1_finns()) {
        forms().form1().Form_Unload();
        forms().form1().hide();
    }
    Form_Unload();
    // Every other window closes with the program; the windows themselves are destroyed when the event
    // loop has ended.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow())
            w->hide();
    app::markera_avslut();
    QCoreApplication::quit();
}

} // namespace orders
