// A life kept in one file: every key of the saved game and of the game services' records, each
// with its type, as UTF-8 JSON. Reading checks the whole file before anything is changed;
// writing it back replaces both stores, the records first and the save last.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/SavedKey.h"

namespace lifelong {

// Why a file cannot be restored; each is a message of its own to the player.
enum class BackupProblem { TooLarge, NotJson, NotABackup, OtherVersion, WrongType, OutOfRange };

struct BackupRefusal {
    BackupProblem problem = BackupProblem::NotABackup;
    std::string key;  // the saved key at fault, for a wrong type or a value out of range
};

// What the reader knows of the game's keys: their declarations and whether a content entry of
// a kind has a name (so "learn_Spanish" is the Spanish lesson's key only where it exists).
struct BackupKeyRules {
    std::vector<SavedKeyDecl> declared;
    std::function<bool(std::string_view kind, std::string_view name)> isEntry;
};

class LifeBackup {
public:
    static constexpr std::string_view kFormatName = "lifelong-backup";
    static constexpr int kFormatVersion = 1;
    static constexpr std::size_t kMostBytes = 1024 * 1024;

    std::string date;         // "YYYY-MM-DD", the device's day it was made
    std::string gameVersion;  // the game that made it
    std::vector<StoreEntry> save;
    std::vector<StoreEntry> records;

    // Both stores as they are now.
    static LifeBackup Of(const KeyValueStore& save, const KeyValueStore& records, std::string date,
                         std::string gameVersion);

    std::string ToJson() const;
    static std::variant<LifeBackup, BackupRefusal> Read(std::string_view text, const BackupKeyRules& rules);

    // Replaces both stores, which are separate files: first the save, in one commit with the
    // records it is to have kept under a mark (kRestoringRecords); then the records; then the
    // mark goes. A stop at any instant leaves the old save with the old records, or this save
    // with these records or with the mark, which the next start finishes (FinishRestore).
    void Replace(KeyValueStore& saveStore, KeyValueStore& recordsStore) const;

    // A start's first step: the records of a restore that stopped after its save are written,
    // and the mark goes. Nothing when no restore was under way.
    static void FinishRestore(KeyValueStore& saveStore, KeyValueStore& recordsStore);

    // "lifelong-<name>-<date>.json", the name kept to what every file system takes.
    static std::string FileName(std::string_view playerName, std::string_view date);
};

}  // namespace lifelong
