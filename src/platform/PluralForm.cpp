// The plural rules of the six languages for whole numbers.
#include "platform/PluralForm.h"

#include <array>

namespace lifelong {

namespace {

// Indexed by the enum's value in both directions, so the order here must match PluralForm's
// declaration.
constexpr std::array<std::string_view, 4> kFormNames = {"one", "few", "many", "other"};
constexpr std::array<PluralForm, 2> kOneOther = {PluralForm::One, PluralForm::Other};
constexpr std::array<PluralForm, 4> kSlavic = {PluralForm::One, PluralForm::Few, PluralForm::Many, PluralForm::Other};

// The last digit is 2 to 4 and the last two are not 12 to 14: 3 and 22 pass, 12 and 113 do not.
bool TakesFew(std::uint64_t n) { return n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14); }

// 1, 21 and 101 take one; 11 is held back by the second test and ends as many, like 5 and 20.
PluralForm Russian(std::uint64_t n) {
    if (n % 10 == 1 && n % 100 != 11) return PluralForm::One;
    return TakesFew(n) ? PluralForm::Few : PluralForm::Many;
}

// Unlike Russian, only 1 itself is one: 21 is many here.
PluralForm Polish(std::uint64_t n) {
    if (n == 1) return PluralForm::One;
    return TakesFew(n) ? PluralForm::Few : PluralForm::Many;
}

}  // namespace

std::string_view NameOf(PluralForm form) { return kFormNames[static_cast<std::size_t>(form)]; }

std::optional<PluralForm> FindPluralFormNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFormNames.size(); ++i) {
        if (kFormNames[i] == name) return static_cast<PluralForm>(i);
    }
    return std::nullopt;
}

// The Slavic list includes Other, though PluralFormOf never returns it for these two languages.
std::span<const PluralForm> PluralFormsOf(Language language) {
    if (language == Language::Russian || language == Language::Polish) return kSlavic;
    return kOneOther;
}

// The magnitude is taken in unsigned arithmetic because negating the smallest int64 would
// overflow.
PluralForm PluralFormOf(Language language, std::int64_t count) {
    // A loss of followers counts like a gain: "-1 follower".
    const std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    switch (language) {
        case Language::Russian: return Russian(n);
        case Language::Polish: return Polish(n);
        // Brazilian Portuguese counts nothing as one: "0 seguidor".
        case Language::Portuguese: return n <= 1 ? PluralForm::One : PluralForm::Other;
        default: return n == 1 ? PluralForm::One : PluralForm::Other;
    }
}

}  // namespace lifelong
