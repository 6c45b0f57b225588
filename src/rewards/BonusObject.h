// The falling bonus item: it spins and falls for ten seconds, and a tap opens the money-bonus
// panel three times in four, the boost panel otherwise.
#pragma once

#include <array>

#include "platform/ComponentType.h"

namespace lifelong {

// Where the item stands, in world units, and how far it has turned, in degrees.
struct BonusPose {
    float x = 0, y = 0, z = 0;
    float rotation = 0;
};

class BonusObject : public Component {
public:
    static constexpr std::string_view kTypeName = "BonusObject";
    static constexpr double kLifeSeconds = 10;
    static constexpr float kStartY = 5;
    static constexpr float kSpinDegreesPerSecond = 80;
    static constexpr float kFallPerSecond = 1;
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BonusObject>(*this); }

    // A new item on the screen at column `x` (-1, 0 or 1): binds its tap and ends its life
    // ten seconds from now.
    void Start(int x);
    // The style that places an item of column `x` on the page.
    static std::string_view ColumnStyle(int x);
    // The item's pose now. Its motion is steady, so it is read from the time since it started
    // rather than stepped every frame; the page draws the same motion with a CSS animation.
    BonusPose Pose() const;

    // The tap: opens one panel and removes the item at once.
    void Ask();

    SceneObject* bonusPanel = nullptr;
    SceneObject* boostPanel = nullptr;

private:
    std::array<SceneObject*, 4> panels{};
    int column_ = 0;
    double startedAt_ = 0;
};

}  // namespace lifelong
