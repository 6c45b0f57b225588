// GameManager's hobby actions: buying a hobby item, practising a hobby (tiredness first, then
// full happiness, then the missing item) and the free hobby that fills happiness at once.
#include <cstdint>

#include "career/HobbiesActions.h"
#include "career/Hobby.h"
#include "career/HobbyItem.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"
#include "player/Bar.h"

namespace lifelong {

namespace {

// The least energy a practice asks, and what it takes.
constexpr int kHobbyEnergy = 5;


}  // namespace

void BuyHobbyItem(GameManager& manager, HobbyItem& item) {
    manager.PlayClick();
    const float price = static_cast<float>(item._price);
    if (!(manager.GetMoney() >= price)) return manager.Message(manager.HaveNotEnoughMoney_LN.GetText());
    manager.SetMoney(manager.GetMoney() - price);
    item.Bought();
}

void MakeHobby(GameManager& manager, Hobby& hobby) {
    manager.PlayClick();
    Bar* energy = manager.energy;
    Bar* happiness = manager.happiness;
    if (!energy || !happiness) return;
    if (energy->_value < kHobbyEnergy) return manager.Message(manager.MaxTired_LN.GetText());
    if (happiness->_value >= happiness->_maxValue) {
        return manager.Message(manager.MaxHappy_LN.GetText(), manager.Great_LN.GetText(), manager.green);
    }
    HobbyItem* item = hobby.hobbyItem;
    if (item && item->isBought) {
        energy->ChangeBar(-kHobbyEnergy);
        happiness->ChangeBar(hobby._happiness);
        return;
    }
    const Language language = manager.Platform().language;
    const std::string itemName = item ? LowerCase(item->HobbyItemName(language), language) : std::string();
    manager.Message(manager.YouNeed_LN.GetText() + ";\n" + itemName);
}

void FreeHobby(GameManager& manager) { FreeHobbyCompleted(manager); }

void FreeHobbyCompleted(GameManager& manager) {
    if (!manager.happiness) return;
    manager.happiness->SetBar(manager.happiness->_maxValue);
    manager.Message(manager.LoveAnimals_LN.GetText(), manager.Great_LN.GetText(), manager.green);
}

}  // namespace lifelong
