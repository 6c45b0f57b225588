// The item's column is part of its style, so the page places it and animates its fall and spin
// with CSS alone: the game asks for no animation frames while it falls.
#include "rewards/BonusObject.h"

#include <string>

#include "platform/ActionBinder.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "rewards/BonusController.h"

namespace lifelong {

namespace {

constexpr const char* kColumnStyles[] = {"bonus-item-left", "bonus-item-middle", "bonus-item-right"};

}  // namespace

void BonusObject::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<BonusObject>(); });
    type.fields = {ObjectField("bonusPanel", &BonusObject::bonusPanel), ObjectField("boostPanel", &BonusObject::boostPanel)};
    type.methods["Ask"] = Bind(&BonusObject::Ask);
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        if (!c.Object().button) return FieldProblem{"button", "the bonus item needs a button to be tapped"};
        return std::nullopt;
    };
}

void BonusObject::Start(int x) {
    column_ = x;
    startedAt_ = Platform().scheduler->NowSeconds();
    panels = {bonusPanel, boostPanel, bonusPanel, bonusPanel};
    Object().button->click = {Binding{std::string(kTypeName), "Ask", {}, this}};
    GetScreen().DiscardAfter(Object(), kLifeSeconds);
}

BonusPose BonusObject::Pose() const {
    const auto seconds = static_cast<float>(Platform().scheduler->NowSeconds() - startedAt_);
    return {static_cast<float>(column_), kStartY - kFallPerSecond * seconds, 0, kSpinDegreesPerSecond * seconds};
}

void BonusObject::Ask() {
    SceneObject* panel = panels[static_cast<std::size_t>(Draws(BonusController::kRandomStream).Range(0, static_cast<int>(panels.size())))];
    if (panel) {
        panel->SetActive(true);
        panel->PlayAnimation("Open");
    }
    GetScreen().Discard(Object());  // last: the object, and this, live until the turn is over
}

std::string_view BonusObject::ColumnStyle(int x) { return kColumnStyles[x + 1]; }

}  // namespace lifelong
