// Hobby items are bought once; a hobby needs its item, some energy and room for happiness.
#include "career/HobbiesController.h"

#include "career/Hobby.h"
#include "career/HobbyItem.h"
#include "core/Bar.h"
#include "core/GameManager.h"
#include "platform/TextCase.h"

namespace lifelong {

// Turns money into hobby items and energy into happiness. An item bought through BuyHobbyItem is
// what MakeHobby later looks for through the hobby's own link to it. Bars, money and messages
// belong to GameManager, reached through core_; it is declared here as a controller field and must
// be set before an action runs.
void HobbiesController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<HobbiesController>(); });
    type.single = true;
    using C = HobbiesController;
    type.fields = {ObjectField("maxHappinessAd", &C::maxHappinessAd), TextsField("MaxHappy_LN", &C::MaxHappy_LN),
                   TextsField("LoveAnimals_LN", &C::LoveAnimals_LN), TextsField("MaxTired_LN", &C::MaxTired_LN),
                   TextsField("YouNeed_LN", &C::YouNeed_LN)};
    type.controllers = {ControllerField(&C::core_)};
}

void HobbiesController::BuyHobbyItem(HobbyItem& item) {
    core_->PlayClick();
    const float price = static_cast<float>(item._price);
    // A balance equal to the price is enough, and the item is marked as bought only after this
    // check.
    if (!(core_->GetMoney() >= price)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->GetMoney() - price);
    item.Bought();
}

void HobbiesController::MakeHobby(Hobby& hobby) {
    core_->PlayClick();
    Bar* energy = core_->energy;
    Bar* happiness = core_->happiness;
    if (!energy || !happiness) return;
    // Energy of 5 is enough and 4 is refused, so the cost taken below is covered.
    if (energy->_value < kHobbyEnergy) return core_->Message(MaxTired_LN.GetText());
    // Tested before the item, so a player with full happiness gets the cheerful message and spends
    // no energy, even without the item.
    if (happiness->_value >= happiness->_maxValue) {
        return core_->Message(MaxHappy_LN.GetText(), core_->Great_LN.GetText(), core_->green);
    }
    HobbyItem* item = hobby.hobbyItem;
    if (item && item->isBought) {
        energy->ChangeBar(-kHobbyEnergy);
        happiness->ChangeBar(hobby._happiness);
        return;
    }
    const Language language = Platform().language;
    // A hobby with no item linked gets an empty name, which leaves the message ending at its line
    // break.
    const std::string itemName = item ? LowerCase(item->HobbyItemName(language), language) : std::string();
    core_->Message(YouNeed_LN.GetText() + ";\n" + itemName);
}

// Sets the bar straight to its maximum, with no energy or item asked. Without a happiness bar
// there is no message either.
void HobbiesController::FreeHobbyCompleted() {
    if (!core_->happiness) return;
    core_->happiness->SetBar(core_->happiness->_maxValue);
    core_->Message(LoveAnimals_LN.GetText(), core_->Great_LN.GetText(), core_->green);
}

}  // namespace lifelong
