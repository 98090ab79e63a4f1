#pragma once

// Runs a piece of work in a process of its own, as another installation of the program on the same data
// folder would: what it stores is on disk for the test to read, and what it changes in memory is not.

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

} // namespace testsupport
