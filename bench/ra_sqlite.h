#pragma once

// What the benches' plain baselines share: SQLite statements run as a plain program runs them, and the
// median of a few timed runs.

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench
{

inline void kor(sqlite3* db, const char* sql)
{
    char* fel = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &fel) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, fel);
        sqlite3_free(fel);
    }
}

inline sqlite3_stmt* forbered(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return st;
}

// The median of five runs (or `ganger`), in milliseconds; `fore` runs untimed before each.
inline double median_ms(const std::function<void()>& steg, const std::function<void()>& fore = {},
                        int ganger = 5)
{
    std::vector<double> tider;
    QElapsedTimer t;
    for (int i = 0; i < ganger; ++i) {
        if (fore)
            fore();
        t.start();
        steg();
        tider.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(tider.begin(), tider.end());
    return tider[tider.size() / 2];
}

// Times of one operation in milliseconds: the median, and the quartiles as its spread.
struct Tider {
    std::vector<double> ms;

    double andel(double p) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[size_t(p * double(s.size() - 1) + 0.5)];
    }
    double median() const { return andel(0.5); }
};

// The steps one after the other, `ganger` rounds of each step once, the step that goes first turning from
// round to round, so that what else the machine does (and what a step leaves warm for the next) falls
// alike on all of them; `fore` runs untimed before each step.
inline std::vector<Tider> interfoliera(const std::vector<std::function<void()>>& steg, int ganger,
                                       const std::function<void()>& fore = {})
{
    std::vector<Tider> tider(steg.size());
    QElapsedTimer t;
    for (int i = 0; i < ganger; ++i)
        for (size_t n = 0; n < steg.size(); ++n) {
            const size_t s = (n + size_t(i)) % steg.size();
            if (fore)
                fore();
            t.start();
            steg[s]();
            tider[s].ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    return tider;
}

// A step with its untimed set-up.
struct Steg {
    std::function<void()> fore;
    std::function<void()> tid;
};

// As above, each step with its own set-up.
inline std::vector<Tider> interfoliera(const std::vector<Steg>& steg, int ganger)
{
    std::vector<Tider> tider(steg.size());
    QElapsedTimer t;
    for (int i = 0; i < ganger; ++i)
        for (size_t n = 0; n < steg.size(); ++n) {
            const size_t s = (n + size_t(i)) % steg.size();
            if (steg[s].fore)
                steg[s].fore();
            t.start();
            steg[s].tid();
            tider[s].ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    return tider;
}

// "median (first quartile–third quartile)" of the times.
inline std::string kvartiler(const Tider& t, int decimaler = 2)
{
    char ut[96];
    std::snprintf(ut, sizeof ut, "%.*f (%.*f-%.*f)", decimaler, t.median(), decimaler, t.andel(0.25),
                  decimaler, t.andel(0.75));
    return ut;
}

// One line of a comparison: ours, the plain side, the ratio of the medians and whether both gave the same.
inline void jamforelse(const char* vad, const Tider& var, const Tider& ra, bool samma, int decimaler = 2)
{
    std::printf("| %-56s | %22s | %22s | %5.2f | %-4s |\n", vad, kvartiler(var, decimaler).c_str(),
                kvartiler(ra, decimaler).c_str(), var.median() / ra.median(), samma ? "yes" : "NO");
}

inline void jamforelsehuvud(const char* vad, int ganger)
{
    std::printf("ms, median (quartiles) of %d rounds, the two sides interleaved, the first alternating\n\n",
                ganger);
    std::printf("| %-56s | %22s | %22s | %5s | %-4s |\n", vad, "Vexmora", "plain", "ratio", "same");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(58, '-').c_str(), std::string(24, '-').c_str(),
                std::string(24, '-').c_str(), std::string(7, '-').c_str(), std::string(6, '-').c_str());
}

} // namespace bench
