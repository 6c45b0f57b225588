// The ads' row: the ad manager and the bonus item, the bonus pop-up's timer, the money bonus's
// grant and the controller's fields of the bonus panel.
#include "rewards/AdsActions.h"

#include "core/GameManager.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "rewards/AdManager.h"
#include "rewards/BonusObject.h"

namespace lifelong {

namespace {

// Ties the bonus pop-up to the game controller: a new bonus is made every 70 seconds, and the
// "BonusAd" video pays it. AdsSubsystem hands the functions here over as one row, which registers
// the types, adds the load steps and extends the controller's own type. The grant and the field
// check must use the same ad name, because a finished video is matched by the name of its button.
constexpr double kBonusPeriodSeconds = 70;

void RegisterAdsTypes(ComponentRegistry& registry) {
    AdManager::Register(registry);
    BonusObject::Register(registry);
}

// The lambdas keep the manager's bare address, so the manager has to outlive the timer and the
// grant.
void AddAdsLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddFirstLoadSchedule([gm] {
        gm->Platform().scheduler->CallRepeating(kBonusPeriodSeconds, kBonusPeriodSeconds, [gm] { gm->BonusObjectCreated(); });
    });
    manager.AddAdGrant("BonusAd", [gm] { gm->BonusCollected(); });
}

void RegisterAdsActions(ComponentType& type) {
    using G = GameManager;
    // Appended, not assigned, so that fields already on the type stay.
    for (FieldDecl& field : std::vector<FieldDecl>{
             ObjectField("bonusObject", &G::bonusObject, std::string(BonusObject::kTypeName)),
             ObjectField("canvas", &G::canvas), ObjectField("bonusMoneyText", &G::bonusMoneyText),
             ObjectField("bonusAdButton", &G::bonusAdButton), TextsField("NotCompleted_LN", &G::NotCompleted_LN),
             TextsField("RewardLost_LN", &G::RewardLost_LN)}) {
        type.fields.push_back(std::move(field));
    }
    // The check already on the type, if there is one, runs first and its problem wins; replacing
    // it outright would lose its rules.
    auto previous = std::move(type.check);
    type.check = [previous](const Component& c) -> std::optional<FieldProblem> {
        if (previous) {
            if (auto problem = previous(c)) return problem;
        }
        const auto& manager = static_cast<const G&>(c);
        if (manager.bonusMoneyText && !manager.bonusMoneyText->label) return FieldProblem{"bonusMoneyText", "has no label"};
        // A null button passes here; one that is set needs both a button part and the exact ad
        // name.
        if (manager.bonusAdButton && (!manager.bonusAdButton->button || manager.bonusAdButton->Name() != "BonusAd")) {
            return FieldProblem{"bonusAdButton", "must be the button named \"BonusAd\", the ad name of the money bonus"};
        }
        return std::nullopt;
    };
}

}  // namespace

Subsystem AdsSubsystem() { return {"ads", RegisterAdsTypes, AddAdsLoadSteps, RegisterAdsActions, nullptr}; }

}  // namespace lifelong
