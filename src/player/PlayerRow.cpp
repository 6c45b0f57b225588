// The player's row: the language, music and portrait controllers, the profile and its start
// panel, their load steps, and what each of them keeps for a new life.
#include "player/PlayerRow.h"

#include "player/AvatarManager.h"
#include "player/Avatars.h"
#include "player/LanguageItem.h"
#include "player/LanguageManager.h"
#include "player/MusicManager.h"
#include "player/PlayerKeys.h"
#include "player/ProfileController.h"

namespace lifelong {

namespace {

void RegisterPlayerTypes(ComponentRegistry& registry) {
    LanguageManager::Register(registry);
    LanguageItem::Register(registry);
    MusicManager::Register(registry);
    AvatarManager::Register(registry);
    SelectableAvatar::Register(registry);
    Avatar::Register(registry);
    ProfileController::Register(registry);
}

}  // namespace

Subsystem PlayerSubsystem() {
    using P = ProfileController;
    return {
        .name = "player",
        .registerTypes = RegisterPlayerTypes,
        .controller = P::kTypeName,
        .actions = {{"StartGame", Bind(&P::StartGame)}},
        .loadSteps = {{.name = "profile", .after = "skinTone", .run = RunOn(&P::LoadProfileStep)},
                      {.name = "avatar", .after = "skills", .run = RunOn(&AvatarManager::LoadDatas)}},
        .subscriptions = {On<NewLifeStarts>(&P::CarryIntoNewLife), On<NewLifeStarts>(&AvatarManager::CarryIntoNewLife),
                          On<NewLifeStarts>(&LanguageManager::CarryIntoNewLife)},
        .savedKeys = PlayerSavedKeys(),
    };
}

}  // namespace lifelong
