// GameManager's need actions: eating, sleeping and raising the bars' maxima.
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/Bar.h"
#include "player/Food.h"

namespace lifelong {

namespace {

// A 16-bit sum that stops at the ends of the range instead of wrapping round.
std::int16_t Add16(std::int16_t value, int change) {
    const int sum = value + change;
    return static_cast<std::int16_t>(sum > INT16_MAX ? INT16_MAX : sum < INT16_MIN ? INT16_MIN : sum);
}

}  // namespace

void GameManager::Eat(Food& food) {
    PlayClick();
    if (!hunger || !happiness || !energy) return;
    if (!(hunger->_value < hunger->_maxValue)) {
        Message(NotHungry_LN.GetText());
        return;
    }
    if (money < food._foodPrice) {
        Message(HaveNotEnoughMoney_LN.GetText());
        return;
    }
    hunger->SetBar(Add16(hunger->_value, food._foodHungerValue));
    SetMoney(money - food._foodPrice);
    if (food._foodPrice == 0) {
        // Free food is filling but no fun.
        happiness->SetBar(Add16(happiness->_value, -2));
        energy->SetBar(Add16(energy->_value, -2));
    }
}

void GameManager::Sleep() {
    PlayClick();
    if (!hunger || !energy) return;
    if (energy->_value == energy->_maxValue) {
        Message(NotTired_LN.GetText());
        return;
    }
    energy->SetBar(Add16(energy->_value, 20));
    hunger->SetBar(Add16(hunger->_value, -5));
}

void GameManager::SetMaxBars(std::int16_t value) {
    for (Bar* bar : {hunger, happiness, energy}) {
        if (bar) bar->SetMaxBar(value);
    }
}

void GameManager::MaxHunger() {
    if (hunger) hunger->SetBar(hunger->_maxValue);
}

}  // namespace lifelong
