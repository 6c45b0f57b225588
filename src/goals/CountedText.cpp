// The plural rules of the six languages, as their speakers count: Portuguese (as spoken in
// Brazil) says "0 cartão"; Russian and Polish choose by the last two digits.
#include "goals/CountedText.h"

namespace lifelong {

namespace {

// Russian and Polish "few": 2-4, 22-24, ... but not 12-14.
bool EndsInFew(std::int64_t number) {
    // Expects a number that is not negative, since % keeps the sign in C++; PluralFormOf passes
    // the absolute value. 22 gives 2 and 22, which is few; 112 gives 2 and 12, which is not.
    const std::int64_t lastDigit = number % 10, lastTwo = number % 100;
    return lastDigit >= 2 && lastDigit <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
}

std::string Digits(std::int64_t number, const NumberCulture& culture) {
    return culture.GroupDigits(std::to_string(number));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, as that would match at
    // every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// Must agree with PluralFormOf, whose results run from 0 to this count less one.
std::size_t PluralFormCount(Language language) {
    switch (language) {
        case Language::Turkish: return 1;
        case Language::Russian:
        case Language::Polish: return 3;
        case Language::English:
        case Language::Portuguese:
        case Language::Spanish: return 2;
    }
    return 2;
}

std::size_t PluralFormOf(Language language, std::int64_t number) {
    // The sign plays no part in the choice: -1 takes the form of 1.
    const std::int64_t n = number < 0 ? -number : number;
    switch (language) {
        case Language::Turkish: return 0;
        case Language::Portuguese: return n <= 1 ? 0 : 1;
        case Language::Russian:
            // 21 takes form 0, while 11 is held back by its last two digits and ends at form 2.
            if (n % 10 == 1 && n % 100 != 11) return 0;
            return EndsInFew(n) ? 1 : 2;
        case Language::Polish:
            // Only 1 itself is singular here: 21 takes form 2, unlike in Russian.
            if (n == 1) return 0;
            return EndsInFew(n) ? 1 : 2;
        case Language::English:
        case Language::Spanish: return n == 1 ? 0 : 1;
    }
    return 0;
}

// The forms are views into the given text, which must outlive them. Empty text gives one empty
// form, and a "|" at the end adds an empty last form, so the result is never empty.
std::vector<std::string_view> TextForms(std::string_view text) {
    std::vector<std::string_view> forms;
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        forms.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return forms;
        start = bar + 1;
    }
}

std::string CountedText(std::string_view text, Language language, std::int64_t number, const NumberCulture& culture) {
    const std::vector<std::string_view> forms = TextForms(text);
    const std::size_t form = forms.size() == 1 ? 0 : PluralFormOf(language, number);
    // A text with too few forms falls back to its last one: Russian 5 asks for form 2, and "a|b"
    // answers with "b".
    std::string chosen(forms[form < forms.size() ? form : forms.size() - 1]);
    ReplaceAll(chosen, "{n}", Digits(number, culture));
    return chosen;
}

// Names are replaced in list order, each wherever it occurs; a "{name}" that is not listed stays
// in the text as written.
std::string FilledText(std::string_view text, const std::vector<std::pair<std::string_view, std::int64_t>>& numbers,
                       const NumberCulture& culture) {
    std::string filled(text);
    for (const auto& [name, number] : numbers) {
        ReplaceAll(filled, "{" + std::string(name) + "}", Digits(number, culture));
    }
    return filled;
}

}  // namespace lifelong
