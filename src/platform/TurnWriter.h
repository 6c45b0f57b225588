// Writes one turn of changes as the JSON the page's renderer applies (see docs/RENDERER.md).
// Values are read now, at the end of the turn; ops on objects gone by then are dropped.
#pragma once

#include <string>
#include <vector>

#include "platform/ChangeList.h"
#include "platform/OutsideRequests.h"
#include "platform/Screen.h"

namespace lifelong {

// The "changes" array of a turn.
std::string WriteChanges(Screen& screen, const std::vector<Change>& changes);

// A whole turn: {"changes": [...], "nextTimerMs": ..., "frames": ...}, and "requests": [...]
// when the turn posted any, each {"id": 3, "kind": "openUrl", <its fields as strings>}.
std::string WriteTurn(Screen& screen, const std::vector<Change>& changes, double nextTimerMs, bool frames,
                      const std::vector<OutsideRequest>& requests = {});

// JSON string literal with every character the format needs escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace lifelong
