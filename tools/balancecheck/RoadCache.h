// The roads of navigation presses the simulated player has already found, by the object they
// lead to and the views shown when they were found. A player crosses the same few panels
// thousands of times; searching the screen for each crossing would cost most of a long run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/Screen.h"

namespace lifelong::balance {

class RoadCache {
public:
    // Each navigation press goes through `press`, so it is counted and timed like any other.
    explicit RoadCache(std::function<bool(SceneObject&)> press);

    // Presses the tabs and panel buttons that bring `target` on screen, if any road does (the
    // road `goto` takes): the road found before from the same views, else a new search.
    void BringOnScreen(Screen& screen, const SceneObject& target);
    // A new screen (a restart, a new life): the roads of the old one lead nowhere.
    void Forget();

private:
    // The shown flags of every view a navigation press opens or closes.
    std::vector<bool> ShownViews() const;
    // Presses the road by ids (a press may rebuild the screen); whether the target ended on screen.
    bool Follow(Screen& screen, const std::vector<std::uint32_t>& road, std::uint32_t target);
    void CollectViews(Screen& screen);

    std::function<bool(SceneObject&)> press_;
    const Screen* viewsOf_ = nullptr;
    std::vector<const SceneObject*> views_;
    std::map<std::pair<std::vector<bool>, std::uint32_t>, std::vector<std::uint32_t>> roads_;
};

}  // namespace lifelong::balance
