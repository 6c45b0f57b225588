// The XP booster: for 41 seconds every point of experience counts twice. Bought with gems, or
// given by its video.
#pragma once

#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;

class XpBoosterController : public Component {
public:
    static constexpr std::string_view kTypeName = "XpBoosterController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr double kBoostSeconds = 41;

    void XPBoosterActive(int price);
    void XPBoosterPassive();
    // The video's grant: the booster for nothing.
    void FreeBooster() { XPBoosterActive(0); }
    // The booster's button shows the price its own binding charges, so the two never disagree.
    void FillBoosterPriceStep();

    SceneObject* xpBoosterUI = nullptr;
    DynamicText XpBooster_LN, XpBoosterRunning_LN, XpBoosterActivated_LN, XpBoosterRanOut_LN;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
