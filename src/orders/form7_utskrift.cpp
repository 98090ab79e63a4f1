// The order window's print menu: each item runs its invoice run on the order on screen.

#include "orders/form7_utskrift.h"
#include "orders/form7.h"

#include "app/forms.h"
#include "datastore/datamapp.h"
#include "invoicing/fakturering.h"
#include "invoicing/kundregister.h"
#include "invoicing/orderfonster.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "output/skrivardialoger.h"

#include <QAction>

namespace orders
{

namespace
{

// Adapts invoicing::Orderfonster to the order window. It holds no state: each call fetches the
// window anew through forms().form7(), so a run acts on the window as it is at that moment.
class Form7Fonster : public invoicing::Orderfonster
{
public:
    Orderbild orderbild() const override { return forms().form7().orderbild(); }
    QString ordernummer() const override { return forms().form7().Text2->text(); }

    void visa_huvud(const Orderbild& o) override { forms().form7().visa_huvud(o); }

    void satt_kopia(bool kopia) override { forms().form7().Check1->setChecked(kopia); }
    // Reads the copy box only when form7_finns() reports the window; otherwise the answer is
    // false, without going through forms().form7().
    bool kopia() const override { return forms().form7_finns() && forms().form7().Check1->isChecked(); }
    void uppdatera_summor() override { forms().form7().uppdatera_summor(); }

    // Loads the way the window does: the number is put in Text2 first, then Form7::las_order() is
    // called.
    void las_order(const QString& ordernummer) override
    {
        Form7& f = forms().form7();
        f.Text2->setText(ordernummer);
        f.las_order();
    }

    void visa_sparad(const Orderbild& fore, const Orderbild& sparad) override
    {
        forms().form7().visa_sparad(fore, sparad);
    }

    // Clears in three steps: fields and lists, then the order number, then the customer name.
    void rensa_order() override
    {
        Form7& f = forms().form7();
        f.rensa_falt_och_listor();
        f.rensa_ordernummer();
        f.rensa_kundnamn();
    }

    void visa_laddningens_val(const Orderbild& o) override { forms().form7().visa_laddningens_val(o); }

    // Replaces List13 wholly: it is emptied first, then each number is appended in the given
    // order; an empty list leaves it empty.
    void satt_korlista(const QStringList& nummer) override
    {
        platform::Lista* lista = forms().form7().List13;
        lista->rensa();
        for (const QString& nr : nummer)
            lista->lagg_till(nr);
    }

    // Twelve actions of the order window and four of the material window are switched together, so
    // one call opens or shuts every print item.
    void satt_utskriftsmenyer(bool aktiva) override
    {
        Form7& f = forms().form7();
        for (QAction* a :
             {f.faktura_nummer, f.Arbetssedel, f.kund_Skriv_ut, f.fard_order_utskr, f.kvitto, f.kreditfakt,
              f.journal, f.faktra1, f.fakturera, f.kundregister, f.configskriv, f.Fonter})
            a->setEnabled(aktiva);
        Form1& m = forms().form1();
        for (QAction* a : {m.utskrift, m.rabattutskrift, m.utskr_ej_rab, m.configskriv})
            a->setEnabled(aktiva);
    }
};

} // namespace

// A function-local static: one adapter, built on the first call, is shared by every caller.
invoicing::Orderfonster& orderfonstret()
{
    static Form7Fonster fonster;
    return fonster;
}

void Form7::faktura_nummer_Click()
{
    invoicing::tilldela_fakturanummer(orderfonstret());
}

void Form7::Arbetssedel_Click()
{
    invoicing::skriv_arbetssedlar(orderfonstret());
}

void Form7::kund_Skriv_ut_Click()
{
    invoicing::skriv_specifikationer(orderfonstret());
}

void Form7::fard_order_utskr_Click()
{
    invoicing::skriv_fardiga_ordrar(orderfonstret());
}

void Form7::kvitto_Click()
{
    invoicing::skriv_kontantkvitto(orderfonstret());
}

void Form7::kreditfakt_Click()
{
    invoicing::kreditera_order(orderfonstret());
}

void Form7::faktra1_Click()
{
    invoicing::fakturera_aktuell_order(orderfonstret());
}

void Form7::fakturera_Click()
{
    invoicing::fakturera_fardiga_ordrar(orderfonstret());
}

void Form7::kundregister_Click()
{
    // The customer register and the font choice work on the data folder, not on the order on
    // screen.
    invoicing::visa_kundregister(datastore::datamapp());
}

void Form7::Fonter_Click()
{
    // The font is chosen only while no print run is going on.
    if (!invoicing::utskrift_pagar())
        invoicing::valj_skrivarfont(datastore::datamapp());
}

} // namespace orders
