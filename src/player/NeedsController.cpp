// Eating (the price, then the hunger it fills; free food costs a little fun) and sleeping.
#include "player/NeedsController.h"

#include "core/Bar.h"
#include "core/GameManager.h"
#include "player/Food.h"

namespace lifelong {

// Turns a meal or a sleep into changes of the core's bars and money. Eat and Sleep both click,
// leave if a bar they need is missing, refuse with a message when there is nothing to fill, and
// only then change anything. MaxHunger skips those steps.
void NeedsController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<NeedsController>(); });
    type.single = true;
    type.fields = {TextsField("Hunger_LN", &NeedsController::Hunger_LN),
                   TextsField("NotHungry_LN", &NeedsController::NotHungry_LN),
                   TextsField("NotTired_LN", &NeedsController::NotTired_LN)};
    type.controllers = {ControllerField(&NeedsController::core_)};
}

void NeedsController::Eat(Food& food) {
    core_->PlayClick();
    Bar *hunger = core_->hunger, *happiness = core_->happiness, *energy = core_->energy;
    // Paid food changes hunger alone, but free food lowers the other two bars as well, so all
    // three must exist before anything is taken.
    if (!hunger || !happiness || !energy) return;
    if (!(hunger->_value < hunger->_maxValue)) return core_->Message(NotHungry_LN.GetText());
    // Money equal to the price is enough: 50 against a price of 50 buys the food and leaves 0.
    if (core_->money < food._foodPrice) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    hunger->ChangeBar(food._foodHungerValue);
    core_->SetMoney(core_->money - food._foodPrice);
    if (food._foodPrice == 0) {
        happiness->ChangeBar(-Food::kFreeFoodCost);
        energy->ChangeBar(-Food::kFreeFoodCost);
    }
}

void NeedsController::Sleep() {
    core_->PlayClick();
    Bar *hunger = core_->hunger, *energy = core_->energy;
    if (!hunger || !energy) return;
    if (energy->_value == energy->_maxValue) return core_->Message(NotTired_LN.GetText());
    energy->ChangeBar(20);
    hunger->ChangeBar(-5);
}

void NeedsController::MaxHunger() {
    if (core_->hunger) core_->hunger->SetBar(core_->hunger->_maxValue);
}

}  // namespace lifelong
