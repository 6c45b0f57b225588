// The controller's daily-reward payment and its promo codes: each code of the table pays its
// gems once per life, while the campaign named after it is active.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/GameManager.h"
#include "platform/RichText.h"
#include "platform/Services.h"
#include "rewards/Campaign.h"
#include "rewards/DailyRewardsKeys.h"

namespace lifelong {

namespace {

// A code passes through the table, its saved mark and the campaign of the same name, and the first
// failed check ends in ErrorPromoCode with nothing paid or marked. When all pass, ApplyPromoCode
// adds the gems and PromoCodeApplied writes the mark that stops the next attempt. The daily-reward
// payment shares none of these checks.
struct PromoCode {
    std::string_view code;
    std::int32_t gems;
};

// Compared exactly: case-sensitive, nothing trimmed.
constexpr PromoCode kPromoCodes[] = {
    {"GIFTBOX42X", 10},
    {"HOLIDAYFUN", 20},
    {"SNOWFLAKEPARTY", 10},
    {"FROSTYMORNINGS", 10},
};

const PromoCode* FindPromoCode(const std::string& code) {
    for (const PromoCode& known : kPromoCodes) {
        if (known.code == code) return &known;
    }
    return nullptr;
}

}  // namespace

// The value is signed, so a negative one lowers the money.
void GameManager::RewardTaked(std::int16_t value) {
    SetMoney(money + value);
    Message(DailyRewardCollected_LN.GetText(), Completed_LN.GetText(), green);
}

void GameManager::ApplyPromoCode(const std::string& argument) {
    PlayClick();
    std::string code = argument;
    // Typed text wins over the argument, which counts only when the field is missing or empty.
    if (codeInput && codeInput->input && !codeInput->input->text.empty()) code = codeInput->input->text;
    const PromoCode* known = FindPromoCode(code);
    if (!known) return ErrorPromoCode();
    // Any mark other than the default "NO" counts as used.
    if (kPromoCodeUsed.Get(*Platform().store, code) != "NO") return ErrorPromoCode();
    const Campaign* campaign = FilterCampaignByName(code);
    if (!campaign || !campaign->CampaignIsActive()) return ErrorPromoCode();
    // Summed in 64 bits, then capped: 2147483640 gems plus 20 gives 2147483647 instead of
    // overflowing.
    SetGem(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{gem} + known->gems, INT32_MAX)));
    PromoCodeApplied(code);
}

Campaign* GameManager::FilterCampaignByName(const std::string& filter) const {
    for (Campaign* campaign : campaigns) {
        // The first exact match wins, so a later campaign of the same name is not consulted.
        if (campaign->_name == filter) return campaign;
    }
    return nullptr;
}

void GameManager::PromoCodeApplied(const std::string& code) {
    kPromoCodeUsed.Set(*Platform().store, code, "YES");
    Message(Completed_LN.GetText() + "\n" + AsPlainInRich(code), Congratulations_LN.GetText(), green);
}

void GameManager::ErrorPromoCode() { Message(PleaseEnterValue_LN.GetText(), InvalidValue_LN.GetText(), red); }

}  // namespace lifelong
