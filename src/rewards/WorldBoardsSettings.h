// The world boards' part of the settings: the switch "Show my lives on the world boards" (off
// until the player turns it on), the name shown there (the player's own until they change it)
// and "Remove me from the world boards". It tells the game-services client what the player
// agreed to, at each load and each change.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class WorldBoardsSettings : public Component {
public:
    static constexpr std::string_view kTypeName = "WorldBoardsSettings";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    static constexpr std::size_t kMostNameCharacters = 24;

    void LoadWorldBoardsStep();
    void ToggleWorldBoards();
    void SetWorldBoardsName();
    void RemoveFromWorldBoards();
    void PlayerNamed(const lifelong::PlayerNamed& event);
    // Whether the player agreed goes on into a new life; the name shown is the new life's own.
    void CarryIntoNewLife(const NewLifeStarts& event);

    // The name the world boards show: the one typed here, else the player's.
    std::string ShownName() const;

    DynamicText SwitchOn_LN, SwitchOff_LN, RemovedFromBoards_LN, NotRemovedFromBoards_LN;

private:
    void Show();
    void Tell();

    SceneObject* boardsSwitchText = nullptr;
    SceneObject* boardsNameInput = nullptr;
    class GameManager* core_ = nullptr;
    std::string playerName_;
    std::string country_;
    bool loaded_ = false;
};

}  // namespace lifelong
