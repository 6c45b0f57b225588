// Reading the content folder into memory, with paths relative to it and "/" separators.
#include "content/ContentSource.h"

#include <cstdio>
#include <filesystem>

namespace lifelong {
namespace {

// The file's bytes as they are, read with C's stdio: the game links no iostreams.
bool ReadWhole(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[16384];
    // fread gives 0 both at the end of the file and on an error; ferror tells the two apart, and
    // must be asked before fclose ends the stream.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

const std::string* ContentSource::Find(std::string_view path) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a string.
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
        std::string text;
        if (!ReadWhole(it->path().string(), text)) {
            error = "cannot read content file " + it->path().string();
            return std::nullopt;
        }
        // With the folder "content", the file content/career/jobs.layout.json is stored under
        // "career/jobs.layout.json".
        source.Add(fs::relative(it->path(), folder, code).generic_string(), std::move(text));
    }
    // A failure to open or advance the iterator ends the loop just as reaching the end does;
    // without this test a partly read folder would pass for a whole one.
    if (code) {
        error = "cannot read content folder " + folder + ": " + code.message();
        return std::nullopt;
    }
    return source;
}

}  // namespace lifelong
