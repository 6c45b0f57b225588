// A new bonus item and its money, and the money paid when its video has been watched.
#include "rewards/BonusController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "rewards/BonusObject.h"

namespace lifelong {

namespace {

// The bonus is drawn between a tenth and a quarter of the money the player has.
constexpr double kLeastBonusShare = 0.1;
constexpr double kMostBonusShare = 0.25;

}  // namespace

void BonusController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<BonusController>(); });
    type.single = true;
    using B = BonusController;
    type.fields = {ObjectField("bonusObject", &B::bonusObject, std::string(BonusObject::kTypeName)),
                   ObjectField("canvas", &B::canvas), ObjectField("bonusMoneyText", &B::bonusMoneyText),
                   ObjectField("bonusAdButton", &B::bonusAdButton),
                   IntField("ceilingPerLevel", &B::ceilingPerLevel, 0, 10000000, false)};
    type.controllers = {ControllerField(&B::core_)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& bonus = static_cast<const BonusController&>(c);
        if (bonus.bonusMoneyText && !bonus.bonusMoneyText->label) return FieldProblem{"bonusMoneyText", "has no label"};
        if (bonus.bonusAdButton && (!bonus.bonusAdButton->button || bonus.bonusAdButton->Name() != "BonusAd")) {
            return FieldProblem{"bonusAdButton", "must be the button named \"BonusAd\", the ad name of the money bonus"};
        }
        return std::nullopt;
    };
}

void BonusController::FirstLoad() {
    Platform().scheduler->CallRepeating(kBonusPeriodSeconds, kBonusPeriodSeconds, [this] { BonusObjectCreated(); });
}

void BonusController::BonusObjectCreated() {
    if (bonusObject && canvas) {
        const int x = Draws(kRandomStream).Range(-1, 2);
        auto copy = bonusObject->Clone();
        copy->SetName("BonusItem");
        copy->SetActive(true);
        copy->SetStyle(std::string(BonusObject::ColumnStyle(x)));
        SceneObject& item = canvas->AddChild(std::move(copy));
        if (BonusObject* bonus = item.GetComponent<BonusObject>()) bonus->Start(x);
    }
    // A debt offers no bonus: a share of it would take money away.
    const double base = core_->money > 0 ? core_->money : 0.0;
    bonusMoney = Draws(kRandomStream).Range(static_cast<float>(base * kLeastBonusShare), static_cast<float>(base * kMostBonusShare));
    if (ceilingPerLevel > 0) bonusMoney = std::min(bonusMoney, Ceiling());
    if (bonusMoneyText) bonusMoneyText->SetText(core_->MoneyFormat(bonusMoney));
    if (bonusAdButton) bonusAdButton->SetInteractable(true);
}

float BonusController::Ceiling() const {
    return static_cast<float>(ceilingPerLevel) * static_cast<float>(std::max<std::int16_t>(core_->level, 1));
}

// The button closes first, so a second video cannot pay the same bonus again.
void BonusController::BonusCollected() {
    if (bonusAdButton) bonusAdButton->SetInteractable(false);
    core_->SetMoney(core_->money + bonusMoney);
    core_->Message(core_->YouWin_LN.GetText() + " " + core_->MoneyFormat(bonusMoney), core_->Great_LN.GetText(),
                   core_->green);
}

}  // namespace lifelong
