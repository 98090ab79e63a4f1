/*
 * Keeps one process-wide clock state behind a mutex: either a frozen moment or an offset in
 * seconds added to the system clock. nu() is the single reader, and idag and tid_nu are derived
 * from it.
 */
#include "klocka.h"

#include <mutex>
#include <optional>

namespace common
{

namespace
{

struct Klocklage {
    std::mutex las;
    std::optional<QDateTime> fast;
    qint64 forskjutning = 0;
};

Klocklage& klocklage()
{
    static Klocklage lage;
    return lage;
}

} // namespace

QDateTime nu()
{
    Klocklage& k = klocklage();
    std::lock_guard lock(k.las);
    if (k.fast)
        return *k.fast;
    return QDateTime::currentDateTime().addSecs(k.forskjutning);
}

QDate idag()
{
    return nu().date();
}

QTime tid_nu()
{
    return nu().time();
}

void stall_klocka(const QDateTime& tid)
{
    Klocklage& k = klocklage();
    std::lock_guard lock(k.las);
    k.fast = tid;
    // Freezing clears any earlier offset, so the frozen time is read back exactly.
    k.forskjutning = 0;
}

void flytta_klockan(qint64 sekunder)
{
    Klocklage& k = klocklage();
    std::lock_guard lock(k.las);
    if (k.fast)
        k.fast = k.fast->addSecs(sekunder);
    else
        k.forskjutning += sekunder;
}

void aterstall_klocka()
{
    Klocklage& k = klocklage();
    std::lock_guard lock(k.las);
    k.fast.reset();
    k.forskjutning = 0;
}

} // namespace common
