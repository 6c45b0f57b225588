// The road a player takes to an object: the fewest navigation presses (tabs, panel buttons,
// closes) after which it and all its parents are shown and no overlay covers it. Searched
// breadth first on copies of the screen's active flags, so looking never changes the game.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "headless/ShownState.h"

namespace lifelong {

class Navigator {
public:
    explicit Navigator(Screen& screen);

    // The presses in order (none when the object is on screen already); nothing when no road
    // of navigation presses brings it there.
    std::optional<std::vector<SceneObject*>> RoadTo(const SceneObject& target) const;
    // Why no road exists, in words a script's author can act on.
    std::string WhyNoRoad(const SceneObject& target) const;

private:
    std::optional<std::vector<SceneObject*>> Search(const std::function<bool(const ShownState&)>& reached,
                                                    ShownState* last = nullptr) const;
    bool ShownByAPress(const SceneObject& object) const;

    Screen& screen_;
    std::vector<SceneObject*> presses_;  // every navigation button on the screen, in tree order
    mutable bool gaveUp_ = false;
};

}  // namespace lifelong
