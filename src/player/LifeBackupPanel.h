// The settings' backup and restore: a backup of the life is offered as a file to download or as
// text to copy, and a restore takes a chosen file or pasted text, checks the whole of it, and
// replaces the life only when every part is good, then starts the game again on it.
#pragma once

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

    // Restores from a backup's text: none when the life was replaced (the screen reloads once
    // the action is over), else the message shown to the player, with nothing changed.
    std::optional<std::string> RestoreFrom(std::string_view text);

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
        BackupNotJson_LN, BackupNotOurs_LN, BackupOtherVersion_LN, BackupWrongType_LN, BackupOutOfRange_LN, LifeRestored_LN;

private:
    BackupKeyRules KeyRules() const;
    std::string RefusalText(const BackupRefusal& refusal) const;
};

}  // namespace lifelong
