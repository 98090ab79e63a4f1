#pragma once

// What the benches' plain baselines share: SQLite statements run as a plain program runs them, and the
// median of a few timed runs.

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// The steps one after the other, `ganger` rounds of each step once, so that what else the machine does
// falls alike on all of them; `fore` runs untimed before each step.
inline std::vector<Tider> interfoliera(const std::vector<std::function<void()>>& steg, int ganger,
                                       const std::function<void()>& fore = {})
{
    std::vector<Tider> tider(steg.size());
    QElapsedTimer t;
    for (int i = 0; i < ganger; ++i)
        for (size_t s = 0; s < steg.size(); ++s) {
            if (fore)
                fore();
            t.start();
            steg[s]();
            tider[s].ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    return tider;
}

} // namespace bench
