// The dice bet: a typed stake, two dice, and a double pays four times the stake. Nothing of it
// is saved.
#pragma once

#include <string>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;

class DiceController : public Component {
public:
    static constexpr std::string_view kTypeName = "DiceController";
    static constexpr std::string_view kRandomStream = "dice";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr int kDieFaces = 6;
    static constexpr std::int64_t kDoublePays = 4;

    void PlayBet();

    SceneObject* betValueText = nullptr;
    SceneObject* diceAnimations = nullptr;
    std::vector<std::string> diceSprites;  // the six faces, index 0 ... 5
    SceneObject *_dice1 = nullptr, *_dice2 = nullptr;
    DynamicText YouLose_LN, AhNo_LN;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
