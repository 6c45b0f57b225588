// The shortest decimal text that reads back as the same number ("3000", "0.1", "1e+30"),
// for floats and doubles. The web's standard library lacks floating-point std::to_chars.
#pragma once

#include <string>

namespace lifelong {

std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace lifelong
