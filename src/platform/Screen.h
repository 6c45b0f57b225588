// The game's one screen: the scene tree, the components on it, the services they use, and the
// road of a click from a button to a component action. A reload rebuilds it from scratch.
#pragma once

#include <functional>
#include <memory>
#include <span>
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
    // Every object of that name on the screen, in no particular order; valid until the tree changes.
    std::span<SceneObject* const> AllNamed(std::string_view name) const;

    // Every component of a type in the screen, shown or hidden, in tree order. Lookups by type
    // and by name use indexes kept with the tree, so they cost the same on a screen of any size.
    std::vector<Component*> ComponentsOfType(std::string_view typeName) { return InTreeOrder(typeName); }
    template <class T>
    std::vector<T*> All() {
        const std::vector<Component*>& all = InTreeOrder(T::kTypeName);
        std::vector<T*> typed;
        typed.reserve(all.size());
        for (Component* c : all) typed.push_back(static_cast<T*>(c));
        return typed;
    }
    Component* FirstOfType(std::string_view typeName) {
        const std::vector<Component*>& all = InTreeOrder(typeName);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* First() {
        return static_cast<T*>(FirstOfType(T::kTypeName));
    }

    // Every object carrying a button, shown or hidden, in tree order, as they were when an
    // object last joined or left the tree; kept with the type indexes, valid until the tree changes.
    const std::vector<SceneObject*>& Buttons();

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
    // Removes a copy the game made while playing (a falling bonus item, a leaderboard row) that
    // nothing holds but by its id: unlike a destroyed object, its memory goes once the turn is
    // over, so a screen that makes them for a week holds no more than on its first day.
    void Discard(SceneObject& object);
    void DiscardAfter(SceneObject& object, double delaySeconds);
    // Frees what was discarded; the host calls it between turns, when no action is running.
    void FreeDiscarded() { discarded_.clear(); }

    // A reload asked for during an action happens once the action is over; the host checks.
    void RequestReload() { reloadRequested_ = true; }
    bool ReloadRequested() const { return reloadRequested_; }

    ChangeList& Changes() { return changes_; }

    // Called by objects as they join and leave the tree, are renamed or gain a component.
    void Register(SceneObject& object);
    void Unregister(SceneObject& object);
    void Renamed(SceneObject& object, std::string_view oldName);
    void ComponentAdded(const Component& component);

private:
    // The components of one type in tree order, gathered again after the type's members change.
    struct TypeIndex {
        std::vector<Component*> inTreeOrder;
        bool stale = true;
    };

    // Valid until the tree changes.
    const std::vector<Component*>& InTreeOrder(std::string_view typeName);
    void GatherStaleTypes();
    void MarkStale(std::string_view typeName);
    void Unname(SceneObject& object, std::string_view name);
    void IndexById(SceneObject& object);

    Services& services_;
    const ComponentRegistry& registry_;
    std::unique_ptr<SceneObject> root_;
    std::vector<std::unique_ptr<SceneObject>> removed_;
    std::vector<std::unique_ptr<SceneObject>> discarded_;
    // The objects built before the start by id - firstId_ (null where none has that id): ids
    // are handed out in order, so a screen's objects take a run of them. Those made while
    // playing (a bonus item every 70 s) are found by id in a map, which forgets each one as it
    // goes, so a screen played for a week indexes only what it holds.
    std::vector<SceneObject*> byId_;
    std::uint32_t firstId_ = 0;
    std::unordered_map<std::uint32_t, SceneObject*> laterById_;
    bool started_ = false;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, TypeIndex, NameHash, std::equal_to<>> byType_;
    std::vector<SceneObject*> buttons_;
    bool buttonsStale_ = true;
    // Every object on the screen by name, in no particular order.
    std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;
    bool closing_ = false;  // the tree is going: no index is kept up to date
    SceneObject* currentSelection_ = nullptr;
    ChangeList changes_;
    bool reloadRequested_ = false;
};

// Every button on the screen, shown or hidden, whose click calls `action` on `receiver`, with
// that binding, in tree order: how a controller writes on its buttons the price each one passes.
void ForEachButtonCalling(Screen& screen, const Component& receiver, std::string_view action,
                          const std::function<void(SceneObject& button, const Binding& binding)>& visit);

}  // namespace lifelong
