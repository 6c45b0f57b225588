// Tries ever more significant digits until the text reads back exactly, then writes those digits
// plain or with an exponent, whichever is shorter ("3000", "1e+30"); "nan", "inf", "-inf" as printf does.
#include "platform/ShortestNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lifelong {

namespace {

template <class T>
bool ReadsBack(const char* text, T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

template <class T>
std::string Shortest(T value, int maxDigits) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char exponentForm[48];
    int digits = 1;
    for (;; ++digits) {
        std::snprintf(exponentForm, sizeof exponentForm, "%.*e", digits - 1, static_cast<double>(value));
        if (digits >= maxDigits || ReadsBack(exponentForm, value)) break;
    }
    // The same digits without the exponent need this many decimals; a number far from 1 is
    // shorter with its exponent anyway.
    const int exponent = std::atoi(std::strchr(exponentForm, 'e') + 1);
    const int decimals = std::max(0, digits - 1 - exponent);
    if (exponent > 40 || decimals > 40) return exponentForm;
    char plain[96];
    std::snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(value));
    return std::strlen(plain) <= std::strlen(exponentForm) && ReadsBack(plain, value) ? plain : exponentForm;
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value, 9); }

std::string ShortestText(double value) { return Shortest(value, 17); }

}  // namespace lifelong
