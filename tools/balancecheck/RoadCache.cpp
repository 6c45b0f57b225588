// A road found once is followed again from the same views; a road that no longer brings its
// object on screen (the game changed something no press shows) is searched anew.
#include "balancecheck/RoadCache.h"

#include "headless/Navigator.h"
#include "headless/ShownState.h"

namespace lifelong::balance {

namespace {

void AddViews(const SceneObject& object, std::vector<const SceneObject*>& views) {
    if (ShownState::IsNavigationButton(object)) {
        for (const Binding& binding : object.button->click) {
            for (const BindingArg& arg : binding.args) {
                if (const ObjectRef* ref = std::get_if<ObjectRef>(&arg); ref && ref->object) views.push_back(ref->object);
            }
        }
    }
    for (const auto& child : object.Children()) AddViews(*child, views);
}

bool OnScreen(const SceneObject& object) { return object.ActiveInHierarchy() && !object.CoveredBy(); }

}  // namespace

RoadCache::RoadCache(std::function<bool(SceneObject&)> press) : press_(std::move(press)) {}

void RoadCache::Forget() {
    viewsOf_ = nullptr;
    views_.clear();
    roads_.clear();
}

void RoadCache::CollectViews(Screen& screen) {
    if (viewsOf_ == &screen) return;
    Forget();
    viewsOf_ = &screen;
    AddViews(screen.Root(), views_);
}

std::vector<bool> RoadCache::ShownViews() const {
    std::vector<bool> shown;
    shown.reserve(views_.size());
    for (const SceneObject* view : views_) shown.push_back(view->ActiveSelf());
    return shown;
}

bool RoadCache::Follow(Screen& screen, const std::vector<std::uint32_t>& road, std::uint32_t target) {
    for (std::uint32_t id : road) {
        if (SceneObject* press = screen.FindById(id)) press_(*press);
    }
    const SceneObject* reached = screen.FindById(target);
    return reached && OnScreen(*reached);
}

void RoadCache::BringOnScreen(Screen& screen, const SceneObject& target) {
    if (OnScreen(target)) return;
    CollectViews(screen);
    const std::uint32_t targetId = target.Id();
    const auto key = std::make_pair(ShownViews(), targetId);
    if (auto known = roads_.find(key); known != roads_.end()) {
        if (Follow(screen, known->second, targetId)) return;
        roads_.erase(known);
        return;  // the presses made are made; the next look starts from where they led
    }
    const auto road = Navigator(screen).RoadTo(target);
    if (!road) return;  // the press that follows is refused, as it would be for a finger
    std::vector<std::uint32_t> ids;
    for (const SceneObject* press : *road) ids.push_back(press->Id());
    if (Follow(screen, ids, targetId)) roads_[key] = std::move(ids);
}

}  // namespace lifelong::balance
