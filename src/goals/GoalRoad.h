// The presses that bring a goal's place on screen, the ones a player would make: tabs, section
// buttons and back buttons, that is buttons whose every call only opens a panel or shows or
// hides a view, so the road never changes what the player holds. The place's hidden parents
// are shown from the outermost in, each by a press already on screen or one brought there first.
#pragma once

#include <cstddef>

namespace lifelong {

class Screen;
class SceneObject;

class GoalRoad {
public:
    // Presses the road to `place`, as far as one goes; how many presses it took.
    static std::size_t Take(Screen& screen, SceneObject& place);

    // Whether every call of the button opens a panel or shows or hides a view.
    static bool IsNavigation(const SceneObject& button);
};

}  // namespace lifelong
