// The content's files once parsed: the layout files and the one screen they merge into, the
// catalogue files, the texts of each content folder, and the names other files define.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lifelong {

using Json = nlohmann::json;

// Names another content file defines, for the fields that must use one of them.
struct NameList {
    std::string what;    // "clip"
    std::string source;  // "page/sounds.json"
    std::set<std::string> names;
};

// Every object the merge puts on the screen, every template and every component a layout file
// adds to the root carries the file it came from under this key; the builder reads it back.
inline constexpr const char* kFileMark = "$file";

class ContentDocuments {
public:
    // "career/jobs.layout.json" and its document, in the order of their paths.
    std::vector<std::pair<std::string, Json>> layouts;
    // The merged screen: {"templates": {...}, "root": {...}}, each piece marked with its file.
    Json layout;
    std::vector<std::pair<std::string, Json>> catalogues;  // file, document
    // Each content folder's texts.json by folder ("business"); the core's words are every folder's.
    std::map<std::string, Json, std::less<>> texts;
    // "clips" and "loops" of page/sounds.json, "achievements" of resources/GameServicesIds.txt;
    // a list whose file is absent is not checked.
    std::map<std::string, NameList, std::less<>> nameLists;
};

// The content folder of a file's path: "career" for "career/catalogue/jobs.json".
inline std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

}  // namespace lifelong
