// The saved game over the browser's storage; every value also lives in memory, so reads are
// fast and a refused write never loses the game's state for this run.
#include "platform/web/LocalStorageStore.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/ShortestNumber.h"
#include "platform/web/StoreJournal.h"

namespace lifelong {

namespace {

// A NaN other than the usual quiet one keeps its bits: "f:nan:7fc12345".
constexpr std::string_view kNaNBits = "nan:";

// By bytes: the web build's library has no std::bit_cast.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::optional<StoredValue> NaNFromBits(std::string_view hex) {
    std::uint32_t bits = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    if (hex.size() != 8 || error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isnan(value)) return std::nullopt;
    return StoredValue(value);
}

}  // namespace

std::optional<StoredValue> LocalStorageStore::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    if (text[0] == 's') return StoredValue(std::string(body));
    if (text[0] == 'i') {
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
        return StoredValue(value);
    }
    if (text[0] == 'f') {
        if (body.substr(0, kNaNBits.size()) == kNaNBits) return NaNFromBits(body.substr(kNaNBits.size()));
        // strtof reads "nan" and "inf" as well, so every float the game wrote comes back.
        const std::string copy(body);
        char* end = nullptr;
        const float value = std::strtof(copy.c_str(), &end);
        if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
        return StoredValue(value);
    }
    return std::nullopt;
}

std::string LocalStorageStore::Encode(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f) && Bits(*f) != Bits(std::numeric_limits<float>::quiet_NaN())) {
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Bits(*f)));
            return "f:" + std::string(kNaNBits) + hex;
        }
        return "f:" + ShortestText(*f);
    }
    return "s:" + std::get<std::string>(value);
}

LocalStorageStore::LocalStorageStore(BrowserStorage& storage, Log& log, std::function<void()> refused, std::string prefix)
    : storage_(storage),
      prefix_(std::move(prefix)),
      journalKey_(StoreJournal::KeyFor(prefix_)),
      log_(log),
      refused_(std::move(refused)) {
    FinishLeftJournal();
    ReadEntries();
}

LocalStorageStore::~LocalStorageStore() { ApplyPending(); }

bool LocalStorageStore::Ours(std::string_view browserKey) const {
    return browserKey.substr(0, prefix_.size()) == prefix_ && browserKey != journalKey_;
}

// The journal's changes were all meant to be kept, so applying them again finishes the action,
// however far the closed tab had come; a journal we cannot read is dropped, as nothing of it
// can be trusted.
void LocalStorageStore::FinishLeftJournal() {
    const std::optional<std::string> text = storage_.Get(journalKey_);
    if (!text) return;
    if (const auto changes = StoreJournal::Decode(*text)) {
        log_.Info("finishing the " + std::to_string(changes->size()) + " saved changes the last visit left halfway");
        for (const StorageChange& change : *changes) Apply(change);
    } else {
        log_.Error("the browser holds a record of unfinished changes that cannot be read (" + journalKey_ +
                   "); it is dropped");
    }
    RemoveJournal();
}

void LocalStorageStore::ReadEntries() {
    const int count = storage_.Count();
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> key = storage_.Key(i);
        if (!key || !Ours(*key)) continue;
        const std::optional<std::string> text = storage_.Get(*key);
        // A value we cannot read is left where it is and reads as missing.
        if (!text) continue;
        if (auto value = Decode(*text)) memory_.Set(std::string_view(*key).substr(prefix_.size()), *value);
    }
}

void LocalStorageStore::NoteRefused(std::string_view what) {
    log_.Error("the browser refused to save " + std::string(what) + "; progress is kept only until the page closes");
    if (!refusedShown_) {
        refusedShown_ = true;
        if (refused_) refused_();
    }
}

const StoredValue* LocalStorageStore::Stored(std::string_view key) const {
    return refusedKeys_.count(key) ? nullptr : memory_.Find(key);
}

void LocalStorageStore::Write(std::string_view key, StoredValue value) {
    std::string text = Encode(value);
    memory_.Set(key, std::move(value));
    Change({StorageChange::Kind::Set, std::string(key), std::move(text)});
}

std::int32_t LocalStorageStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return memory_.GetInt(key, defaultValue);
}
float LocalStorageStore::GetFloat(std::string_view key, float defaultValue) const {
    return memory_.GetFloat(key, defaultValue);
}
std::string LocalStorageStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return memory_.GetString(key, defaultValue);
}
bool LocalStorageStore::HasKey(std::string_view key) const { return memory_.HasKey(key); }

void LocalStorageStore::Erase(std::string_view key) {
    memory_.DeleteKey(key);
    Change({StorageChange::Kind::Remove, std::string(key), {}});
}

void LocalStorageStore::EraseAll() {
    memory_.DeleteAll();
    refusedKeys_.clear();
    // What the batch changed before is wiped with the rest.
    pending_.clear();
    Change({StorageChange::Kind::RemoveAll, {}, {}});
}

void LocalStorageStore::OnBatchCommit() { ApplyPending(); }

void LocalStorageStore::Change(StorageChange change) {
    if (InBatch()) {
        pending_.push_back(std::move(change));
        return;
    }
    if (journalLeft_) RemoveJournal();
    Apply(change);
}

// One write or removal is one browser call, whole or not at all. More go through the journal:
// written in one call before the first of them, removed after the last.
void LocalStorageStore::ApplyPending() {
    if (pending_.empty()) return;
    const std::vector<StorageChange> changes = std::move(pending_);
    pending_.clear();
    const bool single = changes.size() == 1 && changes.front().kind != StorageChange::Kind::RemoveAll;
    const bool journaled = !single && storage_.Set(journalKey_, StoreJournal::Encode(changes));
    if (journaled) {
        journalLeft_ = false;  // the new journal took the old one's place
    } else {
        if (!single) log_.Error("the browser refused to save the record of an action's changes; they are saved one by one");
        if (journalLeft_) RemoveJournal();
    }
    for (const StorageChange& change : changes) Apply(change);
    if (journaled) RemoveJournal();
}

void LocalStorageStore::Apply(const StorageChange& change) {
    switch (change.kind) {
        case StorageChange::Kind::Set:
            if (!storage_.Set(Prefixed(change.key), change.text)) {
                refusedKeys_.emplace(change.key);
                NoteRefused(change.key);
            } else if (auto refused = refusedKeys_.find(change.key); refused != refusedKeys_.end()) {
                refusedKeys_.erase(refused);
            }
            return;
        case StorageChange::Kind::Remove: storage_.Remove(Prefixed(change.key)); return;
        case StorageChange::Kind::RemoveAll: RemoveEveryEntry(); return;
    }
}

// Every entry of ours, also those that could not be read at start; others' entries stay. The keys
// are gathered first, since the browser may renumber them as they go.
void LocalStorageStore::RemoveEveryEntry() {
    std::vector<std::string> keys;
    const int count = storage_.Count();
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> key = storage_.Key(i);
        if (key && Ours(*key)) keys.push_back(std::move(*key));
    }
    for (const std::string& key : keys) storage_.Remove(key);
}

void LocalStorageStore::RemoveJournal() {
    const bool wasLeft = journalLeft_;
    journalLeft_ = !storage_.Remove(journalKey_);
    if (journalLeft_ && !wasLeft) {
        log_.Error("the browser refused to remove " + journalKey_ + "; it is tried again before the next save");
    }
}

std::vector<StoreEntry> LocalStorageStore::Entries() const { return memory_.Entries(); }

}  // namespace lifelong
