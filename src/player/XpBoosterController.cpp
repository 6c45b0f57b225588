// Starting and ending the booster: the badge in the top bar, the core's experience factor.
#include "player/XpBoosterController.h"

#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

// Runs one booster at a time through the core's experience factor. XPBoosterActive checks that
// none is running and that the gems suffice, then raises the factor and schedules XPBoosterPassive
// to lower it again. The free booster takes the same path with a price of 0.
void XpBoosterController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<XpBoosterController>(); });
    type.single = true;
    using X = XpBoosterController;
    type.fields = {ObjectField("xpBoosterUI", &X::xpBoosterUI), TextsField("XpBooster_LN", &X::XpBooster_LN),
                   TextsField("XpBoosterRunning_LN", &X::XpBoosterRunning_LN),
                   TextsField("XpBoosterActivated_LN", &X::XpBoosterActivated_LN),
                   TextsField("XpBoosterRanOut_LN", &X::XpBoosterRanOut_LN)};
    type.controllers = {ControllerField(&XpBoosterController::core_)};
}

void XpBoosterController::XPBoosterActive(int price) {
    // Without this test a second boost would be cut short by the first one's timer: bought 30
    // seconds in, it would last 11 of its 41 seconds. It also comes before the charge, so a
    // refused press costs nothing.
    if (core_->xpBooster != 1) return core_->Message(XpBoosterRunning_LN.GetText());
    if (core_->gem < price) return core_->Message(core_->HaveNotEnoughGem_LN.GetText());
    if (xpBoosterUI) xpBoosterUI->SetActive(true);
    core_->SetXpFactor(2);
    Platform().scheduler->CallOnce(kBoostSeconds, [this] { XPBoosterPassive(); });
    core_->Message(XpBoosterActivated_LN.GetText(), XpBooster_LN.GetText(), core_->green);
    core_->SetGem(core_->gem - price);
}

void XpBoosterController::XPBoosterPassive() {
    if (xpBoosterUI) xpBoosterUI->SetActive(false);
    core_->SetXpFactor(1);
    core_->Message(XpBoosterRanOut_LN.GetText(), XpBooster_LN.GetText(), core_->yellow);
}

void XpBoosterController::FillBoosterPriceStep() {
    // Argument 0 of the binding is what XPBoosterActive receives as its price. A button without a
    // BoosterPrice child is left as it is.
    ForEachButtonCalling(GetScreen(), *this, "XPBoosterActive", [this](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.Child("BoosterPrice")) {
            price->SetText(core_->GemFormat(static_cast<int>(ArgInt(binding.args, 0))));
        }
    });
}

}  // namespace lifelong
