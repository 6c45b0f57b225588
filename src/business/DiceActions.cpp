// The dice row: the controller's content for the bet (the stake field, the two dice, their
// animation and six faces, the losing text) and the PlayBet action. Nothing of it is saved.
#include "business/DiceActions.h"

#include <optional>
#include <string>

#include "core/GameManager.h"

namespace lifelong {

namespace {

constexpr std::size_t kDieFaces = 6;

// A die shows the face of its roll's index, so the content gives exactly one picture per face;
// the stake is typed into an input, the dice are images and the roll is an animator state.
std::optional<FieldProblem> CheckDice(const GameManager& manager) {
    if (manager.diceSprites.size() != kDieFaces) {
        return FieldProblem{"diceSprites", "needs " + std::to_string(kDieFaces) + " faces, has " +
                                               std::to_string(manager.diceSprites.size())};
    }
    for (std::size_t face = 0; face < kDieFaces; ++face) {
        if (manager.diceSprites[face].empty()) {
            return FieldProblem{"diceSprites", "face #" + std::to_string(face) + " has no picture"};
        }
    }
    if (!manager.betValueText->input) return FieldProblem{"betValueText", "needs a text input"};
    if (!manager._dice1->image) return FieldProblem{"_dice1", "needs an image"};
    if (!manager._dice2->image) return FieldProblem{"_dice2", "needs an image"};
    if (!manager.diceAnimations->animator) return FieldProblem{"diceAnimations", "needs an animator"};
    return std::nullopt;
}

void RegisterDiceActions(ComponentType& type) {
    using G = GameManager;
    for (FieldDecl& field : std::vector<FieldDecl>{
             ObjectField("betValueText", &G::betValueText), ObjectField("diceAnimations", &G::diceAnimations),
             StringListField("diceSprites", &G::diceSprites), ObjectField("_dice1", &G::_dice1),
             ObjectField("_dice2", &G::_dice2), TextsField("YouLose_LN", &G::YouLose_LN)}) {
        type.fields.push_back(std::move(field));
    }
    auto earlier = type.check;
    type.check = [earlier](const Component& c) -> std::optional<FieldProblem> {
        if (earlier) {
            if (auto problem = earlier(c)) return problem;
        }
        return CheckDice(static_cast<const G&>(c));
    };
    type.methods["PlayBet"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<G&>(c).PlayBet(); }};
}

}  // namespace

Subsystem DiceSubsystem() { return {"dice", nullptr, nullptr, RegisterDiceActions}; }

}  // namespace lifelong
