#pragma once

// A bench's work in a forked child, so that each run starts from a process of its own: the child writes
// its result, a plain value, to a pipe and the parent reads it back.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace bench
{

// Takes the value the child `barn` wrote to the pipe `ror` and waits for the child to end; a default value
// when the child could not run or wrote none. Called by the parent just after the fork.
template <typename T> T svar_fran_barn(pid_t barn, const int (&ror)[2])
{
    close(ror[1]);
    T t;
    if (barn < 0 || read(ror[0], &t, sizeof t) != sizeof t)
        t = {};
    close(ror[0]);
    if (barn > 0)
        waitpid(barn, nullptr, 0);
    return t;
}

// Runs `arbete` in a forked child and gives back what it returned; a default value when the child could not
// run.
template <typename T> T i_eget_barn(const std::function<T()>& arbete)
{
    int ror[2];
    if (pipe(ror) != 0)
        return {};
    const pid_t barn = fork();
    if (barn == 0) {
        close(ror[0]);
        const T t = arbete();
        (void)!write(ror[1], &t, sizeof t);
        _exit(0);
    }
    return svar_fran_barn<T>(barn, ror);
}

} // namespace bench
