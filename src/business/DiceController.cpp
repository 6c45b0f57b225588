// A bet: the typed stake is taken, two dice are rolled, and a double pays four times the stake;
// the stake and the prize are two money changes, each saved.
#include "business/DiceController.h"

#include <cstdint>
#include <optional>

#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/TypedNumber.h"

namespace lifelong {

namespace {

void ShowFace(SceneObject* die, const std::vector<std::string>& faces, int face) {
    if (die && face < static_cast<int>(faces.size())) die->SetPicture(faces[static_cast<std::size_t>(face)]);
}

// A die shows the face of its roll's index, so the content gives exactly one picture per face;
// the stake is typed into an input, the dice are images and the roll is an animator state.
std::optional<FieldProblem> CheckDice(const DiceController& dice) {
    constexpr auto kFaces = static_cast<std::size_t>(DiceController::kDieFaces);
    if (dice.diceSprites.size() != kFaces) {
        return FieldProblem{"diceSprites", "needs " + std::to_string(kFaces) + " faces, has " +
                                               std::to_string(dice.diceSprites.size())};
    }
    for (std::size_t face = 0; face < kFaces; ++face) {
        if (dice.diceSprites[face].empty()) return FieldProblem{"diceSprites", "face #" + std::to_string(face) + " has no picture"};
    }
    if (!dice.betValueText->input) return FieldProblem{"betValueText", "needs a text input"};
    if (!dice._dice1->image) return FieldProblem{"_dice1", "needs an image"};
    if (!dice._dice2->image) return FieldProblem{"_dice2", "needs an image"};
    if (!dice.diceAnimations->animator) return FieldProblem{"diceAnimations", "needs an animator"};
    return std::nullopt;
}

}  // namespace

void DiceController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<DiceController>(); });
    type.single = true;
    using D = DiceController;
    type.fields = {ObjectField("betValueText", &D::betValueText), ObjectField("diceAnimations", &D::diceAnimations),
                   StringListField("diceSprites", &D::diceSprites), ObjectField("_dice1", &D::_dice1),
                   ObjectField("_dice2", &D::_dice2), TextsField("YouLose_LN", &D::YouLose_LN),
                   TextsField("AhNo_LN", &D::AhNo_LN),
                   IntField("rollMilliseconds", &D::rollMilliseconds, 0, 5000, false)};
    type.controllers = {ControllerField(&D::core_)};
    type.check = [](const Component& c) { return CheckDice(static_cast<const DiceController&>(c)); };
}

void DiceController::PlayBet() {
    core_->PlayClick();
    if (rolling_) return;
    const std::string typed = betValueText && betValueText->input ? betValueText->input->text : std::string();
    if (typed.empty()) return core_->RefuseTypedValue();
    // Anything but a plain whole number ("1,000", "1.5", markup) is no stake at all: no message.
    const std::optional<std::int32_t> stake = ParseTyped<std::int32_t>(typed);
    if (!stake) return;
    if (*stake < 1 || core_->money < static_cast<float>(*stake)) return core_->RefuseTypedValue();
    if (diceAnimations) diceAnimations->PlayAnimation("DiceAnimation");
    Random& draws = Draws(kRandomStream);
    const int first = draws.Range(0, kDieFaces);
    const int second = draws.Range(0, kDieFaces);
    // The money changes at once, each saved, so a game closed while the dice roll loses nothing.
    core_->SetMoney(core_->money - static_cast<float>(*stake));
    // Four times the largest stake is past 32 bits.
    const std::int64_t prize = first == second ? kDoublePays * static_cast<std::int64_t>(*stake) : 0;
    if (prize) core_->SetMoney(core_->money + static_cast<float>(prize));
    if (rollMilliseconds <= 0) return Reveal(first, second, prize);
    rolling_ = true;
    Platform().scheduler->CallOnce(rollMilliseconds / 1000.0, [this, first, second, prize] { Reveal(first, second, prize); });
}

void DiceController::Reveal(int first, int second, std::int64_t prize) {
    rolling_ = false;
    ShowFace(_dice1, diceSprites, first);
    ShowFace(_dice2, diceSprites, second);
    if (!prize) return core_->Message(YouLose_LN.GetText(), AhNo_LN.GetText(), core_->red);
    core_->Message(core_->YouWin_LN.GetText() + " " + core_->MoneyFormat(static_cast<float>(prize)),
                   core_->Congratulations_LN.GetText(), core_->green);
}

}  // namespace lifelong
