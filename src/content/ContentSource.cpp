// Reading the content folder into memory, with paths relative to it and "/" separators.
#include "content/ContentSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lifelong {

// Holds each content file's text in a map keyed by its path and hands texts out by pointer, null
// for an unknown path. The pointer leads into the source's own map, so it must not outlive the
// source, and adding the same path again changes the text behind it.
const std::string* ContentSource::Find(std::string_view path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

std::optional<ContentSource> ContentSource::ReadFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = "content folder not found: " + folder;
        return std::nullopt;
    }
    ContentSource source;
    for (auto it = fs::recursive_directory_iterator(folder, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        if (!it->is_regular_file(code)) continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // On Windows too the key has forward slashes: content\catalogue\foods.json is kept as
        // "catalogue/foods.json".
        source.Add(fs::relative(it->path(), folder, code).generic_string(), text.str());
    }
    if (code) {
        error = "cannot read content folder " + folder + ": " + code.message();
        return std::nullopt;
    }
    return source;
}

}  // namespace lifelong
