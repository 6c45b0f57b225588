// The game's one screen: the scene tree, the components on it, the services they use, and the
// road of a click from a button to a component action. A reload rebuilds it from scratch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ChangeList.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace lifelong {

class Screen {
public:
    Screen(Services& services, const ComponentRegistry& registry);
    ~Screen();

    Services& Platform() { return services_; }
    const ComponentRegistry& Registry() const { return registry_; }

    void SetRoot(std::unique_ptr<SceneObject> root);
    SceneObject& Root() { return *root_; }
    SceneObject* Find(std::string_view name);  // anywhere in the tree, first in tree order
    SceneObject* FindById(std::uint32_t id);

    // Every component of a type in the screen, shown or hidden, in tree order.
    std::vector<Component*> ComponentsOfType(std::string_view typeName);
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> typed;
        for (Component* c : ComponentsOfType(T::kTypeName)) typed.push_back(static_cast<T*>(c));
        return typed;
    }
    template <class T>
    T* First() {
        auto all = ComponentsOfType(T::kTypeName);
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }

    // Runs every component's first load in tree order, then arms the animators' finish calls.
    void Start();
    // Schedules an animator's finish bindings `finishSeconds` from now, replacing a wait that
    // has not ended; nothing when it has no finish time.
    void ArmAnimatorFinish(SceneObject& object);

    // Player input, as the renderer reports it. Each returns false when the target cannot
    // take it (hidden, not interactable, covered by a shown overlay, not the right widget).
    bool Click(SceneObject& button);
    bool EndEdit(SceneObject& input, std::string_view text);
    bool Select(SceneObject& dropdown, int index);
    void Invoke(const Binding& binding, SceneObject& source);

    // The control that holds the current selection: the button pressed last.
    SceneObject* CurrentSelection() const { return currentSelection_; }

    // Removes an object from the screen for good, now or after a delay. Its memory lives on
    // until the screen is rebuilt, so references held by components never dangle.
    void Destroy(SceneObject& object);
    void DestroyAfter(SceneObject& object, double delaySeconds);

    // A reload asked for during an action happens once the action is over; the host checks.
    void RequestReload() { reloadRequested_ = true; }
    bool ReloadRequested() const { return reloadRequested_; }

    ChangeList& Changes() { return changes_; }

    // Called by objects as they join and leave the tree.
    void Register(SceneObject& object);
    void Unregister(SceneObject& object);

private:
    Services& services_;
    const ComponentRegistry& registry_;
    std::unique_ptr<SceneObject> root_;
    std::vector<std::unique_ptr<SceneObject>> removed_;
    std::unordered_map<std::uint32_t, SceneObject*> objects_;
    SceneObject* currentSelection_ = nullptr;
    ChangeList changes_;
    bool reloadRequested_ = false;
};

}  // namespace lifelong
