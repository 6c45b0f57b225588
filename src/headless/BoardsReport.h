// The runner's `boards`: the leaderboard view's two tabs as text, "World" then "This phone",
// each line a shown label of the tab or a row of one of its boards ("1 | Ada | 500 | Spain").
#pragma once

#include <string>

#include "platform/Screen.h"

namespace lifelong {

std::string BoardsReport(Screen& screen);

}  // namespace lifelong
