// Tallies read from the game controller; amounts written with the device's number culture,
// money and gems as the top bar writes them.
#include "core/PlayerTally.h"

#include <cmath>
#include <string_view>

#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "platform/Screen.h"
#include "core/Bar.h"

namespace lifelong {

namespace {

constexpr std::string_view kMinus = "\xE2\x88\x92";  // U+2212, a minus as wide as the plus

// "<sprite=1> 1,235" -> "+1,235 <sprite=1>": the amount first, as the bars' changes read.
std::string SignedAmount(bool gain, const std::string& amountText) {
    const std::size_t space = amountText.find("> ");
    const std::string icon = space == std::string::npos ? std::string() : amountText.substr(0, space + 1);
    const std::string digits = space == std::string::npos ? amountText : amountText.substr(space + 2);
    std::string out = gain ? "+" : std::string(kMinus);
    out += digits;
    if (!icon.empty()) out += " " + icon;
    return out;
}

std::string SignedCount(std::int64_t change, const NumberCulture& culture) {
    const std::string digits = culture.GroupDigits(std::to_string(change < 0 ? -change : change));
    return (change < 0 ? std::string(kMinus) : std::string("+")) + digits;
}

void AddPart(std::string& out, const std::string& part) {
    if (!out.empty()) out += ' ';
    out += part;
}

}  // namespace

std::optional<PlayerTally> PlayerTally::Of(Screen& screen) {
    const GameManager* manager = screen.First<GameManager>();
    if (!manager) return std::nullopt;
    PlayerTally tally;
    tally.money = manager->money;
    tally.gems = manager->gem;
    tally.xpEarned = manager->xpEarned;
    const std::array<const Bar*, kBars> bars = {manager->hunger, manager->happiness, manager->energy};
    for (std::size_t i = 0; i < kBars; ++i) {
        if (!bars[i]) continue;
        tally.bars[i] = bars[i]->_value;
        tally.barIcons[i] = bars[i]->Icon();
    }
    return tally;
}

std::string PlayerTally::ChangeSince(const PlayerTally& before, const NumberCulture& culture) const {
    std::string out;
    const float moneyChange = money - before.money;
    // Less than a cent reads as nothing on the top bar, so it says nothing here either.
    if (std::isfinite(moneyChange) && std::fabs(moneyChange) >= 0.005f) {
        AddPart(out, SignedAmount(moneyChange > 0, MoneyText(std::fabs(moneyChange), culture)));
    }
    if (gems != before.gems) {
        const std::int64_t change = gems - before.gems;
        AddPart(out, SignedAmount(change > 0, GemText(change < 0 ? -change : change, culture)));
    }
    if (xpEarned != before.xpEarned) AddPart(out, SignedCount(xpEarned - before.xpEarned, culture) + " XP");
    for (std::size_t i = 0; i < kBars; ++i) {
        if (bars[i] != before.bars[i]) AddPart(out, SignedCount(bars[i] - before.bars[i], culture) + " " + barIcons[i]);
    }
    return out;
}

}  // namespace lifelong
