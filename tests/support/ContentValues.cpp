// Reads and edits the content's JSON for the tests, failing the test on anything missing.
#include "ContentValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lifelong::test {

namespace {

// Looks up texts, catalogue entries and layout objects in the content's JSON and rewrites a test's
// own copy of it. Reads go through ShippedJson, which keeps every parsed file and hands out
// references into that cache. Edits work on a ContentFiles map instead: they parse one file's
// text, change the tree and dump it back into the same map entry, so the cache never sees them. A
// lookup that misses ends in Fail, which throws after recording the failure because ADD_FAILURE
// alone would let the test run on.
[[noreturn]] void Fail(const std::string& problem) {
    ADD_FAILURE() << problem;
    throw std::runtime_error(problem);
}

ContentJson Parse(const std::string& text, const std::string& path) {
    try {
        return ContentJson::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Fail(path + ": " + error.what());
    }
}

// Catalogues name their entries in different fields: "_foodName", "_name", "$in".
std::string NameOf(const ContentJson& entry) {
    // Ordered JSON keeps the fields as the file lists them, so when several fields qualify the
    // first one holding a string gives the name.
    for (const auto& [key, value] : entry.items()) {
        // The length check keeps the subtraction from wrapping and rules out a bare "Name".
        // "_foodName" has 9 characters, so the comparison starts at 5 and finds "Name".
        const bool nameField = key == "_name" || key == "$in" ||
                               (key.size() > 4 && key.compare(key.size() - 4, 4, "Name") == 0);
        if (nameField && value.is_string()) return value.get<std::string>();
    }
    return "";
}

// NameOf gives "" for an unnamed entry, so without the first check an empty name would match each
// of those.
bool IsNamed(const ContentJson& entry, const std::string& name) { return !name.empty() && NameOf(entry) == name; }

// The result points into the caller's document: assigning through it changes what a later dump
// writes, and it is valid only while that document lives.
ContentJson& EntriesOf(ContentJson& catalogue, const std::string& path) {
    if (!catalogue.contains("entries") || !catalogue["entries"].is_array()) Fail(path + " has no entries");
    return catalogue["entries"];
}

// The content folders, each with its texts.json and layout files.
std::vector<std::string> Folders() {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(LIFELONG_CONTENT_DIR)) {
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "texts.json")) folders.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting makes the search, and the order of
    // folders in a failure message, the same on every run.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// The texts of `key` in whichever folder has them; a key two folders have is the test's to name.
// The text under `key` in whichever folder's texts has it, in the language `code`.
const ContentJson& TextIn(const std::string& key, const std::string& code) {
    // Points into ShippedJson's cache, and stays valid while the loop loads further files because
    // a std::map never moves its elements.
    const ContentJson* found = nullptr;
    std::string where;
    for (const std::string& folder : Folders()) {
        const std::string file = folder + "/texts.json";
        const ContentJson& texts = ShippedJson(file);
        if (!texts.contains(key)) continue;
        // The loop goes on after a hit just to reach this check. It comes before the language
        // check, so a second folder with the key fails even if it lacks `code`.
        if (!where.empty()) Fail("both " + where + " and " + file + " have a text " + key);
        if (!texts[key].contains(code)) Fail(file + " has no " + code + " text " + key);
        found = &texts[key][code];
        where = file;
    }
    if (!found) Fail("no texts.json has a text " + key);
    return *found;
}

// The conversion throws when the value is not a string, such as a counted text's object of forms;
// CountedMessageText reads those.
std::string Text(const std::string& key, const std::string& code) { return TextIn(key, code).get<std::string>(); }

bool IsLayoutFile(const std::string& path) {
    const std::string suffix = ".layout.json";
    return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first object in `node` or below it for which `is` holds, depth first.
template <class Node>
Node* FindObject(Node& node, const std::function<bool(const ContentJson&)>& is) {
    // The object itself is tested before its children, so an outer match wins over one nested in
    // it. `is` is only ever called with objects, which the predicates below rely on.
    if (node.is_object() && is(node)) return &node;
    if (!node.is_object() && !node.is_array()) return nullptr;
    for (auto& child : node) {
        if (Node* found = FindObject(child, is)) return found;
    }
    return nullptr;
}

}  // namespace

const ContentJson& ShippedJson(const std::string& path) {
    // Nothing is ever erased from this map, so the references handed out last for the rest of the
    // test program.
    static std::map<std::string, ContentJson> read;
    auto found = read.find(path);
    if (found != read.end()) return found->second;
    std::ifstream file(std::string(LIFELONG_CONTENT_DIR) + "/" + path);
    if (!file) Fail("no content file " + path);
    std::ostringstream text;
    text << file.rdbuf();
    // Parse runs before the insertion, so a malformed file throws and leaves nothing in the cache.
    return read.emplace(path, Parse(text.str(), path)).first->second;
}

std::string FirstLine(const std::string& path) {
    std::ifstream file(std::string(LIFELONG_CONTENT_DIR) + "/" + path);
    if (!file) Fail("no content file " + path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string MessageText(const std::string& key, const std::string& code) { return Text(key, code); }

std::string UiText(const std::string& key, const std::string& code) { return Text(key, code); }

std::string CountedMessageText(const std::string& key, const std::string& code, const std::string& form) {
    const ContentJson& forms = TextIn(key, code);
    // Indexing a const JSON object with a missing key is undefined in this library, so the form
    // has to be checked first.
    if (!forms.is_object() || !forms.contains(form)) Fail("the text " + key + " has no " + code + " form " + form);
    return forms[form].get<std::string>();
}

const ContentJson& ShippedEntry(const std::string& catalogue, const std::string& name) {
    for (const ContentJson& entry : ShippedJson(catalogue).at("entries")) {
        if (IsNamed(entry, name)) return entry;
    }
    Fail(catalogue + " has no entry " + name);
}

std::string EntryText(const std::string& catalogue, const std::string& name, const std::string& code) {
    // English needs no lookup: the name comes back as given, whether or not the catalogue has it.
    // Other codes read a field, "tr" reading "_tr".
    if (code == "en") return name;
    const ContentJson& entry = ShippedEntry(catalogue, name);
    const std::string field = "_" + code;
    if (!entry.contains(field) || !entry[field].is_string()) Fail(catalogue + ": " + name + " has no " + field);
    return entry[field].get<std::string>();
}

std::vector<std::string> EntryNames(const std::string& catalogue) {
    std::vector<std::string> names;
    // An unnamed entry adds an empty string, so positions in the list match positions in the
    // catalogue.
    for (const ContentJson& entry : ShippedJson(catalogue).at("entries")) names.push_back(NameOf(entry));
    return names;
}

void SetEntryField(ContentFiles& files, const std::string& catalogue, const std::string& name,
                   const std::string& field, ContentJson value) {
    auto file = files.find(catalogue);
    if (file == files.end()) Fail("no content file " + catalogue);
    ContentJson document = Parse(file->second, catalogue);
    for (ContentJson& entry : EntriesOf(document, catalogue)) {
        if (!IsNamed(entry, name)) continue;
        // Adds the field when the entry lacks it. Only the parsed copy changes here; `files` is
        // written by the dump below, so a failed call leaves it as it was.
        entry[field] = std::move(value);
        file->second = document.dump(2);
        return;
    }
    Fail(catalogue + " has no entry " + name);
}

ContentJson TestEntry(const std::string& catalogue, const ContentJson& fields) {
    const ContentJson& entries = ShippedJson(catalogue).at("entries");
    if (entries.empty()) Fail(catalogue + " has no entries to copy");
    // A copy, since `entries` belongs to the shared cache.
    ContentJson entry = entries.front();
    // An existing key keeps its place and a new one goes to the end. To rename the entry, `fields`
    // must therefore use the catalogue's own name field, as NameOf takes the first it meets.
    for (const auto& [key, value] : fields.items()) entry[key] = value;
    return entry;
}

void SetTexts(ContentFiles& files, const std::string& key, ContentJson texts) {
    for (auto& [path, text] : files) {
        // "/texts.json" is 11 characters long; the slash keeps out files whose names merely end in
        // "texts.json".
        if (path.size() < 11 || path.compare(path.size() - 11, 11, "/texts.json") != 0) continue;
        ContentJson document = Parse(text, path);
        if (!document.contains(key)) continue;
        // Replaces the whole value, so a language missing from `texts` is gone afterwards. The
        // first file in path order with the key is the one edited.
        document[key] = std::move(texts);
        text = document.dump(2);
        return;
    }
    Fail("no texts.json has a text " + key);
}

void SetEntries(ContentFiles& files, const std::string& catalogue, ContentJson entries) {
    auto file = files.find(catalogue);
    if (file == files.end()) Fail("no content file " + catalogue);
    ContentJson document = Parse(file->second, catalogue);
    // Only the array is swapped; the catalogue's other fields stay.
    EntriesOf(document, catalogue) = std::move(entries);
    file->second = document.dump(2);
}

void EditLayout(ContentFiles& files, const std::function<bool(const ContentJson&)>& is,
                const std::function<void(ContentJson&)>& edit) {
    for (auto& [path, text] : files) {
        if (!IsLayoutFile(path)) continue;
        ContentJson layout = Parse(text, path);
        ContentJson* found = FindObject(layout, is);
        if (!found) continue;
        // `found` points into `layout`, so the edit has to be finished before the dump below
        // writes it out.
        edit(*found);
        // The dump indents the whole file by two spaces. A later ReplaceInLayouts has to match
        // that spacing, not the shipped file's.
        text = layout.dump(2);
        return;
    }
    Fail("no layout file holds the object the test looks for");
}

std::string LayoutFileHolding(const ContentFiles& files, std::string_view text) {
    std::string holder;
    for (const auto& [path, content] : files) {
        // Searches the raw text, so quotes and spacing count. Several occurrences within one file
        // pass here.
        if (!IsLayoutFile(path) || content.find(text) == std::string::npos) continue;
        if (!holder.empty()) Fail(std::string(text) + " is in both " + holder + " and " + path);
        holder = path;
    }
    if (holder.empty()) Fail("no layout file holds " + std::string(text));
    return holder;
}

void ReplaceInLayouts(ContentFiles& files, std::string_view from, std::string_view to) {
    // The lookup rules out a second file and ReplaceOnce a second place in the same file, so the
    // text must be unique across the layouts.
    ReplaceOnce(files.at(LayoutFileHolding(files, from)), from, to);
}

std::string ShippedLayoutFileHolding(std::string_view text) {
    std::string error;
    auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!source) Fail("cannot read the content: " + error);
    ContentFiles files(source->Files().begin(), source->Files().end());
    return LayoutFileHolding(files, text);
}

const ContentJson& ShippedObject(const std::function<bool(const ContentJson&)>& is) {
    std::string error;
    auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!source) Fail("cannot read the content: " + error);
    for (const auto& [path, text] : source->Files()) {
        if (!IsLayoutFile(path)) continue;
        // `source` serves only to list the paths. The object is taken from the cache because the
        // returned reference must outlive `source`.
        const ContentJson& layout = ShippedJson(path);
        if (const ContentJson* found = FindObject(layout, is)) return *found;
    }
    Fail("no shipped layout file holds the object the test looks for");
}

std::function<bool(const ContentJson&)> NamedObject(const std::string& name) {
    // The name is captured by copy because the predicate outlives the argument. An object without
    // "name" yields null, which equals no string.
    return [name](const ContentJson& object) { return object.value("name", ContentJson()) == name; };
}

std::function<bool(const ContentJson&)> ComponentOfType(const std::string& type) {
    return [type](const ContentJson& object) { return object.value("type", ContentJson()) == type; };
}

}  // namespace lifelong::test
