// What the player holds that a press can change (money, gems, XP earned and the three need
// bars), and the few words that say what changed between two tallies: "+55 <sprite=1> +50 XP −6 😊",
// which the page shows rising from the pressed button.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/NumberCulture.h"

namespace lifelong {

class Screen;

class PlayerTally {
public:
    // The tally of the screen's game controller; nothing on a screen without one.
    static std::optional<PlayerTally> Of(Screen& screen);

    // What changed since `before`, in the order money, gems, XP, hunger, happiness, energy;
    // empty when nothing did.
    std::string ChangeSince(const PlayerTally& before, const NumberCulture& culture) const;

    float money = 0;
    std::int64_t gems = 0;
    std::int64_t xpEarned = 0;
    static constexpr std::size_t kBars = 3;
    std::array<std::int32_t, kBars> bars{};
    std::array<std::string, kBars> barIcons;  // each bar's icon, or its name when it has none
};

}  // namespace lifelong
