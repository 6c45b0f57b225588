// Parsing the content files and building the screen from them. Parsing checks the files as a
// whole (valid JSON, the layout files merged into one screen, the countries lists, the sounds);
// every other check happens while building, so the first build at start-up completes the content
// check; the first mistake stops it.
#include "content/Content.h"

#include <algorithm>
#include <string_view>

#include "content/ContentDocuments.h"
#include "content/ContentReading.h"
#include "content/LayoutMerge.h"
#include "content/ScreenBuilder.h"

namespace lifelong {

using build::EndsWith;
using build::StartsWith;

namespace {

constexpr const char* kLayoutSuffix = ".layout.json";
constexpr const char* kTextsName = "texts.json";
constexpr const char* kCatalogueFolder = "catalogue/";
constexpr const char* kResourcePrefix = "resources/";
constexpr const char* kPagePrefix = "page/";
constexpr const char* kSoundsFile = "page/sounds.json";
constexpr const char* kServicesIdsResource = "GameServicesIds";
// The identifier table's sections, and the name lists they fill.
struct ServicesSection {
    // Must equal the whole trimmed line, brackets included, for ReadServicesNames to enter the
    // section.
    std::string_view heading;
    const char* list;
    const char* what;
};
// The middle value is the key under which the names are stored, and NameListOf must return the
// same key. Changing it in one place alone would make ValueProblem find no list and skip the
// check.
constexpr ServicesSection kServicesSections[] = {{"[leaderboards]", "leaderboards", "leaderboard"},
                                                 {"[achievements]", "achievements", "achievement"}};


// The clip and loop names of the page's sounds.
std::optional<ContentError> ReadSoundNames(const std::string& text, ContentDocuments& docs) {
    // With exceptions turned off, a syntax error gives a discarded value, so it can be reported
    // like the other mistakes.
    const Json sounds = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (sounds.is_discarded()) return ContentError{kSoundsFile, "", "", "not valid JSON"};
    if (!sounds.is_object()) return ContentError{kSoundsFile, "", "", "expected an object with clips and loops"};
    // The first word is both the key in the file and the key in nameLists. The second is the
    // wording for errors.
    for (const auto& [list, what] : {std::pair{"clips", "clip"}, std::pair{"loops", "loop"}}) {
        NameList names{what, kSoundsFile, {}};
        if (sounds.contains(list)) {
            if (!sounds[list].is_object()) return ContentError{kSoundsFile, "", list, "expected an object of sounds by name"};
            for (const auto& [name, unused] : sounds[list].items()) names.names.insert(name);
        }
        // Stored even when the file lacks the list. With no "loops" in it, the set is empty and
        // any loop named by a component is refused.
        docs.nameLists[list] = std::move(names);
    }
    return std::nullopt;
}

// Drops spaces at both ends and a carriage return at the end, which getline leaves from Windows
// line ends: " Rich \r" becomes "Rich". Tabs stay.
std::string TrimSpaces(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

// The leaderboards and achievements of the identifier table: its "name=identifier" lines under
// "[leaderboards]" and "[achievements]" ('#' starts a comment), read as the game-services
// client reads them. A name under no section, or a section of another name, is a mistake.
std::optional<ContentError> ReadServicesNames(const std::string& table, ContentDocuments& docs) {
    const std::string file = std::string(kResourcePrefix) + kServicesIdsResource + ".txt";
    for (const ServicesSection& section : kServicesSections) docs.nameLists[section.list] = NameList{section.what, file, {}};
    NameList* current = nullptr;
    for (std::size_t start = 0; start < table.size();) {
        const std::size_t end = std::min(table.find('\n', start), table.size());
        const std::string line = TrimSpaces(table.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            current = nullptr;
            for (const ServicesSection& section : kServicesSections) {
                if (line == section.heading) current = &docs.nameLists[section.list];
            }
            if (!current) return ContentError{file, line, "", "not a section (\"[leaderboards]\" or \"[achievements]\")"};
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = TrimSpaces(line.substr(0, equals));
        if (!current) return ContentError{file, name, "", "under no section (\"[leaderboards]\" or \"[achievements]\")"};
        current->names.insert(name);
    }
    return std::nullopt;
}

// Without its countries list, a new player of that language can never leave the start panel.
std::optional<ContentError> CheckCountriesLists(const TextResources& resources) {
    for (const LanguageRow& row : kLanguages) {
        const std::string name(row.countries);
        const auto list = resources.Load(name);
        // The list must exist and have content. The pair of tests also lets the error below say
        // "empty" for the one case and "missing" for the other.
        if (list && !list->empty()) continue;
        return ContentError{kResourcePrefix + name + ".txt", name, "",
                            std::string(list ? "empty" : "missing") + " (every UI language needs its countries list)"};
    }
    return std::nullopt;
}

}  // namespace

Content::Content() : documents_(std::make_unique<ContentDocuments>()) {}
// Defaulted here, like the destructor, because ContentDocuments is a complete type just in this
// file and unique_ptr must see all of it to delete it. A Content that was moved from has no
// documents left and must not be built.
Content::Content(Content&&) noexcept = default;
Content& Content::operator=(Content&&) noexcept = default;
Content::~Content() = default;

std::variant<Content, ContentError> Content::Parse(const ContentSource& source) {
    ContentReading reading(source);
    return reading.Finish();
}

bool Content::IsParsedFile(const std::string& path) {
    return !StartsWith(path, kPagePrefix) && EndsWith(path, ".json");
}

std::optional<ContentError> Content::ReadFile(const std::string& path, const std::string& text) {
    ContentDocuments& docs = *documents_;
    if (StartsWith(path, kResourcePrefix) && EndsWith(path, ".txt")) {
        const std::string name = path.substr(std::string_view(kResourcePrefix).size(), path.size() - 4 - std::string_view(kResourcePrefix).size());
        resources_.Add(name, text);
        return std::nullopt;
    }
    if (path == kSoundsFile) {
        if (auto error = ReadSoundNames(text, docs)) return error;
    }
    if (!IsParsedFile(path)) return std::nullopt;  // page/ is for the page's renderer, passed on as it is
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return ContentError{path, "", "", "not valid JSON"};
    // Within a content folder: its layout files, its texts and its catalogues.
    const std::string folder = FolderOf(path);
    const std::string inFolder = path.size() > folder.size() ? path.substr(folder.size() + 1) : std::string();
    const bool direct = !inFolder.empty() && inFolder.find('/') == std::string::npos;
    const std::string_view catalogue = kCatalogueFolder;
    if (direct && EndsWith(path, kLayoutSuffix)) {
        docs.layouts.emplace_back(path, std::move(document));
    } else if (direct && inFolder == kTextsName) {
        if (!document.is_object()) return ContentError{path, "", "", "expected an object of texts"};
        docs.texts[folder] = std::move(document);
    } else if (StartsWith(inFolder, catalogue) && inFolder.find('/', catalogue.size()) == std::string::npos) {
        docs.catalogues.emplace_back(path, std::move(document));
    } else {
        return ContentError{path, "", "",
                            "unexpected content file (FOLDER/*.layout.json, FOLDER/texts.json, FOLDER/catalogue/*.json, "
                            "resources/, page/)"};
    }
    return std::nullopt;
}

std::optional<ContentError> Content::FinishRead() {
    ContentDocuments& docs = *documents_;
    if (auto error = MergeLayouts(docs)) return error;
    if (auto error = CheckCountriesLists(resources_)) return error;
    if (auto ids = resources_.Load(kServicesIdsResource)) {
        if (auto error = ReadServicesNames(*ids, docs)) return error;
    }
    return std::nullopt;
}

// Uses a new builder each time and does not change the documents, so the same content can be built
// again. After a mistake the screen may hold a part of the objects, because the root and earlier
// entries have joined it already.
std::optional<ContentError> Content::Build(Screen& screen) const {
    ScreenBuilder builder(*documents_, screen);
    return builder.Run();
}

std::unique_ptr<ContentBuilding> Content::BeginBuild(Screen& screen) const {
    return std::make_unique<ScreenBuilder>(*documents_, screen);
}

}  // namespace lifelong
