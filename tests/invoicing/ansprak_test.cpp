// Claims on ready orders between processes on one data folder: a row one process holds is refused to
// another until the holder lets it go, ends or is killed.

#include "invoicing/ansprak.h"

#include "support/annan_process.h"
#include "support/installation.h"

#include <vector>

namespace
{

using invoicing::Ansprak;
using Utfall = invoicing::Ansprak::Utfall;

// A process of its own that takes rows of the data folder and holds them until told how to end.
class Hallare
{
public:
    enum class Slut { Slapp, Avsluta, Dod };

    Hallare(const QString& mapp, std::initializer_list<qint64> rader)
        : m_process([mapp, rader = std::vector<qint64>(rader)](testsupport::StyrdProcess& p) {
              auto ansprak = Ansprak::oppna(mapp);
              bool ok = bool(ansprak);
              for (const qint64 rad : rader)
                  ok = ok && ansprak->ta(rad) == Utfall::Tagen;
              p.till_testet(ok ? 'j' : 'n');
              if (p.fran_testet() == 's') {
                  // Let go while the process lives on.
                  ansprak.reset();
                  p.till_testet();
                  p.fran_testet();
              }
              return true;
          })
    {
        m_tagna = m_process.fran_barnet() == 'j';
    }

    bool tagna() const { return m_tagna; }

    // Ends the hold; afterwards the process is gone, except after Slapp, where it lives on without it.
    void sluta(Slut slut)
    {
        switch (slut) {
        case Slut::Dod:
            m_process.doda();
            break;
        case Slut::Slapp:
            m_process.till_barnet('s');
            m_process.fran_barnet();
            break;
        case Slut::Avsluta:
            m_process.till_barnet('a');
            EXPECT_TRUE(m_process.slut());
            break;
        }
    }

private:
    testsupport::StyrdProcess m_process;
    bool m_tagna = false;
};

class AnsprakTest : public testsupport::Installation
{
};

TEST_F(AnsprakTest, ARowHeldByAnotherProcessIsRefusedUntilItsHolderLetsGoEndsOrIsKilled)
{
    for (const auto slut : {Hallare::Slut::Slapp, Hallare::Slut::Avsluta, Hallare::Slut::Dod}) {
        SCOPED_TRACE(int(slut));
        Hallare annan(datamapp(), {5, 7});
        ASSERT_TRUE(annan.tagna());
        {
            const auto egna = Ansprak::oppna(datamapp());
            ASSERT_TRUE(egna);
            EXPECT_EQ(egna->ta(5), Utfall::AvAnnan);
            EXPECT_EQ(egna->ta(7), Utfall::AvAnnan);
            EXPECT_EQ(egna->ta(6), Utfall::Tagen) << "a row beside them is free";
            EXPECT_EQ(egna->ta(6), Utfall::Tagen) << "a row taken twice stays taken";
            EXPECT_FALSE(egna->har(5));
            EXPECT_TRUE(egna->har(6));
        }
        annan.sluta(slut);
        const auto egna = Ansprak::oppna(datamapp());
        EXPECT_EQ(egna->ta(5), Utfall::Tagen);
        EXPECT_EQ(egna->ta(7), Utfall::Tagen);
    }
}

TEST_F(AnsprakTest, ClaimsLetGoWithTheRunThatHeldThem)
{
    {
        const auto egna = Ansprak::oppna(datamapp());
        ASSERT_TRUE(egna);
        ASSERT_EQ(egna->ta(3), Utfall::Tagen);
        ASSERT_EQ(egna->ta(1LL << 40), Utfall::Tagen) << "a row id beyond 32 bits";
    }
    Hallare annan(datamapp(), {3, 1LL << 40});
    EXPECT_TRUE(annan.tagna());
}

} // namespace
