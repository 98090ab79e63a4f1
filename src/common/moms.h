#pragma once

#include "common/pengar.h"

namespace common
{

// The VAT rate of every amount the program computes: 25 %.
inline constexpr qint64 momsprocent = 25;
// The rate as a factor (0,25), and one plus it (1,25): the VAT of a net amount, and the amount with VAT.
inline constexpr Belopp momssats = Belopp::fran_enheter(momsprocent * Belopp::enheter_per_krona / 100);
inline constexpr Belopp med_moms = Belopp::fran_kronor(1) + momssats;

} // namespace common
