// The two texts in which every amount of the game is shown: money ("<sprite=1> 1,235",
// "<sprite=1> 2.50M", "<sprite=1> 1.50B") and gems ("<sprite=14> 12,345").
#pragma once

#include <cstdint>
#include <string>

#include "platform/NumberCulture.h"

namespace lifelong {

// Money text of a float amount. The float is first cut to 7 significant digits, rounding
// half away from zero, then rounded again to the digits shown.
std::string MoneyText(float value, const NumberCulture& culture);

// Gem text of a whole amount; every integer type gives the same text for the same number.
std::string GemText(std::int64_t value, const NumberCulture& culture);

}  // namespace lifelong
