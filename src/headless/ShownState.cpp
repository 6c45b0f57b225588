// The navigation calls, played on a copy of the active flags as the game plays them on the
// screen. A call missing from the table is no navigation, so a road never uses its button.
#include "headless/ShownState.h"

#include <algorithm>
#include <string_view>

#include "core/GameManager.h"

namespace lifelong {

namespace {

// `press` gets the call's first argument if that is an object, else null, so each entry has to
// cope with null. `showsArgument` marks the calls that turn their argument on, which ShownBy
// relies on.
struct NavigationCall {
    std::string_view target;
    std::string_view action;
    bool showsArgument;
    void (*press)(ShownState& state, SceneObject* argument);
};

// Entries with an empty body change no shown flag, but they must be listed: a tab calling both
// OpenPanel and TabSelected would otherwise not count as a navigation button. Add a call here only
// if pressing it leaves the game's progress alone.
const NavigationCall kNavigationCalls[] = {
    {"GameManager", "OpenPanel", true, [](ShownState& state, SceneObject* panel) { state.OpenPanel(panel); }},
    {"GameManager", "OpenPanelSilently", true, [](ShownState& state, SceneObject* panel) { state.OpenPanel(panel); }},
    {"GameManager", "TabSelected", false, [](ShownState&, SceneObject*) {}},  // tints the tab's image only
    // Fill a view from what is stored, or draw the next baby's picture: nothing is paid or saved.
    {"ChildrenController", "FillChildrenList", false, [](ShownState&, SceneObject*) {}},
    {"ChildrenController", "HaveBaby", false, [](ShownState&, SceneObject*) {}},
    {"LifeStory", "FillLifeStory", false, [](ShownState&, SceneObject*) {}},  // draws the story from what is saved
    {"ScreenControls", "Show", true, [](ShownState& state, SceneObject* view) { state.SetActive(view, true); }},
    {"ScreenControls", "Hide", false, [](ShownState& state, SceneObject* view) { state.SetActive(view, false); }},
};

// Target and action must both match; null means the call is no navigation.
const NavigationCall* FindCall(const Binding& binding) {
    for (const NavigationCall& call : kNavigationCalls) {
        if (binding.target == call.target && binding.action == call.action) return &call;
    }
    return nullptr;
}

SceneObject* ArgumentOf(const Binding& binding) {
    if (binding.args.empty()) return nullptr;
    const ObjectRef* ref = std::get_if<ObjectRef>(&binding.args.front());
    return ref ? ref->object : nullptr;
}

// `changes` must be sorted by id. The result is where the id is or would be inserted, so callers
// check for the end and for an equal id before using it. As a template it serves both const and
// changeable lists.
template <class Changes>
auto FindChange(Changes& changes, std::uint32_t id) {
    return std::lower_bound(changes.begin(), changes.end(), id,
                            [](const auto& change, std::uint32_t wanted) { return change.first < wanted; });
}

}  // namespace

ShownState::ShownState(Screen& screen) : screen_(&screen) {
    // The open panel is kept by id, with 0 for none.
    const auto* manager = screen.First<GameManager>();
    if (manager && manager->visiblePanel) visiblePanel_ = manager->visiblePanel->Id();
}

// A recorded change wins; without one the object's live flag is read. A state therefore describes
// the screen correctly only while the live flags stay as they were.
bool ShownState::Active(const SceneObject& object) const {
    auto it = FindChange(changed_, object.Id());
    return it != changed_.end() && it->first == object.Id() ? it->second : object.ActiveSelf();
}

bool ShownState::ShownInHierarchy(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (!Active(*o)) return false;
    }
    return true;
}

const SceneObject* ShownState::CoveredBy(const SceneObject& object) const {
    // An overlay beside any parent covers the object too, so the check climbs to the root. The
    // sibling's own flag is enough, because its parents are also the object's parents.
    for (const SceneObject* o = &object; o->Parent(); o = o->Parent()) {
        for (const auto& sibling : o->Parent()->Children()) {
            if (sibling.get() != o && sibling->CoversSiblings() && Active(*sibling)) return sibling.get();
        }
    }
    return nullptr;
}

bool ShownState::CanPress(const SceneObject& button) const {
    return button.GetScreen() == screen_ && button.button && button.button->interactable && OnScreen(button);
}

bool ShownState::IsNavigationButton(const SceneObject& object) {
    if (!object.button || object.button->click.empty()) return false;
    // One call outside the table rules out the whole button, since a press runs all of its calls
    // and could change more than what is shown.
    for (const Binding& binding : object.button->click) {
        if (!FindCall(binding)) return false;
    }
    return true;
}

std::vector<SceneObject*> ShownState::ShownBy(const SceneObject& button) {
    std::vector<SceneObject*> shown;
    if (!IsNavigationButton(button)) return shown;
    for (const Binding& binding : button.button->click) {
        SceneObject* argument = ArgumentOf(binding);
        // Hide also takes a view, but is not marked as showing it. FindCall cannot be null here,
        // as IsNavigationButton has matched every call.
        if (argument && FindCall(binding)->showsArgument) shown.push_back(argument);
    }
    return shown;
}

void ShownState::Press(const SceneObject& button) {
    if (!IsNavigationButton(button)) return;
    // The calls run in the button's order, each on the flags the one before left behind.
    for (const Binding& binding : button.button->click) FindCall(binding)->press(*this, ArgumentOf(binding));
}

void ShownState::SetActive(SceneObject* object, bool active) {
    if (!object) return;
    auto it = FindChange(changed_, object->Id());
    const bool changedBefore = it != changed_.end() && it->first == object->Id();
    // Only differences from the live flags are stored. Showing a hidden view adds an entry and
    // hiding it again erases it, so both roads end with the same list and Navigator's set of seen
    // states can recognise the repeat.
    if (active == object->ActiveSelf()) {
        if (changedBefore) changed_.erase(it);
    } else if (changedBefore) {
        it->second = active;
    } else {
        // `it` is the lower bound for this id, so inserting there keeps the list sorted for
        // FindChange.
        changed_.insert(it, {object->Id(), active});
    }
}

// As the game controller does it: the open panel closes, the new one opens and is remembered.
void ShownState::OpenPanel(SceneObject* panel) {
    // Closing comes first so that opening the panel already open leaves it shown; the other way
    // round it would end hidden. A null panel just closes the open one and sets the id back to 0.
    if (SceneObject* open = visiblePanel_ ? screen_->FindById(visiblePanel_) : nullptr) SetActive(open, false);
    SetActive(panel, true);
    visiblePanel_ = panel ? panel->Id() : 0;
}

}  // namespace lifelong
