// The file: {"format": "lifelong-backup", "formatVersion": 1, "date", "gameVersion", "save": [...],
// "records": [...]}, each entry {"key", "type": "int"|"float"|"string"|"bytes", "value"}. A float's value
// is text, the shortest that reads back the same ("-0", "inf"), or "nan:<bits>" for any NaN, so
// every bit pattern comes back. Text that is not whole UTF-8 goes in hex: a value as type "bytes",
// a key with "keyType": "bytes" beside it.
#include "player/LifeBackup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "core/JsonValue.h"
#include "platform/ShortestNumber.h"
#include "player/BackupKeys.h"

namespace lifelong {

namespace {

constexpr std::string_view kNaNPrefix = "nan:";

std::string FloatText(float value) {
    if (!std::isnan(value)) return ShortestText(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(bits));
    return std::string(kNaNPrefix) + hex;
}

std::optional<float> ParseFloatText(const std::string& text) {
    if (text.starts_with(kNaNPrefix)) {
        const std::string_view hex = std::string_view(text).substr(kNaNPrefix.size());
        std::uint32_t bits = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
        if (hex.size() != 8 || error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isnan(value)) return std::nullopt;
        return value;
    }
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.find('x') != std::string::npos ||
        text.find('X') != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || std::isnan(value)) return std::nullopt;
    return value;
}

// A saved string that is not whole UTF-8 (JSON cannot hold it) goes as "bytes", in hex.
std::string HexOf(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        hex.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
        hex.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
    }
    return hex;
}

std::optional<std::string> BytesOf(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned byte = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
        if (error != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::string EntriesJson(const std::vector<StoreEntry>& entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StoreEntry& entry = entries[i];
        out += i ? ",\n    " : "\n    ";
        // A key that is not whole UTF-8 (a name typed through a Latin-1 terminal) goes in hex too.
        if (JsonValue::IsUtf8(entry.key)) {
            out += "{\"key\": " + JsonValue::Quote(entry.key) + ", ";
        } else {
            out += "{\"key\": " + JsonValue::Quote(HexOf(entry.key)) + ", \"keyType\": \"bytes\", ";
        }
        if (const auto* whole = std::get_if<std::int32_t>(&entry.value)) {
            out += "\"type\": \"int\", \"value\": " + std::to_string(*whole);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            out += "\"type\": \"float\", \"value\": " + JsonValue::Quote(FloatText(*real));
        } else if (const std::string& text = std::get<std::string>(entry.value); JsonValue::IsUtf8(text)) {
            out += "\"type\": \"string\", \"value\": " + JsonValue::Quote(text);
        } else {
            out += "\"type\": \"bytes\", \"value\": " + JsonValue::Quote(HexOf(text));
        }
        out += "}";
    }
    return out + (entries.empty() ? "]" : "\n  ]");
}

// The game's declarations by what a key must spell: whole keys by their text, formed ones by
// their prefix and suffix. Built once a file, so checking each of its entries costs the few
// formed declarations, not every declaration of the game.
class Declarations {
public:
    explicit Declarations(const BackupKeyRules& rules) : rules_(rules) {
        for (const SavedKeyDecl& decl : rules.declared) {
            if (decl.IsFormed()) {
                formed_.push_back(&decl);
            } else {
                whole_.emplace(decl.prefix, &decl);
            }
        }
    }

    const SavedKeyDecl* Of(std::string_view key) const {
        if (auto whole = whole_.find(key); whole != whole_.end()) return whole->second;
        for (const SavedKeyDecl* decl : formed_) {
            if (key.size() <= decl->prefix.size() + decl->suffix.size() || !key.starts_with(decl->prefix) ||
                !key.ends_with(decl->suffix)) {
                continue;
            }
            const std::string_view name =
                key.substr(decl->prefix.size(), key.size() - decl->prefix.size() - decl->suffix.size());
            if (rules_.isEntry && rules_.isEntry(decl->kind, name)) return decl;
        }
        return nullptr;
    }

private:
    const BackupKeyRules& rules_;
    std::unordered_map<std::string_view, const SavedKeyDecl*> whole_;
    std::vector<const SavedKeyDecl*> formed_;
};

SavedType TypeOf(const StoredValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return SavedType::Int;
    if (std::holds_alternative<float>(value)) return SavedType::Float;
    return SavedType::String;
}

// An entry's key: its text, or with "keyType": "bytes" the bytes its hex spells; none when the
// entry is not {"key", "type", "value"} with that one more field at most.
std::optional<std::string> KeyOf(const JsonValue& item) {
    if (!item.IsObject()) return std::nullopt;
    const JsonValue* key = item.Member("key");
    if (!key || !key->IsString() || key->Text().empty()) return std::nullopt;
    if (item.Members().size() == 3) return key->Text();
    const JsonValue* keyType = item.Member("keyType");
    if (item.Members().size() != 4 || !keyType || !keyType->IsString() || keyType->Text() != "bytes") return std::nullopt;
    return BytesOf(key->Text());
}

// A key as a refusal names it to the player: in hex where it is not whole UTF-8, as in the file.
std::string Shown(const std::string& key) { return JsonValue::IsUtf8(key) ? key : HexOf(key); }

bool Holds(const SavedKeyDecl& decl, const StoredValue& value) {
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return decl.Holds(*whole);
    if (const auto* real = std::get_if<float>(&value)) return decl.Holds(*real);
    return true;
}

// Fills `entries` from a list; a refusal when an entry is not of the file's shape, or (with
// `rules`) disagrees with the game's declaration of its key.
std::optional<BackupRefusal> ReadEntries(const JsonValue* list, const Declarations* declarations,
                                         std::vector<StoreEntry>& entries) {
    if (!list || !list->IsArray()) return BackupRefusal{BackupProblem::NotABackup, {}};
    std::set<std::string, std::less<>> seen;
    for (const JsonValue& item : list->Items()) {
        std::optional<std::string> key = KeyOf(item);
        const JsonValue* type = item.Member("type");
        const JsonValue* value = item.Member("value");
        if (!key || !type || !type->IsString() || !value || !seen.insert(*key).second) {
            return BackupRefusal{BackupProblem::NotABackup, {}};
        }
        StoredValue stored;
        const std::string& typeName = type->Text();
        if (typeName == "int") {
            const auto whole = value->AsInt32();
            if (!whole) return BackupRefusal{BackupProblem::WrongType, Shown(*key)};
            stored = *whole;
        } else if (typeName == "float") {
            const auto real = value->IsString() ? ParseFloatText(value->Text()) : std::nullopt;
            if (!real) return BackupRefusal{BackupProblem::WrongType, Shown(*key)};
            stored = *real;
        } else if (typeName == "string") {
            if (!value->IsString()) return BackupRefusal{BackupProblem::WrongType, Shown(*key)};
            stored = value->Text();
        } else if (typeName == "bytes") {
            const auto bytes = value->IsString() ? BytesOf(value->Text()) : std::nullopt;
            if (!bytes) return BackupRefusal{BackupProblem::WrongType, Shown(*key)};
            stored = *bytes;
        } else {
            return BackupRefusal{BackupProblem::NotABackup, {}};
        }
        if (declarations) {
            if (const SavedKeyDecl* decl = declarations->Of(*key)) {
                if (decl->type != TypeOf(stored)) return BackupRefusal{BackupProblem::WrongType, Shown(*key)};
                if (!Holds(*decl, stored)) return BackupRefusal{BackupProblem::OutOfRange, Shown(*key)};
            }
        }
        entries.push_back({std::move(*key), std::move(stored)});
    }
    return std::nullopt;
}

void WriteEntry(KeyValueStore& store, const StoreEntry& entry) {
    if (const auto* whole = std::get_if<std::int32_t>(&entry.value)) return store.SetInt(entry.key, *whole);
    if (const auto* real = std::get_if<float>(&entry.value)) return store.SetFloat(entry.key, *real);
    store.SetString(entry.key, std::get<std::string>(entry.value));
}

void ReplaceWith(KeyValueStore& store, const std::vector<StoreEntry>& entries) {
    store.BeginBatch();
    store.DeleteAll();
    for (const StoreEntry& entry : entries) WriteEntry(store, entry);
    store.CommitBatch();
    store.CommitNow();
}

bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

LifeBackup LifeBackup::Of(const KeyValueStore& save, const KeyValueStore& records, std::string date,
                          std::string gameVersion) {
    LifeBackup backup;
    backup.date = std::move(date);
    backup.gameVersion = std::move(gameVersion);
    backup.save = save.Entries();
    backup.records = records.Entries();
    return backup;
}

std::string LifeBackup::ToJson() const {
    return "{\n  \"format\": " + JsonValue::Quote(kFormatName) +
           ",\n  \"formatVersion\": " + std::to_string(kFormatVersion) + ",\n  \"date\": " + JsonValue::Quote(date) +
           ",\n  \"gameVersion\": " + JsonValue::Quote(gameVersion) + ",\n  \"save\": " + EntriesJson(save) +
           ",\n  \"records\": " + EntriesJson(records) + "\n}\n";
}

std::variant<LifeBackup, BackupRefusal> LifeBackup::Read(std::string_view text, const BackupKeyRules& rules) {
    if (text.size() > kMostBytes) return BackupRefusal{BackupProblem::TooLarge, {}};
    // A byte-order mark is how some editors save UTF-8; nothing else may come before the value.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::optional<JsonValue> file = JsonValue::Parse(text);
    if (!file) return BackupRefusal{BackupProblem::NotJson, {}};
    const JsonValue* format = file->Member("format");
    if (!file->IsObject() || !format || !format->IsString() || format->Text() != kFormatName) {
        return BackupRefusal{BackupProblem::NotABackup, {}};
    }
    const JsonValue* version = file->Member("formatVersion");
    if (!version || !version->IsNumber()) return BackupRefusal{BackupProblem::NotABackup, {}};
    if (version->AsInt32() != kFormatVersion) return BackupRefusal{BackupProblem::OtherVersion, {}};
    const JsonValue* date = file->Member("date");
    const JsonValue* gameVersion = file->Member("gameVersion");
    if (!date || !date->IsString() || !IsDate(date->Text()) || !gameVersion || !gameVersion->IsString()) {
        return BackupRefusal{BackupProblem::NotABackup, {}};
    }
    LifeBackup backup;
    backup.date = date->Text();
    backup.gameVersion = gameVersion->Text();
    const Declarations declarations(rules);
    if (auto refused = ReadEntries(file->Member("save"), &declarations, backup.save)) return *refused;
    if (auto refused = ReadEntries(file->Member("records"), nullptr, backup.records)) return *refused;
    return backup;
}

// Each store's commit is one transaction natively and one IndexedDB transaction on the page; CommitNow
// makes it so even inside the batch of the action that restores.
void LifeBackup::Replace(KeyValueStore& saveStore, KeyValueStore& recordsStore) const {
    saveStore.BeginBatch();
    saveStore.DeleteAll();
    for (const StoreEntry& entry : save) WriteEntry(saveStore, entry);
    kRestoringRecords.Set(saveStore, EntriesJson(records));
    saveStore.CommitBatch();
    saveStore.CommitNow();
    ReplaceWith(recordsStore, records);
    kRestoringRecords.Delete(saveStore);
    saveStore.CommitNow();
}

void LifeBackup::FinishRestore(KeyValueStore& saveStore, KeyValueStore& recordsStore) {
    if (!kRestoringRecords.IsIn(saveStore)) return;
    // The mark is the game's own writing; one that cannot be read leaves the records as they are.
    const std::optional<JsonValue> list = JsonValue::Parse(kRestoringRecords.Get(saveStore));
    std::vector<StoreEntry> records;
    if (list && !ReadEntries(&*list, nullptr, records)) ReplaceWith(recordsStore, records);
    kRestoringRecords.Delete(saveStore);
    saveStore.CommitNow();
}

std::string LifeBackup::FileName(std::string_view playerName, std::string_view date) {
    std::string name;
    for (const char c : playerName) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters of every script stay (their UTF-8 bytes are all 0x80 or more); what a file
        // system or a shell treats specially becomes a dash.
        const bool plain = byte >= 0x80 || std::isalnum(byte) || c == '_';
        if (name.size() >= 40 && (byte & 0xC0) != 0x80) break;
        if (plain) {
            name += c;
        } else if (name.empty() || name.back() != '-') {
            name += '-';
        }
    }
    while (!name.empty() && name.front() == '-') name.erase(name.begin());
    while (!name.empty() && name.back() == '-') name.pop_back();
    if (name.empty()) name = "life";
    return "lifelong-" + name + "-" + std::string(date) + ".json";
}

}  // namespace lifelong
