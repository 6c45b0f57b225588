// Builds a registry from rows, and the check of an entry whose name forms a saved key.
#include "core/Components.h"

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/ServicesKeys.h"

namespace lifelong {

ComponentRegistry ComponentsOf(const std::vector<Subsystem>& rows) {
    ComponentRegistry registry;
    GameManager::Register(registry, rows);
    registry.AddSavedKeys(ServicesSavedKeys());  // the local game services' own key in the saved game
    return registry;
}

namespace {

std::string Owned(const SavedKeyDecl& decl) {
    return std::string(decl.owner) + "'s " + std::string(SavedTypeName(decl.type));
}

// Who else spells `key`: a fixed key of the game, or another entry whose formed key it is. A
// formed key is read backwards (prefix + name + suffix gives the name), and the name is looked
// up in the screen's own index, so checking every entry costs no more than the entries.
std::optional<std::string> OtherSpelling(const std::string& key, const Component& entry,
                                         const std::vector<SavedKeyDecl>& all) {
    for (const SavedKeyDecl& other : all) {
        if (!other.IsFormed()) {
            if (other.Spelling() == key) return "the game's key \"" + key + "\" (" + Owned(other) + ")";
            continue;
        }
        const std::string_view spelled(key);
        if (spelled.size() < other.prefix.size() + other.suffix.size() || !spelled.starts_with(other.prefix) ||
            !spelled.ends_with(other.suffix)) {
            continue;
        }
        const std::string_view name =
            spelled.substr(other.prefix.size(), spelled.size() - other.prefix.size() - other.suffix.size());
        for (SceneObject* object : entry.GetScreen().AllNamed(name)) {
            for (const auto& component : object->Components()) {
                if (component.get() == &entry || component->TypeName() != other.kind || component->ContentName() != name) {
                    continue;
                }
                return std::string(other.kind) + " \"" + std::string(name) + "\"'s key \"" + key + "\" (" +
                       Owned(other) + ")";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> KeyClashOf(const Component& entry) {
    const std::vector<SavedKeyDecl>& all = entry.GetScreen().Registry().SavedKeys();
    for (const SavedKeyDecl& own : all) {
        if (own.kind != entry.TypeName()) continue;
        const std::string key = own.Spelling(entry.ContentName());
        if (auto other = OtherSpelling(key, entry, all)) {
            return "saved under \"" + key + "\", which is also " + *other;
        }
    }
    return std::nullopt;
}

}  // namespace lifelong
