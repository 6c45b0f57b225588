// The length of typed text in characters, as a player counts them, over UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace lifelong {

// The first `count` characters of `text` (all of it when shorter), never cut inside a character
// and never more than 4 bytes a character, however broken the bytes are.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

}  // namespace lifelong
