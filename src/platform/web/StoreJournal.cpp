// The journal's text: "journal 1 <count>\n", then per change its kind's letter and its fields,
// each written as "<bytes>:<text>" ("s5:money6:i:3000", "r4:name", "a").
#include "platform/web/StoreJournal.h"

#include <charconv>
#include <cstddef>

namespace lifelong {

namespace {

// Turns a list of storage changes into one text and back. Encode writes the header, the count and
// then each change through AppendField; Decode checks header and count, then has TakeChange,
// TakeField and TakeNumber cut what they read off the front of one shared view, so their calls
// must follow the order of the text. A failure at any point makes the whole result nothing, so a
// caller never gets part of a list.
constexpr std::string_view kHeader = "journal 1 ";

void AppendField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// Reads the decimal number at the front of `text` up to `end`, and what follows it.
std::optional<std::size_t> TakeNumber(std::string_view& text, char end) {
    std::size_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end-of-text test stands before the read of *stop, which would otherwise reach past the
    // view. An empty text, a leading sign or a number too large for size_t gives nothing.
    if (error != std::errc() || stop == text.data() || stop == text.data() + text.size() || *stop != end) {
        return std::nullopt;
    }
    // The one extra character is the end mark: "5:money" leaves "money".
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()) + 1);
    return value;
}

std::optional<std::string> TakeField(std::string_view& text) {
    const auto size = TakeNumber(text, ':');
    // Checked before the cut, since substr would quietly shorten the field and remove_prefix may
    // not go beyond the view.
    if (!size || *size > text.size()) return std::nullopt;
    std::string field(text.substr(0, *size));
    text.remove_prefix(*size);
    return field;
}

std::optional<StorageChange> TakeChange(std::string_view& text) {
    using Kind = StorageChange::Kind;
    if (text.empty()) return std::nullopt;
    const char kind = text.front();
    text.remove_prefix(1);
    // Complete with its letter alone, so it returns before a field is looked for.
    if (kind == static_cast<char>(Kind::RemoveAll)) return StorageChange{Kind::RemoveAll, {}, {}};
    auto key = TakeField(text);
    if (!key) return std::nullopt;
    if (kind == static_cast<char>(Kind::Remove)) return StorageChange{Kind::Remove, std::move(*key), {}};
    if (kind != static_cast<char>(Kind::Set)) return std::nullopt;
    auto value = TakeField(text);
    if (!value) return std::nullopt;
    return StorageChange{Kind::Set, std::move(*key), std::move(*value)};
}

}  // namespace

std::string StoreJournal::KeyFor(std::string_view prefix) {
    // With the colon left in, the journal's key would begin with the store's own prefix.
    if (!prefix.empty() && prefix.back() == ':') prefix.remove_suffix(1);
    return std::string(prefix) + "-journal";
}

std::string StoreJournal::Encode(const std::vector<StorageChange>& changes) {
    std::string out(kHeader);
    out += std::to_string(changes.size());
    out += '\n';
    for (const StorageChange& change : changes) {
        out += static_cast<char>(change.kind);
        if (change.kind == StorageChange::Kind::RemoveAll) continue;
        AppendField(out, change.key);
        if (change.kind == StorageChange::Kind::Set) AppendField(out, change.text);
    }
    return out;
}

std::optional<std::vector<StorageChange>> StoreJournal::Decode(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    text.remove_prefix(kHeader.size());
    const auto count = TakeNumber(text, '\n');
    // Each change takes a byte at least, so a count beyond the text is no journal of ours.
    if (!count || *count > text.size()) return std::nullopt;
    std::vector<StorageChange> changes;
    changes.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        auto change = TakeChange(text);
        if (!change) return std::nullopt;
        changes.push_back(std::move(*change));
    }
    // "journal 1 0\n" is a valid empty list, but the same text with an "a" after it is refused
    // here.
    if (!text.empty()) return std::nullopt;
    return changes;
}

}  // namespace lifelong
