// The names window: what it shows from filnamn.cfg and what OK and Ångra write back.

#include "pricelists/form3.h"

#include "app/forms.h"
#include "datastore/datamapp.h"
#include "support/installation.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pricelists;

namespace
{

// Fixture for the names window. It builds on Installation and closes every form in the destructor,
// so each test opens a new Form3 that reads filnamn.cfg again.
class Namnfonster : public testsupport::Installation
{
protected:
    // The data folder must be set before f3() first opens the window, because opening it reads
    // filnamn.cfg there, or creates it.
    Namnfonster() { datastore::satt_datamapp(datamapp()); }
    ~Namnfonster() override { forms().stang_alla(); }

    Form3& f3() { return forms().form3(); }
    QByteArray post() { return las_fil(datafil("filnamn.cfg")); }

    // Builds a record holding four 12-character names (4 × 12 = 48 bytes), then overwrites the
    // bytes from offset 48 with f5. The replaced length equals f5's size, so the record keeps its
    // length and an empty f5 changes nothing. The "EFTER" tail lets a test check that OK rewrites
    // only the record.
    void skriv_post(const char* f1, const char* f2, const char* f3, const char* f4, const QByteArray& f5)
    {
        Filnamnspost p;
        p.satt_falt(1, f1);
        p.satt_falt(2, f2);
        p.satt_falt(3, f3);
        p.satt_falt(4, f4);
        QByteArray b = p.bytes();
        b.replace(48, f5.size(), f5);
        skriv_fil(datafil("filnamn.cfg"), b + "EFTER");
    }
};

// Only the agreement box comes from the file. Boxes 1, 2 and 4 show their defaults whatever the
// file holds.
TEST_F(Namnfonster, OpensWithTheDefaultsAndTheStoredAgreementFile)
{
    skriv_post("eget.dat", "egen.txt", "avtal.txt", "egen2.txt", "12345");
    EXPECT_EQ(f3().windowTitle(), QStringLiteral("Namn på prislistor och Rabatt-avtal"));
    EXPECT_EQ(f3().Text1->text(), QStringLiteral("Ekmarkgr.dat"));
    EXPECT_EQ(f3().Text2->text(), QStringLiteral("Dahlpris.txt"));
    EXPECT_EQ(f3().Text3->text(), QStringLiteral("avtal.txt   "));
    EXPECT_EQ(f3().Text4->text(), QStringLiteral("Ahlsell2.TXT"));

    f3().Command1_Click();

    // 48 bytes of names, then the five bytes skriv_post put at offset 48, then the seven zero
    // bytes the record already had there, so the record is 60 bytes. The tail after it survives.
    EXPECT_EQ(post(), QByteArray("Ekmarkgr.datDahlpris.txtavtal.txt   Ahlsell2.TXT12345") +
                          QByteArray(7, '\0') + "EFTER");
    EXPECT_FALSE(forms().form3_finns());
}

TEST_F(Namnfonster, AMissingFileIsCreatedAndAnEmptyBoxStoresTheNoFileName)
{
    f3();
    EXPECT_TRUE(QFile::exists(datafil("filnamn.cfg")));
    EXPECT_EQ(f3().Text3->text(), QString());

    f3().Text1->setText("");
    f3().Text4->setText("Ahlsell_prislista.txt"); // 21 characters: the first 12 are stored
    f3().Command1_Click();

    // Each empty box is stored as xxxx.xxx plus four blanks (12 bytes). A new file is exactly one
    // record, 48 name bytes and 12 zero bytes, with nothing after it.
    EXPECT_EQ(post(), QByteArray("xxxx.xxx    Dahlpris.txtxxxx.xxx    Ahlsell_pris") + QByteArray(12, '\0'));
}

TEST_F(Namnfonster, AngraWritesNothing)
{
    skriv_post("eget.dat", "egen.txt", "avtal.txt", "egen2.txt", "");
    const QByteArray fore = post();
    f3().Text3->setText("annat.txt");
    f3().Command2_Click();
    EXPECT_EQ(post(), fore);
    EXPECT_FALSE(forms().form3_finns());
}

} // namespace
