// A session that touches every subsystem a player meets first: a name and a country, an avatar,
// a meal, a night, a shift, a skill, a lesson, a house and a room, and both sound switches.
// The bars start half full, so that the meal and the night are taken.
#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/LearnLanguage.h"
#include "career/Room.h"
#include "career/Skill.h"
#include "core/Bar.h"
#include "player/Food.h"
#include "core/CoreKeys.h"
#include "player/PlayerKeys.h"

namespace lifelong::test {

inline void PlayThroughTheSubsystems(RunnerGame& game, const std::string& name) {
    std::vector<std::string> puts;
    for (const Bar* bar : game.GetScreen().All<Bar>()) puts.push_back(kBarValue.Key(bar->ContentName()) + " int 50");
    game.Load(puts);
    game.Run("type @nameInput " + name);
    game.Run("select @countriesDropdown 1");
    game.Run("click //AvatarChoices/1");
    game.Run("click >StartGame");
    game.Run("click >OpenPanel:FoodPanel");
    game.Run("click %Food:" + game.First<Food>().ContentName() + "/#2");
    game.Run("click >OpenPanel:HomePanel");
    game.Run("click >Sleep");
    game.Run("click >OpenPanel:JobsPanel");
    game.Run("click %Job:" + game.First<Job>().ContentName() + "/JobButton");
    game.Run("click >OpenPanel:LearnPanel");
    game.Run("click %Skill:" + game.First<Skill>().ContentName() + "/UpgradeButton");
    game.Run("click %LearnLanguage:" + game.First<LearnLanguage>().ContentName() + "/LearnLanguageButton");
    game.Run("click >OpenPanel:ShopPanel");
    game.Run("click %House:" + game.First<House>().ContentName() + "/AssetBuyButtonCash");
    game.Run("click %Room:" + game.First<Room>().ContentName() + "/BuyRoomButton");
    game.Run("click >OpenPanel:ProfilePanel");
    game.Run("click >OpenPanel:SettingsPanel");
    game.Run("click //SoundSwitch");
    game.Run("click //MusicSwitch");
}

}  // namespace lifelong::test
