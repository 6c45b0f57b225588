// The saved values a goal watches, found among the keys the rows of the game declare, so the
// goal reads each with the type its owner gave it and never names the owner: a fixed key
// ("story_shifts"), a key formed for one entry ("Cooking_value"), or the key of every entry of a
// kind, its content name written "*" ("*_isVisited" of every "Vacation").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/SavedKey.h"

namespace lifelong {

class Screen;

class WatchedKeys {
public:
    // The keys `spelling` names on the screen's content (`kind`, when given, is the kind of entry
    // a formed key is made from; "*" asks for it); or why it names none, in a content author's words.
    static std::variant<WatchedKeys, std::string> Find(Screen& screen, std::string_view spelling,
                                                       std::string_view kind);

    SavedType Type() const { return type_; }
    const std::vector<std::string>& Spellings() const { return spellings_; }
    bool OfEveryEntry() const { return ofEveryEntry_; }

    // A number key's value; nothing while the game has never saved it.
    std::optional<double> Number(const KeyValueStore& store, const std::string& spelling) const;
    std::string Text(const KeyValueStore& store, const std::string& spelling) const;

private:
    SavedType type_ = SavedType::Int;
    std::vector<std::string> spellings_;
    bool ofEveryEntry_ = false;
};

}  // namespace lifelong
