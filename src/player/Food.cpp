// A food row: its caption, price label and picture, and the eat button's binding.
#include "player/Food.h"

#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

void Food::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Food>(); });
    type.fields = {
        StringField("_foodName", &Food::_foodName),
        IntField("_foodPrice", &Food::_foodPrice, 0, 255),
        IntField("_foodHungerValue", &Food::_foodHungerValue, 0, 255),
        StringField("_foodSprite", &Food::_foodSprite),
    };
    for (FieldDecl& decl : TranslationFields(&Food::names)) type.fields.push_back(std::move(decl));
}

void Food::LoadDatas() {
    GameManager* manager = GetScreen().First<GameManager>();
    _foodText = Object().FindDescendant("FoodName");
    _foodImage = Object().Child(std::size_t{1});
    _foodEatButton = Object().Child(std::size_t{2});
    if (!manager) return;
    if (_foodText) {
        _foodText->SetText("<b>" + FoodName(Platform().language) + "</b>\n<size=10>+" +
                           std::to_string(_foodHungerValue) + " " + manager->Hunger_LN.GetText() + " </size>");
    }
    if (_foodEatButton) {
        if (SceneObject* price = _foodEatButton->Child(std::size_t{0})) {
            price->SetText(manager->MoneyFormat(static_cast<float>(_foodPrice)));
        }
        BindClickToEntry(_foodEatButton, *manager, "Eat", Object());
    }
    if (_foodImage) _foodImage->SetPicture(_foodSprite);
}

}  // namespace lifelong
