// Reads and edits the content's JSON for the tests, failing the test on anything missing.
#include "ContentValues.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lifelong::test {

namespace {

// Reads shipped JSON through a cache of parsed files and edits a test's own map of file texts. An
// edit parses the text, changes the document and writes it back with two-space indentation as its
// last step, so one that fails leaves the map unchanged. Reading and editing find entries by the
// same name rule. Fail both records a test failure and throws, so callers need no path for a
// missing value.
[[noreturn]] void Fail(const std::string& problem) {
    ADD_FAILURE() << problem;
    throw std::runtime_error(problem);
}

// The parser's message does not know the file, so the path is put in front. Fail never returns,
// hence no return after the catch.
ContentJson Parse(const std::string& text, const std::string& path) {
    try {
        return ContentJson::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Fail(path + ": " + error.what());
    }
}

// Catalogues name their entries in different fields: "_foodName", "_name", "$in".
std::string NameOf(const ContentJson& entry) {
    // Keys come in file order and the first string under a name field wins. "_foodName" matches by
    // its last four letters; a key that is just "Name" is too short to count.
    for (const auto& [key, value] : entry.items()) {
        const bool nameField = key == "_name" || key == "$in" ||
                               (key.size() > 4 && key.compare(key.size() - 4, 4, "Name") == 0);
        if (nameField && value.is_string()) return value.get<std::string>();
    }
    return "";
}

// NameOf gives "" for an entry without a name, so an empty `name` must match nothing.
bool IsNamed(const ContentJson& entry, const std::string& name) { return !name.empty() && NameOf(entry) == name; }

ContentJson& EntriesOf(ContentJson& catalogue, const std::string& path) {
    // Checked before indexing, because operator[] on a mutable object would insert a null
    // "entries". The result refers into `catalogue`, so changes through it change the document.
    if (!catalogue.contains("entries") || !catalogue["entries"].is_array()) Fail(path + " has no entries");
    return catalogue["entries"];
}

std::string Text(const std::string& file, const std::string& key, const std::string& code) {
    const ContentJson& texts = ShippedJson(file);
    // Both levels are checked first: operator[] on a const object requires the key to exist.
    if (!texts.contains(key) || !texts[key].contains(code)) Fail(file + " has no " + code + " text " + key);
    return texts[key][code].get<std::string>();
}

// The first object in `node` or below it for which `is` holds, depth first.
ContentJson* FindObject(ContentJson& node, const std::function<bool(const ContentJson&)>& is) {
    // The node is tested before its children, so an outer match wins over a nested one. Only
    // objects reach `is`, which lets it call value(), a call that throws on other types.
    if (node.is_object() && is(node)) return &node;
    // Iterating over a JSON scalar yields the scalar itself, so without this stop the recursion
    // would not end.
    if (!node.is_object() && !node.is_array()) return nullptr;
    for (auto& child : node) {
        if (ContentJson* found = FindObject(child, is)) return found;
    }
    return nullptr;
}

}  // namespace

const ContentJson& ShippedJson(const std::string& path) {
    // Adding to a std::map moves no existing element, so references returned earlier stay valid
    // while other files are read. A file that fails to parse throws before it is stored.
    static std::map<std::string, ContentJson> read;
    auto found = read.find(path);
    if (found != read.end()) return found->second;
    std::ifstream file(std::string(LIFELONG_CONTENT_DIR) + "/" + path);
    if (!file) Fail("no content file " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return read.emplace(path, Parse(text.str(), path)).first->second;
}

std::string FirstLine(const std::string& path) {
    std::ifstream file(std::string(LIFELONG_CONTENT_DIR) + "/" + path);
    if (!file) Fail("no content file " + path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string MessageText(const std::string& key, const std::string& code) {
    return Text("texts/messages.json", key, code);
}

std::string UiText(const std::string& key, const std::string& code) { return Text("texts/ui.json", key, code); }

const ContentJson& ShippedEntry(const std::string& catalogue, const std::string& name) {
    for (const ContentJson& entry : ShippedJson(catalogue).at("entries")) {
        // The entry lives in ShippedJson's cache, so the reference outlasts the loop. Of two
        // entries with one name, the first is returned.
        if (IsNamed(entry, name)) return entry;
    }
    Fail(catalogue + " has no entry " + name);
}

std::string EntryText(const std::string& catalogue, const std::string& name, const std::string& code) {
    // English returns at once, without checking that the catalogue holds the name. Other codes
    // read a field such as "_tr".
    if (code == "en") return name;
    const ContentJson& entry = ShippedEntry(catalogue, name);
    const std::string field = "_" + code;
    if (!entry.contains(field) || !entry[field].is_string()) Fail(catalogue + ": " + name + " has no " + field);
    return entry[field].get<std::string>();
}

std::vector<std::string> EntryNames(const std::string& catalogue) {
    std::vector<std::string> names;
    // An entry without a name adds "", so positions still match the catalogue.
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
        // Adds the field if the entry lacks it. The value is moved from, so the loop must return
        // after this one match.
        entry[field] = std::move(value);
        file->second = document.dump(2);
        return;
    }
    Fail(catalogue + " has no entry " + name);
}

ContentJson TestEntry(const std::string& catalogue, const ContentJson& fields) {
    const ContentJson& entries = ShippedJson(catalogue).at("entries");
    if (entries.empty()) Fail(catalogue + " has no entries to copy");
    // A copy, so the cached catalogue stays as shipped. Fields not overridden keep the first
    // entry's values, its name included.
    ContentJson entry = entries.front();
    for (const auto& [key, value] : fields.items()) entry[key] = value;
    return entry;
}

void SetTexts(ContentFiles& files, const std::string& file, const std::string& key, ContentJson texts) {
    auto found = files.find(file);
    if (found == files.end()) Fail("no content file " + file);
    ContentJson document = Parse(found->second, file);
    // A misspelt key fails here instead of adding a new text. The old value is replaced whole, so
    // languages left out of `texts` disappear.
    if (!document.contains(key)) Fail(file + " has no text " + key);
    document[key] = std::move(texts);
    found->second = document.dump(2);
}

void SetEntries(ContentFiles& files, const std::string& catalogue, ContentJson entries) {
    auto file = files.find(catalogue);
    if (file == files.end()) Fail("no content file " + catalogue);
    ContentJson document = Parse(file->second, catalogue);
    EntriesOf(document, catalogue) = std::move(entries);
    file->second = document.dump(2);
}

void EditLayout(ContentFiles& files, const std::function<bool(const ContentJson&)>& is,
                const std::function<void(ContentJson&)>& edit) {
    auto file = files.find("layout.json");
    if (file == files.end()) Fail("no content file layout.json");
    ContentJson layout = Parse(file->second, "layout.json");
    ContentJson* found = FindObject(layout, is);
    if (!found) Fail("layout.json holds no object the test looks for");
    edit(*found);
    file->second = layout.dump(2);
}

std::function<bool(const ContentJson&)> NamedObject(const std::string& name) {
    // An object without a name yields null, which equals no string. The name is captured by copy,
    // so the predicate may outlive the argument.
    return [name](const ContentJson& object) { return object.value("name", ContentJson()) == name; };
}

std::function<bool(const ContentJson&)> ComponentOfType(const std::string& type) {
    return [type](const ContentJson& object) { return object.value("type", ContentJson()) == type; };
}

}  // namespace lifelong::test
