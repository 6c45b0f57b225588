// The bonus pop-up: every 70 seconds a bonus item falls, worth a tenth to a quarter of the
// money the player has, at most the content's ceiling a level; its panel's video ("BonusAd") pays it, once.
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
    // Content: the most one bonus pays, for each level of the player; 0 for no ceiling. A share
    // of the money alone would double a fortune every few minutes of play.
    std::int32_t ceilingPerLevel = 0;
    // The most a bonus pays now.
    float Ceiling() const;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
