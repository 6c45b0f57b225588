// A road found once is followed again from the same views; a road that no longer brings its
// object on screen (the game changed something no press shows) is searched anew.
#include "balance/RoadCache.h"

#include "headless/Navigator.h"
#include "headless/ShownState.h"

namespace lifelong::balance {

namespace {

void CollectViews(const SceneObject& object, std::vector<const SceneObject*>& views) {
    if (ShownState::IsNavigationButton(object)) {
        for (const Binding& binding : object.button->click) {
            for (const BindingArg& arg : binding.args) {
                if (const ObjectRef* ref = std::get_if<ObjectRef>(&arg); ref && ref->object) views.push_back(ref->object);
            }
        }
    }
    for (const auto& child : object.Children()) CollectViews(*child, views);
}

bool OnScreen(const SceneObject& object) { return object.ActiveInHierarchy() && !object.CoveredBy(); }

}  // namespace

RoadCache::RoadCache(GameHost& host) : host_(host), screen_(host.GetScreen()) { CollectViews(screen_.Root(), views_); }

std::vector<bool> RoadCache::ShownViews() const {
    std::vector<bool> shown;
    shown.reserve(views_.size());
    for (const SceneObject* view : views_) shown.push_back(view->ActiveSelf());
    return shown;
}

bool RoadCache::Follow(const std::vector<std::uint32_t>& road, const SceneObject& target) {
    const std::uint32_t targetId = target.Id();
    for (std::uint32_t id : road) {
        if (SceneObject* press = screen_.FindById(id)) host_.Click(*press);
    }
    const SceneObject* reached = screen_.FindById(targetId);
    return reached && OnScreen(*reached);
}

void RoadCache::BringOnScreen(const SceneObject& target) {
    if (OnScreen(target)) return;
    const auto key = std::make_pair(ShownViews(), target.Id());
    if (auto known = roads_.find(key); known != roads_.end()) {
        if (Follow(known->second, target)) return;
        roads_.erase(known);
    }
    const auto road = Navigator(screen_).RoadTo(target);
    if (!road) return;  // the press that follows is refused, as it would be for a finger
    std::vector<std::uint32_t> ids;
    for (const SceneObject* press : *road) ids.push_back(press->Id());
    if (Follow(ids, target)) roads_[key] = std::move(ids);
}

}  // namespace lifelong::balance
