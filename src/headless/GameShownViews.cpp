// Reading the views a game component holds from its type's declared fields and parts.
#include "headless/GameShownViews.h"

#include <set>

#include "headless/ShownState.h"

namespace lifelong {

namespace {

// A part without a name is reached by child indexes from the component's own object: the path 1, 0
// means the first child of its second child, and an empty path means the object itself. A step
// that finds nothing makes the result null.
SceneObject* FindPart(SceneObject& own, const PartDecl& part) {
    if (part.name.empty()) {
        SceneObject* object = &own;
        for (std::size_t index : part.childPath) object = object ? object->Child(index) : nullptr;
        return object;
    }
    return own.Name() == part.name ? &own : own.FindDescendant(part.name);
}

// Walks parents before children, and adds an object once for each field or part that holds it, so
// the list can name the same view more than once.
void CollectHeld(SceneObject& object, const ComponentRegistry& registry, std::vector<GameShownView>& held) {
    for (const auto& component : object.Components()) {
        const ComponentType* type = registry.Find(component->TypeName());
        if (!type) continue;
        const std::string owner(component->TypeName());
        for (const FieldDecl& field : type->fields) {
            if (field.kind != FieldKind::Object) continue;
            if (SceneObject* view = component->BoundObject(field.name)) held.push_back({view, owner + "." + field.name});
        }
        for (const PartDecl& part : type->parts) {
            if (SceneObject* view = FindPart(object, part)) {
                held.push_back({view, owner + "." + (part.name.empty() ? std::string("part") : part.name)});
            }
        }
    }
    for (const auto& child : object.Children()) CollectHeld(*child, registry, held);
}

void CollectShownByPresses(const SceneObject& object, std::set<const SceneObject*>& shown) {
    for (SceneObject* view : ShownState::ShownBy(object)) shown.insert(view);
    for (const auto& child : object.Children()) CollectShownByPresses(*child, shown);
}

}  // namespace

std::vector<GameShownView> GameShownViews(Screen& screen) {
    std::vector<GameShownView> held;
    CollectHeld(screen.Root(), screen.Registry(), held);
    std::set<const SceneObject*> shownByPresses;
    CollectShownByPresses(screen.Root(), shownByPresses);
    std::vector<GameShownView> views;
    // Held and kept hidden by something no press shows (itself, or a holder of templates).
    auto hiddenForPresses = [&](const SceneObject& view) {
        for (const SceneObject* o = &view; o; o = o->Parent()) {
            // Tests every level by its own switch: a view that is itself active still counts when
            // a hidden ancestor, shown by no press, keeps it away.
            if (!o->ActiveSelf() && !shownByPresses.contains(o)) return true;
        }
        return false;
    };
    for (GameShownView& candidate : held) {
        // A bound field may point at an object outside this screen, and those are left out.
        if (candidate.view->GetScreen() == &screen && hiddenForPresses(*candidate.view)) views.push_back(std::move(candidate));
    }
    return views;
}

const GameShownView* ViewHolding(const std::vector<GameShownView>& views, const SceneObject& object) {
    const GameShownView* outermost = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const GameShownView& view : views) {
            // Later matches lie higher in the tree and replace earlier ones. The result points
            // into `views`, so it lasts only as long as that vector is unchanged.
            if (view.view == o) outermost = &view;
        }
    }
    return outermost;
}

}  // namespace lifelong
