// Claims on ready orders between processes on one data folder: a row one process holds is refused to
// another until the holder lets it go, ends or is killed.

#include "invoicing/ansprak.h"

#include "support/installation.h"

#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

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
    {
        int till[2], fran[2];
        if (::pipe(till) != 0 || ::pipe(fran) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        m_barn = ::fork();
        if (m_barn == 0) {
            auto ansprak = Ansprak::oppna(mapp);
            bool ok = bool(ansprak);
            for (const qint64 rad : rader)
                ok = ok && ansprak->ta(rad) == Utfall::Tagen;
            const char svar = ok ? 'j' : 'n';
            (void)!::write(fran[1], &svar, 1);
            char order = 0;
            (void)!::read(till[0], &order, 1);
            if (order == 's') {
                // Let go while the process lives on.
                ansprak.reset();
                (void)!::write(fran[1], &svar, 1);
                (void)!::read(till[0], &order, 1);
            }
            ::_exit(0);
        }
        m_till = till[1];
        m_fran = fran[0];
        char svar = 0;
        m_tagna = ::read(m_fran, &svar, 1) == 1 && svar == 'j';
    }
    ~Hallare()
    {
        if (m_barn > 0) {
            ::kill(m_barn, SIGKILL);
            ::waitpid(m_barn, nullptr, 0);
        }
    }

    bool tagna() const { return m_tagna; }

    // Ends the hold; afterwards the process is gone, except after Slapp, where it lives on without it.
    void sluta(Slut slut)
    {
        if (slut == Slut::Dod) {
            ::kill(m_barn, SIGKILL);
            ::waitpid(m_barn, nullptr, 0);
            m_barn = -1;
            return;
        }
        const char order = slut == Slut::Slapp ? 's' : 'a';
        (void)!::write(m_till, &order, 1);
        if (slut == Slut::Slapp) {
            char svar = 0;
            (void)!::read(m_fran, &svar, 1);
            return;
        }
        ::waitpid(m_barn, nullptr, 0);
        m_barn = -1;
    }

private:
    pid_t m_barn = -1;
    int m_till = -1;
    int m_fran = -1;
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
