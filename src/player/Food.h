// A food on the food panel: a price, the hunger points it gives and a picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class NeedsController;

class Food : public Component {
public:
    // What a free meal takes from happiness and from energy: filling, but no fun.
    static constexpr int kFreeFoodCost = 2;

    static constexpr std::string_view kTypeName = "Food";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _foodName; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    // `_foodName` goes in as the base name, so it doubles as the fallback text and as the content
    // name.
    std::string FoodName(Language language) const { return names.Pick(language, _foodName); }

    std::string _foodName;
    // Eight bits match the 0 to 255 range that Register declares for the price and the hunger
    // value.
    std::uint8_t _foodPrice = 0;
    std::uint8_t _foodHungerValue = 0;
    std::string _foodSprite;
    Translations names;

private:
    GameManager* manager_ = nullptr;
    NeedsController* needs_ = nullptr;
    SceneObject* _foodText = nullptr;
    SceneObject* _foodImage = nullptr;
    SceneObject* _foodEatButton = nullptr;
    SceneObject* _foodPriceText = nullptr;
};

}  // namespace lifelong
