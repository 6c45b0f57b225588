// A text said with a number, in its six languages and each language's plural forms; "{0}"
// stands for the number as the player reads it ("{0} followers", "+{0} max bars").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Language.h"
#include "platform/PluralForm.h"

namespace lifelong {

class CountedText {
public:
    // The words for `count` in the game's current language (English before it follows one),
    // with `shown` in place of "{0}".
    std::string For(std::int64_t count, std::string_view shown) const;
    std::string In(Language language, std::int64_t count, std::string_view shown) const;

    const std::string& Form(Language language, PluralForm form) const;
    void Set(Language language, PluralForm form, std::string text);
    // Ties the text to the game's current language, as DynamicText::Follow does.
    void Follow(const Language* current) { current_ = current; }

private:
    std::array<std::array<std::string, 4>, kLanguages.size()> forms_;
    const Language* current_ = nullptr;
};

}  // namespace lifelong
