// Matching a spelling against the declarations of every row: a fixed key by its whole spelling,
// a formed one through the content names of its kind's entries on the screen.
#include "goals/WatchedKeys.h"

#include "platform/Screen.h"

namespace lifelong {

namespace {

constexpr std::string_view kEveryEntry = "*";

// The declarations that spell it: a fixed key (when no kind is asked for), or a key formed from
// an entry of `kind` (of any kind when none is given).
std::vector<const SavedKeyDecl*> MatchesOf(Screen& screen, std::string_view spelling, std::string_view kind) {
    std::vector<const SavedKeyDecl*> matches;
    for (const SavedKeyDecl& decl : screen.Registry().SavedKeys()) {
        if (!decl.IsFormed()) {
            if (kind.empty() && decl.prefix == spelling) matches.push_back(&decl);
            continue;
        }
        if (!kind.empty() && decl.kind != kind) continue;
        // Entries of one kind with one name share their keys: that is one match.
        for (const Component* entry : screen.ComponentsOfType(decl.kind)) {
            if (decl.Spelling(entry->ContentName()) != spelling) continue;
            matches.push_back(&decl);
            break;
        }
    }
    return matches;
}

// "*_isVisited": the declaration of `kind` with that prefix and suffix.
const SavedKeyDecl* EveryEntryDecl(Screen& screen, std::string_view spelling, std::string_view kind) {
    const std::size_t star = spelling.find(kEveryEntry);
    const std::string_view prefix = spelling.substr(0, star), suffix = spelling.substr(star + 1);
    for (const SavedKeyDecl& decl : screen.Registry().SavedKeys()) {
        if (decl.IsFormed() && decl.kind == kind && decl.prefix == prefix && decl.suffix == suffix) return &decl;
    }
    return nullptr;
}

}  // namespace

std::variant<WatchedKeys, std::string> WatchedKeys::Find(Screen& screen, std::string_view spelling,
                                                         std::string_view kind) {
    WatchedKeys keys;
    const std::size_t star = spelling.find(kEveryEntry);
    const std::string quoted = "\"" + std::string(spelling) + "\"";
    if (star != std::string_view::npos) {
        if (kind.empty()) return quoted + " names a key of every entry: say of which kind (\"_of\")";
        if (spelling.find(kEveryEntry, star + 1) != std::string_view::npos) return "a key has one \"*\" at most";
        const SavedKeyDecl* decl = EveryEntryDecl(screen, spelling, kind);
        if (!decl) return "no row saves " + quoted + " for every " + std::string(kind);
        keys.type_ = decl->type;
        keys.ofEveryEntry_ = true;
        for (const Component* entry : screen.ComponentsOfType(kind)) {
            keys.spellings_.push_back(decl->Spelling(entry->ContentName()));
        }
        if (keys.spellings_.empty()) return "there is no " + std::string(kind) + " to form " + quoted + " from";
        return keys;
    }
    const std::vector<const SavedKeyDecl*> matches = MatchesOf(screen, spelling, kind);
    if (matches.empty()) {
        return "no row saves a key " + quoted + (kind.empty() ? "" : " for a " + std::string(kind));
    }
    // Several declarations that spell one key are a clash the saved keys' own check reports; the
    // goal reads the first.
    keys.type_ = matches.front()->type;
    keys.spellings_.push_back(std::string(spelling));
    return keys;
}

std::optional<double> WatchedKeys::Number(const KeyValueStore& store, const std::string& spelling) const {
    if (!store.HasKey(spelling)) return std::nullopt;
    switch (type_) {
        case SavedType::Int: return static_cast<double>(store.GetInt(spelling, 0));
        case SavedType::Float: return static_cast<double>(store.GetFloat(spelling, 0.f));
        case SavedType::String: break;
    }
    return std::nullopt;
}

std::string WatchedKeys::Text(const KeyValueStore& store, const std::string& spelling) const {
    return type_ == SavedType::String ? store.GetString(spelling, "") : std::string();
}

}  // namespace lifelong
