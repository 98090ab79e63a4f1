#pragma once

namespace platform
{

// The codes the controls' key handlers compare with.

// Characters, as a key press handler sees them.
inline constexpr int kBacksteg = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kMinus = 45;

// Keys without a character, as a key down handler sees them (see windows_tangentkod).
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kF1 = 112;
inline constexpr int kF2 = 113;
inline constexpr int kF3 = 114;
inline constexpr int kF5 = 116;
inline constexpr int kF9 = 120;

} // namespace platform
