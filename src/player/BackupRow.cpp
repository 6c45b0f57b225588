// The backup's row: its panel controller (whose actions are its own), and the notice a restored
// life gives once everything is loaded. It keeps no key of its own: it copies them all.
#include "player/BackupRow.h"

#include "player/LifeBackupPanel.h"

namespace lifelong {

Subsystem BackupSubsystem() {
    return {
        .name = "backup",
        .registerTypes = LifeBackupPanel::Register,
        .loadSteps = {{.name = "notices", .stage = LoadStage::Late, .run = [](Screen& screen) {
                           for (LifeBackupPanel* panel : screen.All<LifeBackupPanel>()) panel->SayWhatTheLastScreenLeft();
                       }}},
        .savedKeys = NoSavedKeys,
    };
}

}  // namespace lifelong
