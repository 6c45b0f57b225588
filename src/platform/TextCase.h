// Upper case in the UI language (the platform's casing of texts).
#pragma once

#include <string>
#include <string_view>

namespace lifelong {

// `language` is the game's language name ("Turkish" upper-cases i as İ).
std::string UpperCase(std::string_view text, std::string_view language);

}  // namespace lifelong
