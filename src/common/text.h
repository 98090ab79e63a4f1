#pragma once

#include <QString>

namespace common
{

// Leading and trailing blanks (U+0020 only) removed; other white space stays. Order numbers, invoice
// numbers and states are compared this way.
QString trimma(const QString& text);

// The text padded with blanks or cut to exactly n characters (fixed-width columns and records).
QString fast_bredd(const QString& text, int n);

// Basic's Left, Right and Mid, counting characters; Mid's start is 1-based. A length or start out of
// range takes what there is instead of failing.
QString vanster(const QString& text, int n);
QString hoger(const QString& text, int n);
QString mitt(const QString& text, int start1, int langd = -1);

} // namespace common
