// A goal's words with numbers in them: "{n}" and the like filled in with the culture's digits,
// and a counted word that agrees with its number ("1 postcard", "20 postcards"; in Russian
// "21 открытку", "22 открытки", "25 открыток"), its forms written in one text split by "|" in
// the order one, few, many (other for the languages that count one and other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Language.h"
#include "platform/NumberCulture.h"

namespace lifelong {

// How many forms a goal's counted word has in the language: Russian and Polish 3 ("one",
// "few", "many"), the others 2 ("one", "other"). A text of one form serves every number.
std::size_t GoalWordFormCount(Language language);

// The text's forms ("Collect {n} postcard|Collect {n} postcards"): one, or one per form.
std::vector<std::string_view> TextForms(std::string_view text);

// The form that agrees with `number`, with "{n}" written as that number.
std::string CountedWords(std::string_view text, Language language, std::int64_t number, const NumberCulture& culture);

// Every "{name}" of the text replaced by its number.
std::string FilledText(std::string_view text, const std::vector<std::pair<std::string_view, std::int64_t>>& numbers,
                       const NumberCulture& culture);

}  // namespace lifelong
