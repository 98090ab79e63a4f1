// Time and car lines of the order window: adding them from the two type lists, storing each at once in
// TIDOBIL, deleting them with the Delete key, keeping the shown lists of a kind on one line, and the work
// date with its step buttons and weekday.

#include "orders/form7.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/tal.h"
#include "orders/form16.h"
#include "orders/tidrader.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/tangenter.h"

#include <QBoxLayout>
#include <QToolButton>

namespace orders
{

namespace
{

using platform::kDelete;

// A line is stored at once when the order number has a value above 0 and fits the 10 characters of
// tidobil.order; a longer number keeps the line on screen only, with a message.
bool kan_lagras_under(const QString& ordernummer)
{
    if (common::prefix_varde(ordernummer) == 0)
        return false;
    if (!ryms_i_tidobil(ordernummer)) {
        platform::dialoger().msgbox(for_langt_ordernummer());
        return false;
    }
    return true;
}

QString for_langt_antal()
{
    return QStringLiteral("Antalet får vara högst %1 tecken!").arg(kAntalTecken);
}

QString veckodag_for(const QString& datum)
{
    const auto dag = common::las_datum(datum);
    // A box that holds no date shows the weekday of no day, as the program always has: "Sön".
    return common::veckodag_namn(dag ? common::veckodag(*dag) : 1);
}

// The layout that holds the widget, searched from the window's top layout down.
QBoxLayout* layout_med(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* hittad = layout_med(layout->itemAt(i)->layout(), widget))
            return hittad;
    return nullptr;
}

} // namespace

void Form7::koppla_tid_och_bilrader()
{
    List1->dubbelklick = [this] { List1_DblClick(); };
    List1->handelser.tangent = [this](int& k) { List1_KeyPress(k); };
    List2->dubbelklick = [this] { List2_DblClick(); };
    List2->handelser.tangent = [this](int& k) { List2_KeyPress(k); };
    List3->klick = [this] { List3_Click(); };
    List3->handelser.lamnad = [this] { List3_LostFocus(); };
    List3->handelser.ned = [this](int& k, int skift) { List3_KeyDown(k, skift); };
    List4->klick = [this] { List4_Click(); };
    List5->klick = [this] { List5_Click(); };
    List6->klick = [this] { List6_Click(); };
    List6->handelser.ned = [this](int& k, int skift) { List6_KeyDown(k, skift); };
    Text10->handelser.tangent = [this](int& k) { Text10_KeyPress(k); };
    Text10->handelser.lamnad = [this] { Text10_LostFocus(); };
    connect(Text10, &QLineEdit::textChanged, this, &Form7::Text10_Change, Qt::UniqueConnection);

    // The two step buttons sit beside the work date, "+" over "-".
    if (!Image2) {
        Image2 = new QToolButton(Text10->parentWidget());
        Image2->setObjectName(QStringLiteral("Image2"));
        Image2->setText(QStringLiteral("+"));
        Image2->setToolTip(QStringLiteral("En dag senare"));
        Image3 = new QToolButton(Text10->parentWidget());
        Image3->setObjectName(QStringLiteral("Image3"));
        Image3->setText(QStringLiteral("-"));
        Image3->setToolTip(QStringLiteral("En dag tidigare"));
        for (QToolButton* knapp : {Image2, Image3}) {
            knapp->setFocusPolicy(Qt::NoFocus);
            knapp->setAutoRaise(true);
            knapp->setFixedSize(22, 16);
        }
        if (QBoxLayout* rad = layout_med(Text10->parentWidget()->layout(), Text10)) {
            auto* steg = new QVBoxLayout;
            steg->setSpacing(0);
            steg->addWidget(Image2);
            steg->addWidget(Image3);
            rad->insertLayout(rad->indexOf(Text10) + 1, steg);
        }
        connect(Image2, &QToolButton::clicked, this, &Form7::Image2_Click);
        connect(Image3, &QToolButton::clicked, this, &Form7::Image3_Click);
    }
}

// --- Adding -------------------------------------------------------------------------------------------

void Form7::List1_DblClick()
{
    if (ar_fakturerad()) {
        varna_fakturerad();
        return;
    }
    Form16& f = forms().form16();
    const QRect ram = frameGeometry();
    f.move(ram.center() - QPoint(f.width() / 2, f.height() / 2));
    f.show();
    f.raise();
    f.activateWindow();
}

// Any key opens the add-time window. The key itself is dropped: it would move the selection to another
// hour type while the window is open, and the line takes the type selected when the fitter is chosen.
void Form7::List1_KeyPress(int& keyAscii)
{
    keyAscii = 0;
    List1_DblClick();
}

void Form7::List2_DblClick()
{
    lagg_till_bil();
}

void Form7::List2_KeyPress(int& keyAscii)
{
    keyAscii = 0;
    lagg_till_bil();
}

void Form7::lagg_till_tid(const QString& montor, const QString& timmar)
{
    const int typindex = List1->listindex();
    if (typindex < 0) {
        qCInfo(lcOrders) << "Addera tid: ingen timtyp vald";
        return;
    }
    const Typrad typ = timtyp(typindex);
    const QString datum = Text10->text();
    const QString text = ny_radtext(typ.timtyp, datum, las_tbdatum().value_or(false));
    Text21->setText(montor);

    // Appended whole, so that a tick never sees half a line.
    const Tidrad ny{text, timmar, typ.timpris, QString(), typ.enhet, montor, typ.timtyp, datum};
    if (!godtar_tidrad(ny))
        return;
    const int i = lagg_till_tidrad(ny);

    const QString ordernummer = Text2->text();
    if (!kan_lagras_under(ordernummer))
        return;
    if (const auto id = lagra_tidobilrad(som_tidobilrad(ny, ordernummer, datum))) {
        visa_lagrad_tidrad(i, QString::number(*id));
        Text21->clear();
    }
}

void Form7::lagg_till_bil()
{
    if (ar_fakturerad()) {
        varna_fakturerad();
        return;
    }
    const int typindex = List2->listindex();
    if (typindex < 0) {
        qCInfo(lcOrders) << "bilersättning: ingen biltyp vald";
        return;
    }
    const Typrad typ = biltyp(typindex);
    const QString datum = Text10->text();
    // A setting that cannot be read gives car lines the date.
    const QString text = ny_radtext(typ.timtyp, datum, las_tbdatum().value_or(true));

    const QString antal =
        platform::dialoger().inmatning(QStringLiteral("Hur många timmar/mil/ vill du föra in?"),
                                       QStringLiteral("Antal timmar"), QStringLiteral("1"));
    if (antal.isEmpty())
        return;
    // The stored quantity holds four characters; a longer text would be stored without its quantity.
    if (antal.size() > kAntalTecken) {
        platform::dialoger().msgbox(for_langt_antal());
        return;
    }

    const Bilrad ny{text, antal, typ.timpris, QString(), typ.enhet, typ.timtyp, datum};
    if (!godtar_bilrad(ny))
        return;
    const int i = lagg_till_bilrad(ny);

    const QString ordernummer = Text2->text();
    if (!kan_lagras_under(ordernummer))
        return;
    if (const auto id = lagra_tidobilrad(som_tidobilrad(ny, ordernummer, datum)))
        visa_lagrad_bilrad(i, QString::number(*id));
}

// --- Deleting -----------------------------------------------------------------------------------------

bool Form7::radera_tid_i_databasen()
{
    const int i = List3->listindex();
    const platform::Svar svar = platform::dialoger().msgbox(
        QStringLiteral("  vill du även radera Tiden du markerat, i Databasen?"), QStringLiteral("Radera Tid"),
        platform::Knappar::JaNej, platform::Ikon::Kritisk, 1);
    if (svar != platform::Svar::Ja)
        return false;
    if (i >= 0 && ar_lagrad(List11->text(i)))
        radera_tidobilrad(qint64(common::prefix_varde(List11->text(i))));
    return true;
}

bool Form7::radera_bil_i_databasen()
{
    const int i = List6->listindex();
    const platform::Svar svar = platform::dialoger().msgbox(
        QStringLiteral("  vill du även radera Tiden du markerat, i Databasen?"), QStringLiteral("Radera Tid"),
        platform::Knappar::JaNej, platform::Ikon::Kritisk, 0);
    if (svar != platform::Svar::Ja)
        return false;
    if (i >= 0 && ar_lagrad(List12->text(i)))
        radera_tidobilrad(qint64(common::prefix_varde(List12->text(i))));
    return true;
}

void Form7::List3_KeyDown(int& keyCode, int)
{
    if (keyCode != kDelete)
        return;
    const int i = List3->listindex();
    const Tidrad rad = tidrad(i);
    radera_tid_i_databasen();
    // Whatever the answer, the line leaves the screen with every field; the same line, should the lists
    // have moved while the question waited.
    if (i >= 0 && tidrad(i) == rad)
        ta_bort_tidrad(i);
}

void Form7::List6_KeyDown(int& keyCode, int)
{
    if (keyCode != kDelete)
        return;
    const int i = List6->listindex();
    const Bilrad rad = bilrad(i);
    radera_bil_i_databasen();
    if (i >= 0 && bilrad(i) == rad)
        ta_bort_bilrad(i);
}

// --- The lists of one kind follow the text list -----------------------------------------------------

void Form7::List3_Click()
{
    const int i = List3->listindex();
    List4->satt_listindex(i);
    List19->satt_listindex(i);
    Label30->setText(List19->text(i));
    Label30->show();
}

void Form7::List3_LostFocus()
{
    Label30->hide();
}

void Form7::List4_Click()
{
    List4->satt_listindex(List3->listindex());
}

void Form7::List6_Click()
{
    List5->satt_listindex(List6->listindex());
}

void Form7::List5_Click()
{
    List5->satt_listindex(List6->listindex());
}

// --- Work date ----------------------------------------------------------------------------------------

void Form7::Image2_Click()
{
    if (const auto dag = common::las_datum(Text10->text()))
        Text10->setText(common::datum_text(dag->addDays(1)));
}

void Form7::Image3_Click()
{
    if (const auto dag = common::las_datum(Text10->text()))
        Text10->setText(common::datum_text(dag->addDays(-1)));
}

void Form7::Text10_Change()
{
    Label26->setText(veckodag_for(Text10->text()));
}

// Runs before the key reaches the box; the change that follows corrects the label.
void Form7::Text10_KeyPress(int&)
{
    Label26->setText(veckodag_for(Text10->text()));
}

void Form7::Text10_LostFocus()
{
    Label26->setText(veckodag_for(Text10->text()));
}

} // namespace orders
