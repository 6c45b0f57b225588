// GameManager's money and gems: saved the moment they change, shown in the top bar,
// and the exchange of gems for money.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/CoreKeys.h"
#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// Enough digits that reading them back gives the same double.
std::string ExactDigits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::optional<double> ReadDigits(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double GameManager::SetMoney(double value) {
    // A sum no action should ever make: the money keeps what it had, and the log says so.
    if (std::isnan(value)) {
        Platform().log->Error("money was set to a value that is not a number; it stays " + ExactDigits(money));
        return money;
    }
    if (value > kMostMoney) {
        Platform().log->Write(LogLevel::Warning, "money stops at its ceiling of " + ExactDigits(kMostMoney));
        value = kMostMoney;
    }
    if (value < -kMostMoney) value = -kMostMoney;
    const double earned = value - money;
    money = value;
    kMoney.Set(*Platform().store, static_cast<float>(money));
    kMoneyExact.Set(*Platform().store, ExactDigits(money));
    PrintMoney();
    if (earned > 0) Publish(MoneyEarned{static_cast<float>(earned)});
    return money;
}

// The exact digits when they agree with the float beside them (an older build wrote the float
// alone, and left it infinite or not a number once its money ran away): a sound amount always.
double GameManager::SavedMoney() const {
    const KeyValueStore& store = *Platform().store;
    const float saved = kMoney.Get(store);
    if (!std::isfinite(saved)) {
        const double sound = saved > 0 ? kMostMoney : 0.0;
        Platform().log->Write(LogLevel::Warning, "the saved money was " + ExactDigits(saved) + "; it reads as " +
                                                     ExactDigits(sound));
        return sound;
    }
    const std::optional<double> exact = ReadDigits(kMoneyExact.Get(store));
    const double money = exact && static_cast<float>(*exact) == saved ? *exact : static_cast<double>(saved);
    return std::clamp(money, -kMostMoney, kMostMoney);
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
