// Looking a key up in a folder's table and then the core's, and what no one asked for.
#include "content/ContentTexts.h"

namespace lifelong {

const Json* ContentTexts::Find(const std::string& folder, const std::string& key, std::string* file) {
    for (const std::string& where : {folder, std::string(kSharedFolder)}) {
        auto table = tables_.find(where);
        if (table == tables_.end() || !table->second.contains(key)) continue;
        used_.emplace(where, key);
        if (file) *file = FileOf(where);
        return &table->second[key];
    }
    return nullptr;
}

std::optional<ContentError> ContentTexts::FirstUnused() const {
    for (const auto& [folder, table] : tables_) {
        for (const auto& [key, unused] : table.items()) {
            if (!used_.count({folder, key})) return ContentError{FileOf(folder), key, "", "no field, label or input uses this text"};
        }
    }
    return std::nullopt;
}

}  // namespace lifelong
