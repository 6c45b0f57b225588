// The dice bet: a typed stake, two dice, and a double pays four times the stake. Nothing of it
// is saved but the money; the faces and the message are shown when the dice stop rolling.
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

    // A press while the dice still roll is not another bet.
    void PlayBet();
    bool Rolling() const { return rolling_; }

    SceneObject* betValueText = nullptr;
    SceneObject* diceAnimations = nullptr;
    std::vector<std::string> diceSprites;  // the six faces, index 0 ... 5
    SceneObject *_dice1 = nullptr, *_dice2 = nullptr;
    DynamicText YouLose_LN, AhNo_LN;
    // How long the dice roll before they show where they stopped (the layout's roll animation).
    int rollMilliseconds = 0;

private:
    // The faces and the message of the roll just thrown, once the dice stop.
    void Reveal(int first, int second, std::int64_t prize);

    GameManager* core_ = nullptr;
    bool rolling_ = false;
};

}  // namespace lifelong
