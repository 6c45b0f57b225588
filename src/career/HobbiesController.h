// The hobbies: buying a hobby item, practising a hobby (tiredness first, then full happiness,
// then the missing item) and the free hobby, whose video fills happiness at once.
#pragma once

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Hobby;
class HobbyItem;

class HobbiesController : public Component {
public:
    static constexpr std::string_view kTypeName = "HobbiesController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The least energy a practice asks, and what it takes.
    static constexpr int kHobbyEnergy = 5;

    void BuyHobbyItem(HobbyItem& item);
    void MakeHobby(Hobby& hobby);
    void FreeHobby() { FreeHobbyCompleted(); }
    void FreeHobbyCompleted();

    // The free hobby's rewarded-video button: laid out hidden until the game has videos to show.
    SceneObject* maxHappinessAd = nullptr;
    DynamicText MaxHappy_LN, LoveAnimals_LN, MaxTired_LN, YouNeed_LN;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
