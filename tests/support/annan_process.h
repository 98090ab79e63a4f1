#pragma once

// Runs a piece of work in a process of its own, as another installation of the program on the same data
// folder would: what it stores is on disk for the test to read, and what it changes in memory is not.

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <csignal>
#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{

// True when the work answered true in the other process.
inline bool i_annan_process(const std::function<bool()>& arbete)
{
    const pid_t barn = ::fork();
    if (barn == 0)
        ::_exit(arbete() ? 0 : 1);
    int status = 0;
    return barn > 0 && ::waitpid(barn, &status, 0) == barn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Another installation in the middle of a long write: a process of its own holds the database's write lock
// from construction until the object goes, as SQLite holds it while a large write spills to the file (an
// exclusive lock, which keeps readers out too). haller() tells whether the lock was taken.
class HallenSkrivlas
{
public:
    explicit HallenSkrivlas(const QString& fil)
    {
        int klar[2], slut[2];
        if (::pipe(klar) != 0)
            return;
        if (::pipe(slut) != 0) {
            ::close(klar[0]);
            ::close(klar[1]);
            return;
        }
        const QByteArray namn = QFile::encodeName(fil);
        m_barn = ::fork();
        if (m_barn == 0) {
            ::close(klar[0]);
            ::close(slut[1]);
            sqlite3* db = nullptr;
            const bool ok =
                sqlite3_open_v2(namn.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            char c = ok ? '1' : '0';
            (void)!::write(klar[1], &c, 1);
            (void)!::read(slut[0], &c, 1);
            if (ok)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            ::_exit(0);
        }
        ::close(klar[1]);
        ::close(slut[0]);
        char c = 0;
        m_haller = m_barn > 0 && ::read(klar[0], &c, 1) == 1 && c == '1';
        ::close(klar[0]);
        m_slut = slut[1];
    }
    ~HallenSkrivlas() { slapp(); }
    HallenSkrivlas(const HallenSkrivlas&) = delete;
    HallenSkrivlas& operator=(const HallenSkrivlas&) = delete;

    bool haller() const { return m_haller; }
    // The other installation's write ends; the lock is gone when this returns.
    void slapp()
    {
        if (m_slut >= 0)
            ::close(m_slut);
        m_slut = -1;
        if (m_barn > 0) {
            int status = 0;
            ::waitpid(m_barn, &status, 0);
        }
        m_barn = -1;
        m_haller = false;
    }

private:
    pid_t m_barn = -1;
    int m_slut = -1;
    bool m_haller = false;
};

// Another installation that the test steps through its work: a process of its own running `arbete`, which
// tells the test where it is with till_testet() and waits for the test with fran_testet(); the test waits
// for it with fran_barnet() and lets it go on with till_barnet(). The process is killed when the object
// goes, unless it has ended.
class StyrdProcess
{
public:
    // The work's answer is the process's exit status (true: 0).
    explicit StyrdProcess(const std::function<bool(StyrdProcess&)>& arbete)
    {
        if (::pipe(m_till) != 0 || ::pipe(m_fran) != 0)
            return;
        m_barn = ::fork();
        if (m_barn == 0) {
            ::close(m_till[1]);
            ::close(m_fran[0]);
            ::_exit(arbete(*this) ? 0 : 1);
        }
        ::close(m_till[0]);
        ::close(m_fran[1]);
    }
    ~StyrdProcess()
    {
        doda();
        ::close(m_till[1]);
        ::close(m_fran[0]);
    }
    StyrdProcess(const StyrdProcess&) = delete;
    StyrdProcess& operator=(const StyrdProcess&) = delete;

    bool startad() const { return m_barn > 0; }

    // In the process: a sign to the test, and the test's next sign (0 when the test has gone).
    void till_testet(char tecken = 'x') { (void)!::write(m_fran[1], &tecken, 1); }
    char fran_testet() { return las(m_till[0]); }

    // In the test: a sign to the process, and the process's next sign (0 when it ended without one).
    void till_barnet(char tecken = 'x') { (void)!::write(m_till[1], &tecken, 1); }
    char fran_barnet() { return las(m_fran[0]); }

    // Waits for the process to end; true when its work answered true.
    bool slut()
    {
        int status = 0;
        const bool slutat = m_barn > 0 && ::waitpid(m_barn, &status, 0) == m_barn;
        m_barn = -1;
        return slutat && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Kills the process where it stands, as a power cut or a killed program stops it.
    void doda()
    {
        if (m_barn <= 0)
            return;
        ::kill(m_barn, SIGKILL);
        ::waitpid(m_barn, nullptr, 0);
        m_barn = -1;
    }

private:
    static char las(int fd)
    {
        char tecken = 0;
        return ::read(fd, &tecken, 1) == 1 ? tecken : 0;
    }

    pid_t m_barn = -1;
    int m_till[2] = {-1, -1}; // test to process
    int m_fran[2] = {-1, -1}; // process to test
};

} // namespace testsupport
