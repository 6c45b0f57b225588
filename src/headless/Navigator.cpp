// Breadth first over the navigation presses a player could make from each stop; every stop
// is a distinct set of shown views, so the search ends on any layout.
#include "headless/Navigator.h"

#include <deque>
#include <set>

#include "headless/GameShownViews.h"

namespace lifelong {

namespace {

// Far beyond any layout's panels; only a layout of many independent show and hide buttons
// could reach it, and the runner then says so rather than searching for ever.
constexpr std::size_t kMostStops = 20000;

void CollectPresses(SceneObject& object, std::vector<SceneObject*>& presses) {
    if (ShownState::IsNavigationButton(object)) presses.push_back(&object);
    for (const auto& child : object.Children()) CollectPresses(*child, presses);
}

// The hidden objects between the root and `object`, outermost first.
std::vector<const SceneObject*> HiddenChain(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf()) chain.insert(chain.begin(), o);
    }
    return chain;
}

}  // namespace

Navigator::Navigator(Screen& screen) : screen_(screen) { CollectPresses(screen.Root(), presses_); }

std::optional<std::vector<SceneObject*>> Navigator::Search(const std::function<bool(const ShownState&)>& reached,
                                                           ShownState* last) const {
    struct Stop {
        ShownState state;
        std::size_t from;       // the stop this one was reached from
        SceneObject* press;     // and the press that led here; null at the start
    };
    std::deque<Stop> stops{{ShownState(screen_), 0, nullptr}};
    std::set<ShownState> seen{stops.front().state};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (reached(stops[i].state)) {
            if (last) *last = stops[i].state;
            std::vector<SceneObject*> road;
            for (std::size_t at = i; stops[at].press; at = stops[at].from) road.insert(road.begin(), stops[at].press);
            return road;
        }
        for (SceneObject* press : presses_) {
            if (!stops[i].state.CanPress(*press)) continue;
            ShownState next = stops[i].state;
            next.Press(*press);
            if (seen.insert(next).second) stops.push_back({std::move(next), i, press});
        }
        if (stops.size() >= kMostStops) {
            gaveUp_ = true;
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<SceneObject*>> Navigator::RoadTo(const SceneObject& target) const {
    return Search([&target](const ShownState& state) { return state.OnScreen(target); });
}

bool Navigator::ShownByAPress(const SceneObject& object) const {
    for (const SceneObject* press : presses_) {
        for (const SceneObject* shown : ShownState::ShownBy(*press)) {
            if (shown == &object) return true;
        }
    }
    return false;
}

std::string Navigator::WhyNoRoad(const SceneObject& target) const {
    const std::vector<GameShownView> views = GameShownViews(screen_);
    if (const GameShownView* view = ViewHolding(views, target)) {
        return view->view->Name() + " is shown only by the game (" + view->holder + "), never by a press";
    }
    const std::vector<const SceneObject*> hiddenChain = HiddenChain(target);
    for (const SceneObject* hidden : hiddenChain) {
        if (!ShownByAPress(*hidden)) return hidden->Name() + " is hidden and no press shows it";
    }
    for (const SceneObject* hidden : hiddenChain) {
        if (!Search([hidden](const ShownState& state) { return state.ShownInHierarchy(*hidden); })) {
            if (gaveUp_) break;
            return "no press that shows " + hidden->Name() + " can be reached from this screen";
        }
    }
    ShownState shown(screen_);
    if (!gaveUp_ && Search([&target](const ShownState& state) { return state.ShownInHierarchy(target); }, &shown)) {
        const SceneObject* cover = shown.CoveredBy(target);
        return target.Name() + " is covered by " + (cover ? cover->Name() : std::string("an overlay")) +
               " and no press uncovers it";
    }
    if (gaveUp_) return "the search gave up after " + std::to_string(kMostStops) + " distinct screens";
    return "no screen shows all of " + target.Name() + "'s parents at once";
}

}  // namespace lifelong
