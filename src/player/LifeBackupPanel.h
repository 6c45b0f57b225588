// The settings' backup and restore: a backup of the life is offered as a file to download or as
// text to copy, and a restore takes a chosen file or pasted text, checks the whole of it, and
// replaces the life only when every part is good, then starts the game again on it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "player/LifeBackup.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;

class LifeBackupPanel : public Component {
public:
    static constexpr std::string_view kTypeName = "LifeBackupPanel";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The life as a backup file's text, and the name to give it.
    std::string BackupText() const;
    std::string BackupFileName() const;

    // Reads a backup's text and, when every part of it is good, asks the player whether it is to
    // replace this life, showing both: none then, else the message shown, with nothing changed.
    std::optional<std::string> RestoreFrom(std::string_view text);
    bool RestoreAsked() const { return pending_.has_value(); }
    // The question's two answers: the life replaced (the screen reloads once the action is over),
    // or nothing changed.
    void ConfirmRestore();
    void CancelRestore();

    void DownloadBackup();
    void CopyBackup();
    void ChooseBackupFile();
    void RestoreTypedBackup();
    // The last step of the load: a restore's word from the screen it replaced, shown once.
    void SayWhatTheLastScreenLeft();

    GameManager* manager = nullptr;
    SceneObject* restoreTextInput = nullptr;
    SceneObject* backupTextBox = nullptr;
    std::string gameVersion;
    DynamicText BackupSaved_LN, BackupCopied_LN, BackupSelectText_LN, RestoreRefused_LN, BackupTooLarge_LN,
        BackupNotJson_LN, BackupNotOurs_LN, BackupOtherVersion_LN, BackupWrongType_LN, BackupOutOfRange_LN, LifeRestored_LN,
        BackupMadeOn_LN, TodayIs_LN;

    // The question before a restore and its two columns: the backup's life and this one.
    SceneObject* restoreConfirm = nullptr;
    SceneObject* restoreSheet = nullptr;
    SceneObject *backupName = nullptr, *backupLevel = nullptr, *backupMoney = nullptr, *backupDate = nullptr;
    SceneObject *currentName = nullptr, *currentLevel = nullptr, *currentMoney = nullptr, *currentDate = nullptr;

private:
    void AskBeforeRestoring(const LifeBackup& backup);
    // One column: the name, level and money a save holds, and the line of its day.
    void ShowLife(std::array<SceneObject*, 4> labels, const KeyValueStore& life, const std::string& dateLine);

    std::optional<LifeBackup> pending_;
    BackupKeyRules KeyRules() const;
    std::string RefusalText(const BackupRefusal& refusal) const;
};

}  // namespace lifelong
