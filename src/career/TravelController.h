// The trips: a trip costs its price, asks for a little of a foreign language, fills happiness
// and leaves a postcard; the collection is rebuilt from the visited marks at start.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Vacation;

class TravelController : public Component {
public:
    static constexpr std::string_view kTypeName = "TravelController";
    static constexpr std::string_view kRandomStream = "postcards";  // a new postcard's colour
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void GoToVacation(Vacation& vacation);
    // Every destination row, with a postcard for each one visited.
    void LoadVacationsStep();

    SceneObject *vacationAnimation = nullptr, *postCardsParent = nullptr, *postCardTemplate = nullptr;
    SceneObject* vacationCompletedText = nullptr;
    SceneObject* postCard = nullptr;  // the postcard added last
    std::vector<Color> colors;        // postcard backgrounds, one drawn for each new postcard
    std::string completedSound;
    DynamicText VacationDone_LN, YouNeed_LN;
    // "10%" in a trip's row and "min. %10" in its refusal, each written as its language writes a share.
    DynamicText LanguageShare_LN, LanguageMinimum_LN;

private:
    void PostCard(Vacation& vacation);

    GameManager* core_ = nullptr;
};

}  // namespace lifelong
