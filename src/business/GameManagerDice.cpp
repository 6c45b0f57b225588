// GameManager's dice bet: the typed stake is taken, two dice are rolled, and a double pays four
// times the stake; the stake and the prize are two money changes, each saved.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "platform/TypedNumber.h"

namespace lifelong {

namespace {

constexpr int kDieFaces = 6;
constexpr std::int64_t kDoublePays = 4;

void ShowFace(SceneObject* die, const std::vector<std::string>& faces, int face) {
    if (die && face < static_cast<int>(faces.size())) die->SetPicture(faces[static_cast<std::size_t>(face)]);
}

}  // namespace

void GameManager::PlayBet() {
    PlayClick();
    const std::string typed = betValueText && betValueText->input ? betValueText->input->text : std::string();
    if (typed.empty()) return RefuseTypedValue();
    // Anything but a plain whole number ("1,000", "1.5", markup) is no stake at all: no message.
    const std::optional<std::int32_t> stake = ParseTyped<std::int32_t>(typed);
    if (!stake) return;
    if (*stake < 1 || money < static_cast<float>(*stake)) return RefuseTypedValue();
    if (diceAnimations) diceAnimations->PlayAnimation("DiceAnimation");
    const int first = Platform().random->Range(0, kDieFaces);
    const int second = Platform().random->Range(0, kDieFaces);
    ShowFace(_dice1, diceSprites, first);
    ShowFace(_dice2, diceSprites, second);
    SetMoney(money - static_cast<float>(*stake));
    if (first != second) return Message(YouLose_LN.GetText(), "AH NO!", red);
    // Four times the largest stake is past 32 bits.
    const std::int64_t prize = kDoublePays * static_cast<std::int64_t>(*stake);
    SetMoney(money + static_cast<float>(prize));
    Message(YouWin_LN.GetText() + " " + MoneyFormat(static_cast<float>(prize)), Congratulations_LN.GetText(), green);
}

}  // namespace lifelong
