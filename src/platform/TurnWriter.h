// Writes one turn of changes as the JSON the page's renderer applies (see docs/RENDERER.md).
// Values are read now, at the end of the turn; ops on objects gone by then are dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ChangeList.h"
#include "platform/OutsideRequests.h"
#include "platform/Screen.h"

namespace lifelong {

// What a press did to the player, shown by the page over the pressed object.
struct PressEffect {
    std::uint32_t object = 0;
    std::string text;  // rich text: "+55 <sprite=1> +50 XP"
};

// How much of a created subtree a turn carries. `ShownFirst` leaves out the children of a hidden
// object whose subtree holds more than kLeftOutSubtree objects: its node says how many it has
// ("later": N, "children": []), and the page asks for them when it wants them (WriteChildren),
// with the values they have then. The page's first turn is then what the screen shows.
enum class TurnDetail { Whole, ShownFirst };
inline constexpr std::size_t kLeftOutSubtree = 64;

// The "changes" array of a turn.
std::string WriteChanges(Screen& screen, const std::vector<Change>& changes, TurnDetail detail = TurnDetail::Whole);

// The nodes of an object's children as a JSON array (as a create writes them), "[]" for an
// object that is not on the screen.
std::string WriteChildren(Screen& screen, std::uint32_t id, TurnDetail detail = TurnDetail::ShownFirst);

// A whole turn: {"changes": [...], "nextTimerMs": ..., "frames": ...}, and "requests": [...]
// when the turn posted any, each {"id": 3, "kind": "openUrl", <its fields as strings>}, and
// "effect": {"id": 12, "text": "..."} after a click that changed what the player holds.
std::string WriteTurn(Screen& screen, const std::vector<Change>& changes, double nextTimerMs, bool frames,
                      const std::vector<OutsideRequest>& requests = {},
                      const std::optional<PressEffect>& effect = std::nullopt, TurnDetail detail = TurnDetail::Whole);

// JSON string literal with every character the format needs escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace lifelong
