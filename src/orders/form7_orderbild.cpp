// The order on screen as a value: read from the order window, the material window and the agreed-price
// window, and shown in them again.

#include "orders/form7.h"

#include "app/forms.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/orderbild.h"

#include <QButtonGroup>

namespace orders
{

namespace
{

// A box is set only when its text differs: setting a box moves its cursor and clears its undo history.
template <typename Ruta> void satt(Ruta* ruta, const QString& text)
{
    if (ruta->text() != text)
        ruta->setText(text);
}

} // namespace

// Only the choices and the two labels are read here, and every other field keeps its default. The
// state checks Option3, then Option2, then Option1, and takes the first that is checked. With none
// checked, the state is an empty string.
Orderbild Form7::val_pa_skarmen() const
{
    Orderbild b;
    b.ej_klar = Option3->isChecked()   ? QStringLiteral("3")
                : Option2->isChecked() ? QStringLiteral("2")
                : Option1->isChecked() ? QStringLiteral("1")
                                       : QString();
    // With neither Option4 nor Option5 checked, the value is Behall.
    b.prisjobb.val = Option4->isChecked()   ? PrisjobbPaSkarm::Val::Ja
                     : Option5->isChecked() ? PrisjobbPaSkarm::Val::Nej
                                            : PrisjobbPaSkarm::Val::Behall;
    b.prisfaktor = Label39->text();
    b.inloggad_montor = Label42->text();
    return b;
}

// Starts from val_pa_skarmen, so the choices and labels are read the same way here as in the
// light-weight read.
Orderbild Form7::orderbild() const
{
    Orderbild b = val_pa_skarmen();
    b.debdatum = Text1->text();
    b.ordernummer = Text2->text();
    b.kundnummer = Text3->text();
    b.arbetsadress = Text4->text();
    b.bestallare = Text5->text();
    b.telefon = Text18->text();
    b.portkod = Text19->text();
    b.fnr = Text15->text();
    b.fakt_dag = Label43->text();
    b.beskrivning = Text14->text();
    b.info = Text24->text();
    b.monttill = Text25->text();
    b.paminnelse = Label29->text();

    b.debiteras = Text6->text();
    b.co = Text20->text();
    b.debadress = Text7->text();
    b.debpostnummer = Text8->text();
    b.debort = Text9->text();
    b.kundtelefon = Text17->text();
    b.mrabb = Text11->text();
    b.trabb = Text12->text();
    b.brabb = Text13->text();
    b.villkor = Text16->text();

    // Form23's prisjobb replaces the whole struct, so the "Ja"/"Nej" choice read from this window
    // is kept aside and put back. Without that, the value Form23 carries would win.
    const PrisjobbPaSkarm::Val val = b.prisjobb.val;
    b.prisjobb = forms().form23().prisjobb();
    b.prisjobb.val = val;

    // Material lines live in Form1 and are copied in index order; time and car lines come from
    // this window's own parallel lists.
    const Form1& f1 = forms().form1();
    const int material = f1.antal_materialrader();
    b.materialrader.reserve(material);
    for (int i = 0; i < material; ++i)
        b.materialrader.append(f1.materialrad(i));
    const int tider = antal_tidrader();
    b.tidrader.reserve(tider);
    for (int i = 0; i < tider; ++i)
        b.tidrader.append(tidrad(i));
    const int bilar = antal_bilrader();
    b.bilrader.reserve(bilar);
    for (int i = 0; i < bilar; ++i)
        b.bilrader.append(bilrad(i));

    b.arbetsdatum = Text10->text();
    return b;
}

// Unlike visa_huvud, every box is set unconditionally, so each one gets its cursor moved and its
// undo history cleared. Lines and agreed-price fields go to the windows that hold them.
void Form7::visa(const Orderbild& b)
{
    Text1->setText(b.debdatum);
    Text2->setText(b.ordernummer);
    Text3->setText(b.kundnummer);
    Text4->setText(b.arbetsadress);
    Text5->setText(b.bestallare);
    Text18->setText(b.telefon);
    Text19->setText(b.portkod);
    Text15->setText(b.fnr);
    Label43->setText(b.fakt_dag);
    Text14->setText(b.beskrivning);
    Text24->setText(b.info);
    Text25->setText(b.monttill);
    visa_val(b);
    Label29->setText(b.paminnelse);

    Text6->setText(b.debiteras);
    Text20->setText(b.co);
    Text7->setText(b.debadress);
    Text8->setText(b.debpostnummer);
    Text9->setText(b.debort);
    Text17->setText(b.kundtelefon);
    Text11->setText(b.mrabb);
    Text12->setText(b.trabb);
    Text13->setText(b.brabb);
    Text16->setText(b.villkor);

    forms().form23().visa(b.prisjobb);

    forms().form1().visa_materialrader(b.materialrader);
    visa_tidrader(b.tidrader);
    visa_bilrader(b.bilrader);

    Text10->setText(b.arbetsdatum);
    Label39->setText(b.prisfaktor);
    Label42->setText(b.inloggad_montor);
}

// An ej_klar of "1", "2" or "3" checks the matching option; any other value, the empty string
// included, unchecks all three.
void Form7::visa_val(const Orderbild& b)
{
    // The three state options are one group: with none of them named, none is checked.
    QRadioButton* tillstand = b.ej_klar == u"1"   ? Option1
                              : b.ej_klar == u"2" ? Option2
                              : b.ej_klar == u"3" ? Option3
                                                  : nullptr;
    if (tillstand) {
        tillstand->setChecked(true);
    } else {
        // An exclusive group or auto-exclusive button will not let its checked button be
        // unchecked. So for each button, exclusivity is switched off for the one setChecked(false)
        // and then restored to what it was.
        for (QRadioButton* o : {Option1, Option2, Option3}) {
            QButtonGroup* grupp = o->group();
            const bool exklusiv = grupp ? grupp->exclusive() : o->autoExclusive();
            grupp ? grupp->setExclusive(false) : o->setAutoExclusive(false);
            o->setChecked(false);
            grupp ? grupp->setExclusive(exklusiv) : o->setAutoExclusive(exklusiv);
        }
    }
    // Behall touches neither Option4 nor Option5, so whatever the screen shows stays.
    if (b.prisjobb.val == PrisjobbPaSkarm::Val::Ja)
        Option4->setChecked(true);
    else if (b.prisjobb.val == PrisjobbPaSkarm::Val::Nej)
        Option5->setChecked(true);
}

// After a load, the customer boxes are locked and the three pick lists hidden. Only the choices
// are shown here, not the text fields.
void Form7::visa_laddningens_val(const Orderbild& b)
{
    las_kundfalt();
    for (platform::Kombo* k : {Combo1, Combo2, Combo3})
        k->hide();
    visa_val(b);
}

// Only the header and customer text boxes, each through satt. Lines, choices, Label29, Text10,
// Label39 and Label42 are left as they are.
void Form7::visa_huvud(const Orderbild& o)
{
    satt(Text1, o.debdatum);
    satt(Text2, o.ordernummer);
    satt(Text3, o.kundnummer);
    satt(Text4, o.arbetsadress);
    satt(Text5, o.bestallare);
    satt(Text18, o.telefon);
    satt(Text19, o.portkod);
    satt(Text15, o.fnr);
    satt(Label43, o.fakt_dag);
    satt(Text14, o.beskrivning);
    satt(Text24, o.info);
    satt(Text25, o.monttill);
    satt(Text6, o.debiteras);
    satt(Text20, o.co);
    satt(Text7, o.debadress);
    satt(Text8, o.debpostnummer);
    satt(Text9, o.debort);
    satt(Text17, o.kundtelefon);
    satt(Text11, o.mrabb);
    satt(Text12, o.trabb);
    satt(Text13, o.brabb);
    satt(Text16, o.villkor);
}

// The boxes a save gave their fill values show them, whether or not the save went through; the ids of new
// lines are shown only once it has.
void Form7::visa_fyllda_falt(const Orderbild& o)
{
    // Material, time and car lines and the choices are not shown here.
    visa_huvud(o);
    forms().form23().visa(o.prisjobb);
}

} // namespace orders
