// The roads of navigation presses the simulated player has already found, by the object they
// lead to and the views shown when they were found. A player crosses the same few panels
// thousands of times; searching the screen for each crossing would cost most of a long run.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/GameHost.h"

namespace lifelong::balance {

class RoadCache {
public:
    explicit RoadCache(GameHost& host);

    // Presses the tabs and panel buttons that bring `target` on screen, if any road does:
    // the road found before from the same views, else a new search.
    void BringOnScreen(const SceneObject& target);

private:
    // The shown flags of every view a navigation press opens or closes, and the open panel.
    std::vector<bool> ShownViews() const;
    // Presses the road by ids (a press may rebuild the screen); whether the target ended on screen.
    bool Follow(const std::vector<std::uint32_t>& road, const SceneObject& target);

    GameHost& host_;
    Screen& screen_;
    std::vector<const SceneObject*> views_;
    std::map<std::pair<std::vector<bool>, std::uint32_t>, std::vector<std::uint32_t>> roads_;
};

}  // namespace lifelong::balance
