// Checking a typed code against the table, its campaign and its mark, then paying its gems. The
// mark is kept in the game services' records too, which a new life keeps: a code pays once, not
// once a life.
#include "rewards/PromoCodes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/GameManager.h"
#include "platform/RichText.h"
#include "platform/Screen.h"
#include "rewards/Campaign.h"
#include "rewards/DailyRewardsKeys.h"

namespace lifelong {

namespace {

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

void PromoCodes::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<PromoCodes>(); });
    type.single = true;
    type.fields = {ObjectField("codeInput", &PromoCodes::codeInput)};
    type.controllers = {ControllerField(&PromoCodes::core_)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& codes = static_cast<const PromoCodes&>(c);
        if (codes.codeInput && !codes.codeInput->input) return FieldProblem{"codeInput", "is not a text field"};
        return std::nullopt;
    };
}

void PromoCodes::FirstLoad() {
    campaigns = GetScreen().All<Campaign>();
    // A code an older build marked in the life's own save alone is marked in the records too,
    // before a new life can wipe it.
    if (!Platform().records) return;
    for (const PromoCode& known : kPromoCodes) {
        const std::string code(known.code);
        if (kPromoCodeUsed.Get(*Platform().store, code) == "YES") kPromoCodeUsed.Set(*Platform().records, code, "YES");
    }
}

bool PromoCodes::Used(const std::string& code) const {
    if (kPromoCodeUsed.Get(*Platform().store, code) != "NO") return true;
    return Platform().records && kPromoCodeUsed.Get(*Platform().records, code) != "NO";
}

void PromoCodes::ApplyPromoCode(const std::string& argument) {
    core_->PlayClick();
    std::string code = argument;
    if (codeInput && codeInput->input && !codeInput->input->text.empty()) code = codeInput->input->text;
    const PromoCode* known = FindPromoCode(code);
    if (!known) return ErrorPromoCode();
    if (Used(code)) return ErrorPromoCode();
    const Campaign* campaign = FilterCampaignByName(code);
    if (!campaign || !campaign->CampaignIsActive()) return ErrorPromoCode();
    core_->SetGem(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{core_->gem} + known->gems, INT32_MAX)));
    PromoCodeApplied(code);
}

Campaign* PromoCodes::FilterCampaignByName(const std::string& filter) const {
    for (Campaign* campaign : campaigns) {
        if (campaign->_name == filter) return campaign;
    }
    return nullptr;
}

void PromoCodes::PromoCodeApplied(const std::string& code) {
    kPromoCodeUsed.Set(*Platform().store, code, "YES");
    if (Platform().records) kPromoCodeUsed.Set(*Platform().records, code, "YES");
    core_->Message(core_->Completed_LN.GetText() + "\n" + AsPlainInRich(code), core_->Congratulations_LN.GetText(),
                   core_->green);
}

void PromoCodes::ErrorPromoCode() {
    core_->Message(core_->PleaseEnterValue_LN.GetText(), core_->InvalidValue_LN.GetText(), core_->red);
}

}  // namespace lifelong
