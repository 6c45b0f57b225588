// The file: {"format": "lifelong-backup", "formatVersion": 1, "date", "gameVersion", "save": [...],
// "records": [...]}, each entry {"key", "type": "int"|"float"|"string"|"bytes", "value"}. A float's value
// is text, the shortest that reads back the same ("-0", "inf"), or "nan:<bits>" for any NaN, so
// every bit pattern comes back.
#include "player/LifeBackup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include "core/JsonValue.h"
#include "platform/ShortestNumber.h"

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
        out += "{\"key\": " + JsonValue::Quote(entry.key) + ", ";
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

const SavedKeyDecl* DeclarationOf(const std::string& key, const BackupKeyRules& rules) {
    for (const SavedKeyDecl& decl : rules.declared) {
        if (!decl.IsFormed()) {
            if (decl.prefix == key) return &decl;
            continue;
        }
        const std::string_view spelled(key);
        if (spelled.size() <= decl.prefix.size() + decl.suffix.size() || !spelled.starts_with(decl.prefix) ||
            !spelled.ends_with(decl.suffix)) {
            continue;
        }
        const std::string_view name =
            spelled.substr(decl.prefix.size(), spelled.size() - decl.prefix.size() - decl.suffix.size());
        if (rules.isEntry && rules.isEntry(decl.kind, name)) return &decl;
    }
    return nullptr;
}

SavedType TypeOf(const StoredValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return SavedType::Int;
    if (std::holds_alternative<float>(value)) return SavedType::Float;
    return SavedType::String;
}

// Fills `entries` from a list; a refusal when an entry is not of the file's shape, or (with
// `rules`) disagrees with the game's declaration of its key.
std::optional<BackupRefusal> ReadEntries(const JsonValue* list, const BackupKeyRules* rules,
                                         std::vector<StoreEntry>& entries) {
    if (!list || !list->IsArray()) return BackupRefusal{BackupProblem::NotABackup, {}};
    std::set<std::string, std::less<>> seen;
    for (const JsonValue& item : list->Items()) {
        const JsonValue* key = item.Member("key");
        const JsonValue* type = item.Member("type");
        const JsonValue* value = item.Member("value");
        if (!item.IsObject() || item.Members().size() != 3 || !key || !key->IsString() || key->Text().empty() || !type ||
            !type->IsString() || !value || !seen.insert(key->Text()).second) {
            return BackupRefusal{BackupProblem::NotABackup, {}};
        }
        StoredValue stored;
        const std::string& typeName = type->Text();
        if (typeName == "int") {
            const auto whole = value->AsInt32();
            if (!whole) return BackupRefusal{BackupProblem::WrongType, key->Text()};
            stored = *whole;
        } else if (typeName == "float") {
            const auto real = value->IsString() ? ParseFloatText(value->Text()) : std::nullopt;
            if (!real) return BackupRefusal{BackupProblem::WrongType, key->Text()};
            stored = *real;
        } else if (typeName == "string") {
            if (!value->IsString()) return BackupRefusal{BackupProblem::WrongType, key->Text()};
            stored = value->Text();
        } else if (typeName == "bytes") {
            const auto bytes = value->IsString() ? BytesOf(value->Text()) : std::nullopt;
            if (!bytes) return BackupRefusal{BackupProblem::WrongType, key->Text()};
            stored = *bytes;
        } else {
            return BackupRefusal{BackupProblem::NotABackup, {}};
        }
        if (rules) {
            if (const SavedKeyDecl* decl = DeclarationOf(key->Text(), *rules)) {
                if (decl->type != TypeOf(stored)) return BackupRefusal{BackupProblem::WrongType, key->Text()};
                const auto* whole = std::get_if<std::int32_t>(&stored);
                if (whole && (*whole < decl->least || *whole > decl->most)) {
                    return BackupRefusal{BackupProblem::OutOfRange, key->Text()};
                }
            }
        }
        entries.push_back({key->Text(), std::move(stored)});
    }
    return std::nullopt;
}

void WriteEntry(KeyValueStore& store, const StoreEntry& entry) {
    if (const auto* whole = std::get_if<std::int32_t>(&entry.value)) return store.SetInt(entry.key, *whole);
    if (const auto* real = std::get_if<float>(&entry.value)) return store.SetFloat(entry.key, *real);
    store.SetString(entry.key, std::get<std::string>(entry.value));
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
    if (auto refused = ReadEntries(file->Member("save"), &rules, backup.save)) return *refused;
    if (auto refused = ReadEntries(file->Member("records"), nullptr, backup.records)) return *refused;
    return backup;
}

void LifeBackup::Replace(KeyValueStore& saveStore, KeyValueStore& recordsStore) const {
    // Each store's batch is one transaction natively and one IndexedDB transaction on the page.
    for (auto [store, entries] : {std::pair{&recordsStore, &records}, std::pair{&saveStore, &save}}) {
        store->BeginBatch();
        store->DeleteAll();
        for (const StoreEntry& entry : *entries) WriteEntry(*store, entry);
        store->CommitBatch();
    }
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
