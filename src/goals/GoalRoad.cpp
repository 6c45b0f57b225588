// Showing a place's hidden parents one by one. A press is taken only through Screen::Click, so
// it plays, tints and opens exactly what the player's own press would.
#include "goals/GoalRoad.h"

#include <string_view>
#include <vector>

#include "platform/Screen.h"

namespace lifelong {

namespace {

// No layout nests views this deep; a road longer than this goes round in circles.
constexpr int kDeepestRoad = 6;
constexpr std::size_t kMostPresses = 12;

struct NavigationCall {
    std::string_view target;
    std::string_view action;
    bool showsArgument;
};

constexpr NavigationCall kNavigationCalls[] = {
    {"GameManager", "OpenPanel", true},    {"GameManager", "OpenPanelSilently", true},
    {"GameManager", "TabSelected", false},  // tints the tab's picture only
    {"ScreenControls", "Show", true},      {"ScreenControls", "Hide", false},
};

const NavigationCall* CallOf(const Binding& binding) {
    for (const NavigationCall& call : kNavigationCalls) {
        if (binding.target == call.target && binding.action == call.action) return &call;
    }
    return nullptr;
}

bool Shows(const SceneObject& button, const SceneObject& view) {
    for (const Binding& binding : button.button->click) {
        const ObjectRef* argument = binding.args.empty() ? nullptr : std::get_if<ObjectRef>(&binding.args.front());
        if (argument && argument->object == &view && CallOf(binding)->showsArgument) return true;
    }
    return false;
}

bool OnScreen(const SceneObject& object) { return object.ActiveInHierarchy() && !object.CoveredBy(); }

bool Inside(const SceneObject& object, const SceneObject& view) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &view) return true;
    }
    return false;
}

SceneObject* OutermostHidden(SceneObject& place) {
    SceneObject* outermost = nullptr;
    for (SceneObject* o = &place; o; o = o->Parent()) {
        if (!o->ActiveSelf()) outermost = o;
    }
    return outermost;
}

class Walk {
public:
    explicit Walk(Screen& screen) : screen_(screen) {}

    bool Bring(SceneObject& place, int depth) {
        while (SceneObject* hidden = OutermostHidden(place)) {
            SceneObject* press = PressShowing(*hidden, depth);
            if (!press || presses_ >= kMostPresses || !screen_.Click(*press)) return false;
            ++presses_;
        }
        return OnScreen(place);
    }

    std::size_t Presses() const { return presses_; }

private:
    // A press that shows the view: one on screen now, or else one the road can bring there.
    SceneObject* PressShowing(const SceneObject& view, int depth) {
        std::vector<SceneObject*> presses;
        for (SceneObject* button : screen_.Buttons()) {
            if (button->GetScreen() == &screen_ && button->button->interactable && GoalRoad::IsNavigation(*button) &&
                Shows(*button, view) && !Inside(*button, view)) {
                presses.push_back(button);
            }
        }
        for (SceneObject* press : presses) {
            if (OnScreen(*press)) return press;
        }
        if (depth >= kDeepestRoad) return nullptr;
        for (SceneObject* press : presses) {
            if (Bring(*press, depth + 1)) return press;
        }
        return nullptr;
    }

    Screen& screen_;
    std::size_t presses_ = 0;
};

}  // namespace

bool GoalRoad::IsNavigation(const SceneObject& button) {
    if (!button.button || button.button->click.empty()) return false;
    for (const Binding& binding : button.button->click) {
        if (!CallOf(binding)) return false;
    }
    return true;
}

std::size_t GoalRoad::Take(Screen& screen, SceneObject& place) {
    Walk walk(screen);
    walk.Bring(place, 0);
    return walk.Presses();
}

}  // namespace lifelong
