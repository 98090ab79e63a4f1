#pragma once

#include <memory>

namespace orders
{
class Form7;
}

// The program's windows. Each is created on first use, so that touching a window loads it,
// and lives until the program ends.
class Forms
{
public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    orders::Form7& form7();
    bool form7_finns() const;

    // Closes and destroys every window (the program's end, and between tests).
    void stang_alla();

private:
    std::unique_ptr<orders::Form7> m_form7;
};

Forms& forms();
