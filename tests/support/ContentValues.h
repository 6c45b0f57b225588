// The shipped content as the tests read it: texts and catalogue entries by name, and edits
// of a catalogue entry for tests that play the game on changed content.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"

namespace lifelong::test {

using ContentJson = nlohmann::ordered_json;

// A JSON file of the shipped content ("player/catalogue/foods.json"), read once.
const ContentJson& ShippedJson(const std::string& path);

// The first line of a shipped text resource ("resources/Countries_English.txt").
std::string FirstLine(const std::string& path);

// A text of the content folders' texts.json in a language code ("en", "tr"); a key that two
// folders have fails the test.
std::string MessageText(const std::string& key, const std::string& code = "en");
std::string UiText(const std::string& key, const std::string& code = "en");
// One plural form ("one", "few", "many", "other") of a counted text.
std::string CountedMessageText(const std::string& key, const std::string& code, const std::string& form);

// The entry of a shipped catalogue whose name is `name` ("player/catalogue/foods.json", "Apple").
const ContentJson& ShippedEntry(const std::string& catalogue, const std::string& name);
// An entry's name as a language code shows it: its name in English, its translation otherwise.
std::string EntryText(const std::string& catalogue, const std::string& name, const std::string& code);
// The names of a catalogue's entries, in the order it lists them.
std::vector<std::string> EntryNames(const std::string& catalogue);

// Sets one field of one entry of a catalogue among `files`; a missing entry fails the test.
void SetEntryField(ContentFiles& files, const std::string& catalogue, const std::string& name,
                   const std::string& field, ContentJson value);
// An entry for a small catalogue of a test's own: the shipped catalogue's first entry (for its
// picture and translations) with `fields` set.
ContentJson TestEntry(const std::string& catalogue, const ContentJson& fields);
// Sets the texts of `key` in the texts.json that has it among `files`, for a test about what the
// game does with a text rather than about its words.
void SetTexts(ContentFiles& files, const std::string& key, ContentJson texts);
// Replaces every entry of a catalogue: a small catalogue of the test's own.
void SetEntries(ContentFiles& files, const std::string& catalogue, ContentJson entries);

// Edits the first object of the layout files, templates included, for which `is` holds; none
// fails the test. The layout's own order and spelling stay as they are.
void EditLayout(ContentFiles& files, const std::function<bool(const ContentJson&)>& is,
                const std::function<void(ContentJson&)>& edit);
// The layout file among `files` that holds `text`, the one that must; and the text replaced there once.
std::string LayoutFileHolding(const ContentFiles& files, std::string_view text);
void ReplaceInLayouts(ContentFiles& files, std::string_view from, std::string_view to);
// The same among the shipped files, and the first shipped object for which `is` holds.
std::string ShippedLayoutFileHolding(std::string_view text);
const ContentJson& ShippedObject(const std::function<bool(const ContentJson&)>& is);
// Tests for EditLayout: the object named `name`, and the component of type `type`.
std::function<bool(const ContentJson&)> NamedObject(const std::string& name);
std::function<bool(const ContentJson&)> ComponentOfType(const std::string& type);

}  // namespace lifelong::test
