// Tries ever more digits until the text reads back exactly; "nan", "inf", "-inf" as printf writes them.
#include "platform/ShortestNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lifelong {

namespace {

template <class T>
std::string Shortest(T value, int maxDigits) {
    char text[48];
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if constexpr (sizeof(T) == sizeof(float)) {
            if (std::strtof(text, nullptr) == value) break;
        } else {
            if (std::strtod(text, nullptr) == value) break;
        }
    }
    return text;
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value, 9); }

std::string ShortestText(double value) { return Shortest(value, 17); }

}  // namespace lifelong
