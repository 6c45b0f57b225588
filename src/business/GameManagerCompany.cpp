// GameManager's company actions: founding it with money or gems under a typed name, buying a
// batch, its delivery for gems or a video, selling the whole stock and upgrading the company.
#include "business/CompanyManager.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/LifeStory.h"
#include "rewards/AchievementCounter.h"
#include "rewards/AchievementNames.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

std::string TypedCompanyName(const GameManager& manager) {
    const SceneObject* input = manager._companyNameInput;
    return input && input->input ? input->input->text : std::string();
}

// The company takes the name, the player hears so, and the lock panel goes for this session.
void Founded(GameManager& manager, const std::string& name) {
    manager.company->CompanyUnlocked(name);
    LifeStory::Reached(manager, MilestoneKind::Company);
    manager.Message(manager.CompanyUnlocked_LN.GetText(), manager.Congratulations_LN.GetText(), manager.green);
    if (SceneObject* lockPanel = manager._companyLockPanel) {
        manager._companyLockPanel = nullptr;
        manager.GetScreen().Destroy(*lockPanel);
    }
}

}  // namespace

void GameManager::UnlockCompanyCash(int price) {
    PlayClick();
    if (!company) return;
    if (!(money >= static_cast<float>(price))) return Message(HaveNotEnoughMoney_LN.GetText());
    const std::string name = TypedCompanyName(*this);
    if (name.empty()) return Message(PleaseEnterValue_LN.GetText());
    SetMoney(money - static_cast<float>(price));
    Founded(*this, name);
    if (gameServices) gameServices->UnlockAchievement(achievement::kBusinessOwner);
}

void GameManager::UnlockCompanyGem(int price) {
    PlayClick();
    if (!company) return;
    if (gem < price) return Message(HaveNotEnoughGem_LN.GetText());
    const std::string name = TypedCompanyName(*this);
    if (name.empty()) return Message(PleaseEnterValue_LN.GetText());
    SetGem(gem - price);
    Founded(*this, name);
}

void GameManager::BuyProducts() {
    PlayClick();
    if (!company) return;
    if (!(money >= static_cast<float>(company->_buyPrice))) return Message(HaveNotEnoughMoney_LN.GetText());
    SetMoney(money - static_cast<float>(company->_buyPrice));
    company->BoughtProducts(CompanyManager::kProductsPerBatch);
}

// Any type but "Gem" (the video's "Ad") costs nothing here: the video was its price.
void GameManager::DeliverWith(const std::string& type) {
    PlayClick();
    if (!company) return;
    if (type == "Gem") {
        if (gem < CompanyManager::kDeliveryGems) return Message(HaveNotEnoughGem_LN.GetText());
        SetGem(gem - CompanyManager::kDeliveryGems);
    }
    company->DeliverWith(CompanyManager::kProductsPerBatch);
}

void GameManager::SellProducts() {
    if (!company) return;
    SetMoney(money + static_cast<float>(company->_sellPrice));
    company->SoldProducts();
    Message(std::string(CompanyManager::kProductsSoldMessage), Great_LN.GetText(), green);
}

void GameManager::UpgradeCompany() {
    PlayClick();
    if (!company) return;
    if (!company->CanUpgrade()) return Message(CompanyFull_LN.GetText());
    const float price = static_cast<float>(CompanyManager::kUpgradePrice);
    if (!(money >= price)) return Message(HaveNotEnoughMoney_LN.GetText());
    SetMoney(money - price);
    company->CompanyUpgraded();
    if (gameServices) gameServices->ReachedCount(AchievementCounter::CompanyLevel, company->_level);
}

}  // namespace lifelong
