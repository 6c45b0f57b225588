// A goal's counted words, their form chosen by the platform's plural rules.
#include "goals/GoalWords.h"

#include "platform/PluralForm.h"

namespace lifelong {

namespace {

std::string Digits(std::int64_t number, const NumberCulture& culture) {
    return culture.GroupDigits(std::to_string(number));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the text just written, so a replacement that itself holds `from` is
    // not replaced again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Where a form stands in a "|" text: one, few, many; "other" is the second of two.
std::size_t FormIndex(PluralForm form) {
    switch (form) {
        case PluralForm::One: return 0;
        case PluralForm::Few: return 1;
        case PluralForm::Many: return 2;
        case PluralForm::Other: return 1;
    }
    // Reached only by a value outside the listed forms; it then takes the first form.
    return 0;
}

}  // namespace

std::size_t GoalWordFormCount(Language language) {
    return language == Language::Russian || language == Language::Polish ? 3 : 2;
}

std::vector<std::string_view> TextForms(std::string_view text) {
    std::vector<std::string_view> forms;
    // Each pass adds a form before testing for the end, so even an empty text gives one empty
    // form; "a||b" gives three, the middle one empty. The views point into `text`, which must
    // outlive them.
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        forms.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return forms;
        start = bar + 1;
    }
}

std::string CountedWords(std::string_view text, Language language, std::int64_t number, const NumberCulture& culture) {
    const std::vector<std::string_view> forms = TextForms(text);
    const std::size_t form = forms.size() == 1 ? 0 : FormIndex(PluralFormOf(language, number));
    // An index past the end takes the last form: Many (2) on a two-form text uses index 1. The
    // `size() - 1` relies on TextForms returning at least one form.
    std::string chosen(forms[form < forms.size() ? form : forms.size() - 1]);
    ReplaceAll(chosen, "{n}", Digits(number, culture));
    return chosen;
}

std::string FilledText(std::string_view text, const std::vector<std::pair<std::string_view, std::int64_t>>& numbers,
                       const NumberCulture& culture) {
    std::string filled(text);
    for (const auto& [name, number] : numbers) {
        // Names are filled one after another over the same string, so a name that stands twice in
        // the text gets its number in both places.
        ReplaceAll(filled, "{" + std::string(name) + "}", Digits(number, culture));
    }
    return filled;
}

}  // namespace lifelong
