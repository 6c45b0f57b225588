// One text of the game in its six languages, answering in the game's current language.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/Language.h"

namespace lifelong {

class DynamicText {
public:
    // The text in `language`. An empty translation is returned as it is: a missing word shows
    // as missing, never as the English one.
    const std::string& In(Language language) const { return texts_[IndexOf(language)]; }
    void Set(Language language, std::string text) { texts_[IndexOf(language)] = std::move(text); }

    // The text in the current language of the game it speaks for (see Follow); English before.
    const std::string& GetText() const { return In(current_ ? *current_ : kLayoutLanguage); }

    // `current` is the game's current language, kept in its services; the content loader ties
    // every text it reads to the services of the screen it builds.
    void Follow(const Language* current) { current_ = current; }

    // A catalogue entry's name: its English is the entry's own name, held by the entry, and
    // only the five translations are here.
    const std::string& Pick(Language language, const std::string& english) const {
        return language == Language::English ? english : In(language);
    }

private:
    std::array<std::string, kLanguages.size()> texts_;
    const Language* current_ = nullptr;
};

// The five translations a catalogue entry carries beside its English name (DynamicText::Pick).
using Translations = DynamicText;

}  // namespace lifelong
