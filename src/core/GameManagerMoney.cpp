// GameManager's money and gems: saved the moment they change, shown in the top bar,
// and the exchange of gems for money.
#include "core/CoreKeys.h"
#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "platform/Screen.h"

namespace lifelong {

float GameManager::SetMoney(float value) {
    const float earned = value - money;
    money = value;
    kMoney.Set(*Platform().store, money);
    PrintMoney();
    if (earned > 0) Publish(MoneyEarned{earned});
    return money;
}

void GameManager::PrintMoney() {
    if (moneyText) moneyText->SetText(MoneyFormat(money));
}

std::string GameManager::MoneyFormat(float value) const { return MoneyText(value, Platform().culture); }

std::int32_t GameManager::SetGem(std::int32_t value) {
    gem = value;
    kGem.Set(*Platform().store, gem);
    PrintGem();
    return gem;
}

void GameManager::PrintGem() {
    if (gemText) gemText->SetText(GemFormat(gem));
}

std::string GameManager::GemFormat(std::int64_t value) const { return GemText(value, Platform().culture); }

namespace {

// Twenty money a gem, counted in 32-bit integers as the exchange buttons promise.
std::int32_t ExchangeAmount(std::int32_t gemValue) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(gemValue) * 20);
}

}  // namespace

std::string GameManager::ExchangeText(std::int32_t gemValue) const {
    return GemFormat(gemValue) + " <sprite=3> " + MoneyFormat(static_cast<float>(ExchangeAmount(gemValue)));
}

void GameManager::PurchaseMoney(std::int32_t gemValue) {
    if (gem < gemValue) {
        Message(HaveNotEnoughGem_LN.GetText());
        return;
    }
    SetGem(gem - gemValue);
    SetMoney(money + static_cast<float>(ExchangeAmount(gemValue)));
    Message(YouBought_LN.GetText() + "\n" + ExchangeText(gemValue), Completed_LN.GetText(), green);
}

}  // namespace lifelong
