// The world boards' row: the settings' controller, its actions, its load step (after the
// profile, whose name it shows) and the events it follows.
#include "rewards/WorldBoardsRow.h"

#include "rewards/WorldBoardsKeys.h"
#include "rewards/WorldBoardsSettings.h"

namespace lifelong {

Subsystem WorldBoardsSubsystem() {
    using W = WorldBoardsSettings;
    return {
        .name = "worldBoards",
        .registerTypes = [](ComponentRegistry& registry) { W::Register(registry); },
        .controller = W::kTypeName,
        .actions = {{"ToggleWorldBoards", Bind(&W::ToggleWorldBoards)},
                    {"SetWorldBoardsName", Bind(&W::SetWorldBoardsName)},
                    {"RemoveFromWorldBoards", Bind(&W::RemoveFromWorldBoards)}},
        .loadSteps = {{.name = "worldBoards", .after = "ratingPrompt", .run = RunOn(&W::LoadWorldBoardsStep)}},
        .subscriptions = {On<PlayerNamed>(&W::PlayerNamed), On<NewLifeStarts>(&W::CarryIntoNewLife)},
        .savedKeys = WorldBoardsSavedKeys(),
    };
}

}  // namespace lifelong
