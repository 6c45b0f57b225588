// The six-language texts of the content, one table a content folder (its texts.json): a field
// or a label finds a text in its own folder's table, then in the core's, whose words every
// folder shares. Two folders may therefore use one short key for texts of their own.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "content/ContentDocuments.h"
#include "content/ContentError.h"

namespace lifelong {

class ContentTexts {
public:
    // The folder whose words every other folder may use.
    static constexpr const char* kSharedFolder = "core";

    explicit ContentTexts(const std::map<std::string, Json, std::less<>>& tables) : tables_(tables) {}

    // The texts under `key` for a field or label of `folder`, noted as used, and the file that
    // has them; none when neither the folder nor the core has the key.
    const Json* Find(const std::string& folder, const std::string& key, std::string* file = nullptr);

    // The first text of any table that no field or label has asked for: most likely a misspelt
    // field name or translate key.
    std::optional<ContentError> FirstUnused() const;

    static std::string FileOf(const std::string& folder) { return folder + "/texts.json"; }

private:
    const std::map<std::string, Json, std::less<>>& tables_;
    std::set<std::pair<std::string, std::string>> used_;  // (folder, key)
};

}  // namespace lifelong
