// Text from outside the game (a name or a code the player typed) placed in a rich-text label:
// shown as typed, never read as the label's tags.
#pragma once

#include <string>

namespace lifelong {

// A "<" is kept from opening a tag by an invisible word joiner after it.
std::string AsPlainInRich(const std::string& text);

}  // namespace lifelong
