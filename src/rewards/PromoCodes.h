// The promo codes: each code of the table pays its gems once, while the campaign of its name is
// active; its mark lives in the save and in the game services' records, which a new life keeps.
#pragma once

#include <string>
#include <vector>

#include "platform/ComponentType.h"

namespace lifelong {

class Campaign;
class GameManager;

class PromoCodes : public Component {
public:
    static constexpr std::string_view kTypeName = "PromoCodes";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // Every campaign on the screen, in tree order, found once at the start.
    void FirstLoad() override;
    // The code typed in the field, or `argument` when the field is empty.
    void ApplyPromoCode(const std::string& argument);
    Campaign* FilterCampaignByName(const std::string& filter) const;
    void PromoCodeApplied(const std::string& code);
    void ErrorPromoCode();
    // Marked in the save or in the records.
    bool Used(const std::string& code) const;

    std::vector<Campaign*> campaigns;
    SceneObject* codeInput = nullptr;

private:
    GameManager* core_ = nullptr;
};

}  // namespace lifelong
