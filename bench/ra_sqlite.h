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

} // namespace bench
