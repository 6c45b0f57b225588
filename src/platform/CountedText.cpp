// Counted texts: the form a number takes, with the number put in.
#include "platform/CountedText.h"

namespace lifelong {

// Puts a number into the text of the followed language, or of the layout language while none is
// followed; count chooses the plural form, while shown is only inserted.
std::string CountedText::For(std::int64_t count, std::string_view shown) const {
    return In(current_ ? *current_ : kLayoutLanguage, count, shown);
}

std::string CountedText::In(Language language, std::int64_t count, std::string_view shown) const {
    std::string words = Form(language, PluralFormOf(language, count));
    const std::size_t at = words.find("{0}");
    // Only the first placeholder is filled, in a copy, so the stored form stays reusable.
    if (at != std::string::npos) words.replace(at, 3, shown);
    return words;
}

const std::string& CountedText::Form(Language language, PluralForm form) const {
    return forms_[IndexOf(language)][static_cast<std::size_t>(form)];
}

void CountedText::Set(Language language, PluralForm form, std::string text) {
    forms_[IndexOf(language)][static_cast<std::size_t>(form)] = std::move(text);
}

}  // namespace lifelong
