// A food row: its caption, price label and picture; the eat button calls Eat with this food.
#include "player/Food.h"

#include "core/Bar.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/NeedsController.h"

namespace lifelong {

// Fills a food's row from its content. Register ties the content fields, the row's parts and the
// two controllers to members and gives the button its "Eat" action. LoadDatas then writes caption,
// price and picture, and uses the parts and controllers without a test, so they must be in place
// before it runs.
void Food::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Food>(); });
    // The limits match the std::uint8_t members that hold both numbers.
    type.fields = {
        StringField("_foodName", &Food::_foodName),
        IntField("_foodPrice", &Food::_foodPrice, 0, 255),
        IntField("_foodHungerValue", &Food::_foodHungerValue, 0, 255),
        StringField("_foodSprite", &Food::_foodSprite),
    };
    for (FieldDecl& decl : TranslationFields(&Food::names)) type.fields.push_back(std::move(decl));
    type.parts = {
        PartField("FoodName", &Food::_foodText, PartWidget::Label),
        PartField("FoodImage", &Food::_foodImage, PartWidget::Image),
        ButtonPart("EatButton", &Food::_foodEatButton, "Eat"),
        PartField("Price", &Food::_foodPriceText, PartWidget::Label),
    };
    type.controllers = {ControllerField(&Food::manager_), ControllerField(&Food::needs_)};
}

void Food::LoadDatas() {
    std::string gains = "+";
    gains += std::to_string(_foodHungerValue);
    gains += ' ';
    gains += needs_->Hunger_LN.GetText();
    // A free food also shows its cost: each bar that exists adds " -2 " and its icon, from the
    // same constant that Eat subtracts.
    if (_foodPrice == 0) {
        for (const Bar* bar : {manager_->happiness, manager_->energy}) {
            if (!bar) continue;
            gains += " -";
            gains += std::to_string(kFreeFoodCost);
            gains += ' ';
            gains += bar->Icon();
        }
    }
    _foodText->SetText("<b>" + FoodName(Platform().language) + "</b>\n<size=10>" + gains + " </size>");
    _foodPriceText->SetText(manager_->MoneyFormat(static_cast<float>(_foodPrice)));
    _foodImage->SetPicture(_foodSprite);
}

}  // namespace lifelong
