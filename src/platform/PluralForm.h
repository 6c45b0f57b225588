// Which form of a counted word a language takes for a number: "1 follower", "2 followers";
// Russian and Polish tell one, few and many apart ("1 подписчик", "3 подписчика", "5 подписчиков").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Language.h"

namespace lifelong {

enum class PluralForm { One, Few, Many, Other };

std::string_view NameOf(PluralForm form);
std::optional<PluralForm> FindPluralFormNamed(std::string_view name);

// The forms a counted text gives in `language`, in the order above.
std::span<const PluralForm> PluralFormsOf(Language language);

// The form `language` uses with the whole number `count`.
PluralForm PluralFormOf(Language language, std::int64_t count);

}  // namespace lifelong
