// The backup's row: its panel controller (whose actions are its own), and the notice a restored
// life gives once everything is loaded. Its one key marks a restore under way; the rest it copies.
#include "player/BackupRow.h"

#include "player/BackupKeys.h"
#include "player/LifeBackupPanel.h"

namespace lifelong {

Subsystem BackupSubsystem() {
    return {
        .name = "backup",
        .registerTypes = LifeBackupPanel::Register,
        .loadSteps = {{.name = "notices", .stage = LoadStage::Late, .run = [](Screen& screen) {
                           for (LifeBackupPanel* panel : screen.All<LifeBackupPanel>()) panel->SayWhatTheLastScreenLeft();
                       }}},
        .savedKeys = BackupSavedKeys(),
    };
}

}  // namespace lifelong
