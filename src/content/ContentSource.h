// The content files by their path inside content/ ("layout.json", "catalogue/foods.json"):
// read from a folder natively, packed into the program for the web.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class ContentSource {
public:
    void Add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
    const std::string* Find(std::string_view path) const;
    const std::map<std::string, std::string, std::less<>>& Files() const { return files_; }

    // Every regular file below `folder`; an error text when the folder cannot be read.
    static std::optional<ContentSource> ReadFolder(const std::string& folder, std::string& error);

private:
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace lifelong
