// The needs: eating and sleeping, and the video that fills hunger at once.
#pragma once

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class Food;
class GameManager;

class NeedsController : public Component {
public:
    static constexpr std::string_view kTypeName = "NeedsController";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    void Eat(Food& food);
    void Sleep();
    void MaxHunger();

    DynamicText Hunger_LN, NotHungry_LN, NotTired_LN;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
