/*
 * Overrides renameat2, link and linkat for the linked program. While the process-wide flag
 * g_utan_lankar is on, no-replace renames fail with EINVAL and hard links fail with EPERM.
 * Otherwise each call goes to the next definition found through dlsym. MappUtanLankar switches the
 * flag on for its lifetime and puts the old value back afterwards.
 */
#include "support/mapp_utan_lankar.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace
{

std::atomic<bool> g_utan_lankar{false};

template <typename F> F systemets(const char* namn)
{
    // RTLD_NEXT skips this object and finds the next definition in lookup order, so the overrides
    // do not call themselves.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, namn));
}

} // namespace

// These replace the C library's functions for the program linked with this file; they stand for the
// system's own unless a MappUtanLankar lives.
extern "C" int renameat2(int fran_mapp, const char* fran, int till_mapp, const char* till,
                         unsigned int flaggor) noexcept
{
    if (g_utan_lankar && (flaggor & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    using F = int (*)(int, const char*, int, const char*, unsigned int);
    // Looked up once, on the first call, through a function-local static.
    static const F system = systemets<F>("renameat2");
    return system(fran_mapp, fran, till_mapp, till, flaggor);
}

extern "C" int link(const char* fran, const char* till) noexcept
{
    if (g_utan_lankar) {
        errno = EPERM;
        return -1;
    }
    using F = int (*)(const char*, const char*);
    static const F system = systemets<F>("link");
    return system(fran, till);
}

extern "C" int linkat(int fran_mapp, const char* fran, int till_mapp, const char* till, int flaggor) noexcept
{
    if (g_utan_lankar) {
        errno = EPERM;
        return -1;
    }
    using F = int (*)(int, const char*, int, const char*, int);
    static const F system = systemets<F>("linkat");
    return system(fran_mapp, fran, till_mapp, till, flaggor);
}

namespace testsupport
{

// The flag stays on when it already was, even for `aktiv` false, so an inner guard cannot switch
// off an outer one; m_fore keeps the old value to restore.
MappUtanLankar::MappUtanLankar(bool aktiv) : m_fore(g_utan_lankar.exchange(aktiv || g_utan_lankar)) {}

MappUtanLankar::~MappUtanLankar()
{
    g_utan_lankar = m_fore;
}

} // namespace testsupport
