// The bonus pop-up: every 70 seconds a bonus item falls, worth a tenth to a quarter of the
// money the player has; its panel's video ("BonusAd") pays it, once.
#pragma once

#include "platform/ComponentType.h"

namespace lifelong {

class GameManager;

class BonusController : public Component {
public:
    static constexpr std::string_view kTypeName = "BonusController";
    static constexpr std::string_view kRandomStream = "bonus";  // the item's column, its money and panel
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr double kBonusPeriodSeconds = 70;

    void FirstLoad() override;
    void BonusObjectCreated();
    void BonusCollected();

    SceneObject *bonusObject = nullptr, *canvas = nullptr, *bonusMoneyText = nullptr, *bonusAdButton = nullptr;
    float bonusMoney = 0;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
