// The changes of one game action, as older pages wrote them into one localStorage entry before
// applying any, so that a tab closed halfway could finish them at the next start; the life moved
// out of localStorage finishes them too. Every field carries its byte length, so keys and values
// may hold any text: newlines, colons, digits, NULs. StorageChange is also what a store hands its
// database writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifelong {

struct StorageChange {
    enum class Kind : char { Set = 's', Remove = 'r', RemoveAll = 'a' };
    Kind kind;
    std::string key;   // without the store's prefix; empty for RemoveAll
    std::string text;  // the tagged value a Set writes ("i:5")

    bool operator==(const StorageChange&) const = default;
};

class StoreJournal {
public:
    // "lifelong:" -> "lifelong-journal": beside the store's entries, never one of them.
    static std::string KeyFor(std::string_view prefix);

    static std::string Encode(const std::vector<StorageChange>& changes);
    // Nothing for a text Encode did not write whole (cut short, added to, or not a journal).
    static std::optional<std::vector<StorageChange>> Decode(std::string_view text);
};

}  // namespace lifelong
