// The player's profile: the start panel (a name and a country, or the game will not start),
// the name and country captions, and what a new life as a child takes from it.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;

class ProfileController : public Component {
public:
    static constexpr std::string_view kTypeName = "ProfileController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void StartGame();
    void LoadProfileStep();
    void ShowProfile(const std::string& name, const std::string& country);
    void FillCountries();
    void CarryIntoNewLife(const NewLifeStarts& event);

    SceneObject *startPanel = nullptr, *nameInput = nullptr, *countriesDropdown = nullptr;
    SceneObject *playerNameText = nullptr, *nationalityText = nullptr;
    // The profile tab's copies of the two captions above; a layout may leave them out.
    SceneObject *profileNameText = nullptr, *profileNationalityText = nullptr;
    DynamicText NameMissing_LN, CountryMissing_LN;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
