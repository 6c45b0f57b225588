// Upper and lower case in the UI language (the platform's casing of texts).
#pragma once

#include <string>
#include <string_view>

#include "platform/Language.h"

namespace lifelong {

// Turkish upper-cases i as İ.
std::string UpperCase(std::string_view text, Language language);
// Turkish lower-cases I as ı.
std::string LowerCase(std::string_view text, Language language);

}  // namespace lifelong
