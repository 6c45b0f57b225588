// GameManager's need actions: eating, sleeping and raising the bars' maxima.
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/Bar.h"
#include "player/Food.h"

namespace lifelong {

// Changes the need bars in answer to the player's actions. Eat makes all its tests before its
// first change, so a meal refused for a full hunger bar or too little money costs nothing; a price
// equal to the money left is accepted. Missing bars make an action return early or are skipped.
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
    hunger->ChangeBar(food._foodHungerValue);
    SetMoney(money - food._foodPrice);
    if (food._foodPrice == 0) {
        // Free food is filling but no fun.
        happiness->ChangeBar(-Food::kFreeFoodCost);
        energy->ChangeBar(-Food::kFreeFoodCost);
    }
}

void GameManager::Sleep() {
    PlayClick();
    if (!hunger || !energy) return;
    // Only full energy refuses sleep; hunger is not tested, though sleeping lowers it by 5.
    if (energy->_value == energy->_maxValue) {
        Message(NotTired_LN.GetText());
        return;
    }
    energy->ChangeBar(20);
    hunger->ChangeBar(-5);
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
