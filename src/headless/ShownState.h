// What the screen would show after some navigation presses (tabs, panel buttons, closes),
// worked out on a copy of the active flags so the search for a road never touches the game.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Screen.h"

namespace lifelong {

class ShownState {
public:
    // The screen as it is now, with the panel the game controller has open.
    explicit ShownState(Screen& screen);

    bool Active(const SceneObject& object) const;
    bool ShownInHierarchy(const SceneObject& object) const;
    const SceneObject* CoveredBy(const SceneObject& object) const;
    // Shown with all its parents and under no shown overlay: what a player sees and can touch.
    bool OnScreen(const SceneObject& object) const { return ShownInHierarchy(object) && !CoveredBy(object); }
    bool CanPress(const SceneObject& button) const;

    // Whether every call of the button only shows or hides views: such a press never changes
    // the player's state, so a road may use it.
    static bool IsNavigationButton(const SceneObject& object);
    // The objects a navigation press of the button shows.
    static std::vector<SceneObject*> ShownBy(const SceneObject& button);
    // A navigation press: its calls as the game runs them, on the copy.
    void Press(const SceneObject& button);

    // Two states that show the same are the same stop of a search.
    friend bool operator<(const ShownState& a, const ShownState& b) {
        return a.visiblePanel_ != b.visiblePanel_ ? a.visiblePanel_ < b.visiblePanel_ : a.changed_ < b.changed_;
    }

    void SetActive(SceneObject* object, bool active);
    void OpenPanel(SceneObject* panel);

private:
    // Object id and active flag, sorted by id, where the flag differs from the screen's.
    std::vector<std::pair<std::uint32_t, bool>> changed_;
    std::uint32_t visiblePanel_ = 0;
    Screen* screen_;
};

}  // namespace lifelong
