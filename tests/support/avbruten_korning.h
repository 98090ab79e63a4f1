#pragma once

// Runs a piece of work in a child process that is killed the first time the work lets events run, as a
// power cut or a killed program stops it in the middle. What the work stored up to then stays on disk for
// the test to read.

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{

// True when the child was killed inside the work; false when the work ended before it was killed, or the
// child could not be made. `nar` is asked each time the work lets events run; the child is killed the first
// time it answers yes (at once when it is not given).
inline bool avbryt_mitt_i(const std::function<void()>& arbete, const std::function<bool()>& nar = {})
{
    const pid_t barn = ::fork();
    if (barn < 0)
        return false;
    if (barn == 0) {
        auto* vakt = new QTimer;
        QObject::connect(vakt, &QTimer::timeout, [nar] {
            if (!nar || nar())
                ::kill(::getpid(), SIGKILL);
        });
        vakt->start(0);
        arbete();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(barn, &status, 0) != barn)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace testsupport
