/*
 * Tests for the window titled Konfigurering av Tim och Bilersättning, Form8, which saves hour and
 * car types. Each test gets a fresh order database; spara fills the name, price and unit fields
 * and clicks Command1, and the tests then read the timmar table over a separate connection and
 * compare it with the lists of Form8 and of the order window Form7. ListadeTyper stores four types
 * in SetUp for the selection and delete tests. The last two tests check that closing, by Command2
 * or by the window manager, opens the price-list import when the marker file newborn.zz1 exists.
 */
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form7.h"
#include "orders/form8.h"
#include "platform/kodning.h"

#include "support/installation.h"
#include "support/vanta.h"

#include <QCloseEvent>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace
{

// Texts of a list in index order; an empty list gives an empty QStringList.
QStringList poster(const platform::Lista& l)
{
    QStringList ut;
    for (int i = 0; i < l.antal(); ++i)
        ut << l.text(i);
    return ut;
}

class Typer : public testsupport::Installation
{
protected:
    // Sets the data folder and creates a fresh order database, so each test starts with an empty
    // timmar table.
    Typer()
    {
        datastore::satt_datamapp(datamapp());
        datastore::skapa_orderdatabas(datafil("faktura.mdb"));
    }
    // Closes every window so none outlives the test.
    ~Typer() override { forms().stang_alla(); }

    orders::Form8& f8() { return forms().form8(); }
    orders::Form7& f7() { return forms().form7(); }

    // timtyp|timpris|typtb|enhet of every row.
    QStringList timmar()
    {
        QStringList ut;
        // A separate connection reads the table as stored, in table order; a null field shows as
        // <null>, so an unset kind is visible.
        const auto db = datastore::Databas::oppna(datafil("faktura.mdb"));
        const auto rs = db->oppna_tabell("timmar");
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            QStringList f;
            for (const char* namn : {"timtyp", "timpris", "typtb", "enhet"})
                f << (rs->ar_null(namn) ? QStringLiteral("<null>") : rs->text(namn));
            ut << f.join('|');
        }
        return ut;
    }

    // The kind stored comes from the option checked at that moment, and with none checked the kind
    // is stored as null.
    void spara(const QString& namn, const QString& pris, const QString& enhet)
    {
        f8().Text1->setText(namn);
        f8().Text2->setText(pris);
        f8().Text3->setText(enhet);
        f8().Command1_Click();
    }
};

TEST_F(Typer, SavingAnHourTypeStoresItAndAddsItToTheOrderWindow)
{
    EXPECT_EQ(f8().windowTitle(), QStringLiteral("Konfigurering av Tim och Bilersättning"));
    // Neither kind is chosen when the window opens.
    EXPECT_FALSE(f8().Option1->isChecked() || f8().Option2->isChecked());
    f8().Option1_Click();
    EXPECT_EQ(f8().Label1->text(), QStringLiteral("Benämning på timtid"));
    EXPECT_EQ(f8().Label2->text(), QStringLiteral("Pris exklusive moms"));

    spara("Service", "450", "tim");
    spara("Jour", "1234,5", "tim");

    // Prices are stored formatted, 1234,5 as 1 234,50, and Option1 stores kind 1.
    EXPECT_EQ(timmar(), QStringList({"Service|450,00|1|tim", "Jour|1 234,50|1|tim"}));
    EXPECT_EQ(poster(*f7().List1), QStringList({"Service", "Jour"}));
    EXPECT_EQ(poster(*f7().List7), QStringList({"450,00", "1 234,50"}));
    EXPECT_EQ(poster(*f7().List14), QStringList({"tim", "tim"}));
    EXPECT_EQ(f7().List2->antal(), 0);
    // The window's own lists show the new types after the next click on an option.
    EXPECT_EQ(f8().List1->antal(), 0);
    f8().Option1_Click();
    EXPECT_EQ(poster(*f8().List1), QStringList({"Service", "Jour"}));
}

TEST_F(Typer, SavingACarTypeGoesToTheCarList)
{
    f8().Option2_Click();
    EXPECT_EQ(f8().Label1->text(), QStringLiteral("Benämning bilersättning"));
    EXPECT_EQ(f8().Label2->text(), QStringLiteral("Pris bilersättning"));
    // A price that is no number is stored as typed, and Option2 stores kind 2; the row goes to the
    // car lists only.
    spara("Mil", "enl avtal", "mil");

    EXPECT_EQ(timmar(), QStringList({"Mil|enl avtal|2|mil"}));
    EXPECT_EQ(poster(*f7().List2), QStringList({"Mil"}));
    EXPECT_EQ(poster(*f7().List8), QStringList({"enl avtal"}));
    EXPECT_EQ(f7().List1->antal(), 0);
}

TEST_F(Typer, ANameThatExistsIsReportedAndNothingIsAdded)
{
    f8().Option1_Click();
    spara("Service", "450", "tim");
    // The name check ignores case: service meets Service and only the message appears.
    spara("service", "500", "tim");

    EXPECT_EQ(dialoger().texter(), QStringList({QStringLiteral("Typen finns redan!")}));
    EXPECT_EQ(timmar(), QStringList({"Service|450,00|1|tim"}));
    EXPECT_EQ(poster(*f7().List1), QStringList({"Service"}));
}

TEST_F(Typer, ARowTheDatabaseRefusesAddsNothingAnywhere)
{
    f8().Option1_Click();
    spara("Dyr", "12345678,5", "tim"); // "12 345 678,50" does not fit the 10 characters of the price
    // Neither refused row shows a message or reaches the order window.
    spara("", "100", "tim");           // a type without a name

    EXPECT_EQ(timmar(), QStringList());
    EXPECT_EQ(f7().List1->antal(), 0);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Typer, AUnitLongerThanThreeCharactersIsRefusedWithAMessage)
{
    struct Fall {
        const char* enhet;
        bool sparad;
    };
    // Length is counted as typed: tim with a trailing space and mån. each have four characters and
    // are refused.
    const Fall fall[] = {{"tim", true}, {"st", true}, {"timmar", false}, {"tim ", false}, {"mån.", false}};
    f8().Option1_Click();
    int namn = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.enhet);
        // Cleared each round so every case sees only its own message.
        dialoger().rensa();
        const QString typ = QStringLiteral("Typ %1").arg(++namn);
        spara(typ, "450", QString::fromUtf8(f.enhet));
        EXPECT_EQ(timmar().contains(typ + "|450,00|1|" + QString::fromUtf8(f.enhet)), f.sparad);
        EXPECT_EQ(poster(*f7().List1).contains(typ), f.sparad);
        EXPECT_EQ(dialoger().texter(),
                  f.sparad ? QStringList() : QStringList{QStringLiteral("Enheten får vara högst 3 tecken!")});
    }
}

TEST_F(Typer, ATypeWithoutKindIsStoredButListedNowhere)
{
    spara("Okänd", "10", "st");
    EXPECT_EQ(timmar(), QStringList({"Okänd|10,00|<null>|st"}));
    EXPECT_EQ(f7().List1->antal() + f7().List2->antal(), 0);
    f8().Option1_Click();
    f8().Option2_Click();
    EXPECT_EQ(f8().List1->antal(), 0);
}

class ListadeTyper : public Typer
{
protected:
    // Three hour types, Resa with unit st, and one car type Mil; Option1 is clicked last so the
    // window's lists show the hour types.
    void SetUp() override
    {
        f8().Option1_Click();
        spara("Service", "450", "tim");
        spara("Jour", "900", "tim");
        spara("Resa", "300", "st");
        f8().Option2_Click();
        spara("Mil", "18,5", "mil");
        f8().Option1_Click();
    }
};

TEST_F(ListadeTyper, OnlyTheNameListChoosesTheRow)
{
    EXPECT_EQ(poster(*f8().List1), QStringList({"Service", "Jour", "Resa"}));
    f8().List1->satt_listindex(1);
    // Choosing in the name list moves the price and unit lists to the same index and fills the
    // text fields from that row.
    f8().List1_Click();
    EXPECT_EQ(f8().List2->listindex(), 1);
    EXPECT_EQ(f8().List3->listindex(), 1);
    EXPECT_EQ(f8().Text1->text(), QStringLiteral("Jour"));
    EXPECT_EQ(f8().Text2->text(), QStringLiteral("900,00"));
    EXPECT_EQ(f8().Text3->text(), QStringLiteral("tim"));

    f8().List2->satt_listindex(2);
    // Choosing in the price list changes nothing: List2 goes back to index 1 and the fields still
    // show Jour.
    f8().List2_Click();
    EXPECT_EQ(f8().List1->listindex(), 1);
    EXPECT_EQ(f8().List2->listindex(), 1);
    EXPECT_EQ(f8().Text1->text(), QStringLiteral("Jour"));
}

TEST_F(ListadeTyper, DeleteRemovesTheSelectedTypeAtOnceAndOtherKeysNothing)
{
    // Focus lets the key clicks reach List1; Up then Down returns to index 1 and deletes nothing.
    f8().List1->setFocus();
    f8().List1->satt_listindex(1);
    QTest::keyClick(f8().List1, Qt::Key_Up);
    QTest::keyClick(f8().List1, Qt::Key_Down);
    EXPECT_EQ(timmar().size(), 4);
    ASSERT_EQ(f8().List1->listindex(), 1);

    // Delete removes Jour from the database and from all three lists without asking; the car row
    // Mil stays.
    QTest::keyClick(f8().List1, Qt::Key_Delete);

    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_EQ(timmar(), QStringList({"Service|450,00|1|tim", "Resa|300,00|1|st", "Mil|18,50|2|mil"}));
    EXPECT_EQ(poster(*f8().List1), QStringList({"Service", "Resa"}));
    EXPECT_EQ(poster(*f8().List2), QStringList({"450,00", "300,00"}));
    EXPECT_EQ(poster(*f8().List3), QStringList({"tim", "st"}));
    // The order window keeps its copy until the next start.
    EXPECT_EQ(poster(*f7().List1), QStringList({"Service", "Jour", "Resa"}));
}

TEST_F(ListadeTyper, DeleteComparesTheNameExactly)
{
    // Another installation renamed the row meanwhile: nothing matches, nothing is removed.
    {
        const auto db = datastore::Databas::oppna(datafil("faktura.mdb"));
        const auto rs = db->oppna_tabell("timmar");
        // The row is renamed behind the window, whose list still reads Jour.
        ASSERT_TRUE(rs->find_first("timtyp", "Jour"));
        rs->edit();
        rs->satt("timtyp", "JOUR");
        ASSERT_TRUE(rs->update());
    }
    f8().List1->satt_listindex(1);
    int kod = 46;
    // The key handler is called with the code directly; since the stored name is now JOUR, no row
    // matches and the table and list keep their counts.
    f8().List1_KeyDown(kod, 0);
    EXPECT_EQ(timmar().size(), 4);
    EXPECT_EQ(f8().List1->antal(), 3);
}

TEST_F(Typer, ClosingOffersThePriceListImportOnceItExists)
{
    // The marker file makes closing open the price-list import Form15 once and delete the marker,
    // with no message.
    ASSERT_TRUE(platform::skriv_textfil(datafil("newborn.zz1"), {"x"}));
    f8().Command2_Click();
    EXPECT_FALSE(forms().form8_finns());
    // The price-list import opens once, and the marker that asked for it is gone.
    EXPECT_TRUE(forms().form15_finns());
    EXPECT_FALSE(QFile::exists(datafil("newborn.zz1")));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// The window has no close box; a close by the window manager (Alt+F4) is its "Avsluta", so the first
// start's price-list import still follows it.
TEST_F(Typer, ACloseByTheWindowManagerIsItsAvsluta)
{
    ASSERT_TRUE(platform::skriv_textfil(datafil("newborn.zz1"), {"x"}));
    // Shown so a native window exists to take the posted close event; the check waits because the
    // event is handled later by the event loop.
    f8().show();
    ASSERT_TRUE(f8().windowHandle());
    QCoreApplication::postEvent(f8().windowHandle(), new QCloseEvent);
    EXPECT_EVENTUALLY_TRUE(forms().form15_finns());
    EXPECT_FALSE(QFile::exists(datafil("newborn.zz1")));
}

} // namespace
