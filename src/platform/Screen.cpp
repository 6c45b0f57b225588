// The screen: object registry with its indexes by name and by component type, and the click
// road button -> bindings -> component action.
#include "platform/Screen.h"

#include <algorithm>

namespace lifelong {

namespace {

// Depth first, in tree order. An object's children are taken as they are once its own first
// loads have run: a first load may add children (a template copy), and those are not started.
void StartComponents(SceneObject& root, std::vector<std::uint32_t>& animated) {
    // An explicit stack replaces recursion. Only ids go into `animated`, because a later first
    // load may still remove an object gathered here.
    std::vector<SceneObject*> pending{&root};
    while (!pending.empty()) {
        SceneObject& object = *pending.back();
        pending.pop_back();
        for (const auto& component : object.Components()) component->FirstLoad();
        if (object.animator && object.animator->finishSeconds > 0) animated.push_back(object.Id());
        const auto& children = object.Children();
        // Pushed last to first so the first child is popped next: with children A and B, A's whole
        // subtree runs before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(child->get());
    }
}

// Off the screen at once, with the renderer told; the caller decides how long its memory stays.
std::unique_ptr<SceneObject> TakeOffScreen(SceneObject& object) {
    SceneObject* parent = object.Parent();
    if (!parent) return nullptr;  // the root stays
    return parent->DetachChild(object);
}

}  // namespace

// Both arguments are kept by reference, so they must outlive the screen.
Screen::Screen(Services& services, const ComponentRegistry& registry) : services_(services), registry_(registry) {}

Screen::~Screen() {
    // Objects unregister as they go; drop the tree before the registry map.
    closing_ = true;
    root_.reset();
    removed_.clear();
    discarded_.clear();
}

// The root must not be null. Attaching it comes before Start, which works from the tree and the id
// index.
void Screen::SetRoot(std::unique_ptr<SceneObject> root) {
    root_ = std::move(root);
    root_->AttachToScreen(this);
    changes_.Note(root_->Id(), ChangeKind::Created);
}

// A unique name is answered from the index alone. The index keeps no order, so a shared name needs
// a walk of the tree, beginning with the root because it precedes all its descendants.
SceneObject* Screen::Find(std::string_view name) {
    auto named = byName_.find(name);
    if (named == byName_.end() || named->second.empty()) return nullptr;
    if (named->second.size() == 1) return named->second.front();
    // Several share the name: the first in tree order wins.
    if (root_->Name() == name) return root_.get();
    return root_->FindDescendant(name);
}

std::span<SceneObject* const> Screen::AllNamed(std::string_view name) const {
    auto named = byName_.find(name);
    if (named == byName_.end()) return {};
    return named->second;
}

SceneObject* Screen::FindById(std::uint32_t id) {
    if (id >= firstId_ && id - firstId_ < byId_.size()) return byId_[id - firstId_];
    if (laterById_.empty()) return nullptr;
    auto later = laterById_.find(id);
    return later == laterById_.end() ? nullptr : later->second;
}

// A type asked for the first time gets a stale entry, which the walk then fills. A type with no
// components keeps an empty list that counts as fresh, so asking again costs no walk until
// MarkStale.
const std::vector<Component*>& Screen::InTreeOrder(std::string_view typeName) {
    auto it = byType_.find(typeName);
    if (it == byType_.end()) it = byType_.emplace(std::string(typeName), TypeIndex{}).first;
    if (it->second.stale) GatherStaleTypes();
    return it->second.inTreeOrder;
}

const std::vector<SceneObject*>& Screen::Buttons() {
    if (buttonsStale_) GatherStaleTypes();
    return buttons_;
}

// One walk over the tree brings every stale type and the buttons up to date, and indexes the
// types met for the first time, so the first queries after a build share one walk.
void Screen::GatherStaleTypes() {
    // Fresh lists are neither cleared here nor appended to below, so they can't gain duplicates.
    for (auto& [name, index] : byType_) {
        if (index.stale) index.inTreeOrder.clear();
    }
    const bool gatherButtons = buttonsStale_;
    if (gatherButtons) buttons_.clear();
    std::vector<SceneObject*> pending;
    if (root_) pending.push_back(root_.get());
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (gatherButtons && object->button) buttons_.push_back(object);
        for (const auto& component : object->Components()) {
            auto it = byType_.find(component->TypeName());
            // A new entry starts stale, so this component and the later ones of its type are
            // gathered in this same walk. None was passed earlier, or the entry would exist.
            if (it == byType_.end()) it = byType_.emplace(std::string(component->TypeName()), TypeIndex{}).first;
            if (it->second.stale) it->second.inTreeOrder.push_back(component.get());
        }
        const auto& children = object->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(child->get());
    }
    // The flags drop only after the walk, since they decide which lists take components while it
    // runs.
    for (auto& [name, index] : byType_) index.stale = false;
    buttonsStale_ = false;
}

// A type without an entry needs no mark, as its entry will start stale.
void Screen::MarkStale(std::string_view typeName) {
    auto it = byType_.find(typeName);
    if (it != byType_.end()) it->second.stale = true;
}

void Screen::Start() {
    if (!root_) return;
    std::vector<std::uint32_t> animated;
    StartComponents(*root_, animated);
    started_ = true;
    for (std::uint32_t id : animated) {
        if (SceneObject* object = FindById(id)) ArmAnimatorFinish(*object);
    }
}

// The negated comparison also turns away a NaN time. A `pendingFinish` of 0 means no wait, which
// works because the scheduler's ids start at 1.
void Screen::ArmAnimatorFinish(SceneObject& object) {
    if (!object.animator || !(object.animator->finishSeconds > 0)) return;
    if (object.animator->pendingFinish) services_.scheduler->Cancel(object.animator->pendingFinish);
    const std::uint32_t id = object.Id();
    // The call captures the id and looks the object up when due, so one removed meanwhile is
    // ignored. It also captures the screen, so it must be cancelled before the screen goes.
    object.animator->pendingFinish = services_.scheduler->CallOnce(object.animator->finishSeconds, [this, id] {
        SceneObject* finished = FindById(id);
        if (!finished || !finished->animator) return;
        // Cleared before the bindings run: a binding may arm the animator again, and clearing
        // afterwards would lose the new timer's id.
        finished->animator->pendingFinish = 0;
        // A copy, since an action may change the list being walked.
        const std::vector<Binding> bindings = finished->animator->finish;
        for (const Binding& binding : bindings) {
            if (!FindById(id)) return;
            Invoke(binding, *finished);
        }
    });
}

bool Screen::Click(SceneObject& button) {
    // A removed object is kept in memory but takes no input.
    if (button.GetScreen() != this) return false;
    if (!button.button || !button.ActiveInHierarchy() || !button.button->interactable) return false;
    if (button.CoveredBy()) return false;
    // Set before the bindings run, so their actions can already read which button was pressed.
    currentSelection_ = &button;
    const std::uint32_t id = button.Id();
    const std::vector<Binding> bindings = button.button->click;
    for (const Binding& binding : bindings) {
        SceneObject* source = FindById(id);
        if (!source) break;  // an earlier binding removed the button
        Invoke(binding, *source);
    }
    // True means the click was accepted, even if no binding did anything or the button was removed
    // midway.
    return true;
}

bool Screen::EndEdit(SceneObject& input, std::string_view text) {
    if (input.GetScreen() != this || !input.input || !input.ActiveInHierarchy() || input.CoveredBy()) return false;
    // The text is handed over before the bindings run, so their actions come after the change.
    input.SetInputText(text);
    const std::uint32_t id = input.Id();
    const std::vector<Binding> bindings = input.input->endEdit;
    for (const Binding& binding : bindings) {
        SceneObject* source = FindById(id);
        if (!source) break;
        Invoke(binding, *source);
    }
    return true;
}

bool Screen::Select(SceneObject& dropdown, int index) {
    if (dropdown.GetScreen() != this || !dropdown.dropdown || !dropdown.ActiveInHierarchy() || dropdown.CoveredBy()) {
        return false;
    }
    // With three options, indexes 0 to 2 pass; an empty list accepts none.
    if (index < 0 || index >= static_cast<int>(dropdown.dropdown->options.size())) return false;
    dropdown.SetSelected(index);
    return true;
}

// A binding's own receiver wins; otherwise the first component of the target type in tree order
// takes the call. An unmatched target, type or action ends quietly. The method is looked up by the
// receiver's own type name, not by `target`.
void Screen::Invoke(const Binding& binding, SceneObject& source) {
    Component* receiver = binding.receiver;
    if (!receiver) {
        const std::vector<Component*>& candidates = InTreeOrder(binding.target);
        if (candidates.empty()) return;
        receiver = candidates.front();
    }
    const ComponentType* type = registry_.Find(receiver->TypeName());
    if (!type) return;
    auto method = type->methods.find(binding.action);
    if (method == type->methods.end()) return;
    method->second.call(*receiver, binding.args, source);
}

void Screen::Destroy(SceneObject& object) {
    // Kept until the screen itself goes: a component may still hold a reference to it, and
    // writing to a removed object must stay harmless.
    if (auto removed = TakeOffScreen(object)) removed_.push_back(std::move(removed));
}

void Screen::DestroyAfter(SceneObject& object, double delaySeconds) {
    const std::uint32_t id = object.Id();
    services_.scheduler->CallOnce(delaySeconds, [this, id] {
        if (SceneObject* target = FindById(id)) Destroy(*target);
    });
}

// The action that discards it may be one of its own components': it lives to the turn's end.
void Screen::Discard(SceneObject& object) {
    if (auto removed = TakeOffScreen(object)) discarded_.push_back(std::move(removed));
}

void Screen::DiscardAfter(SceneObject& object, double delaySeconds) {
    const std::uint32_t id = object.Id();
    services_.scheduler->CallOnce(delaySeconds, [this, id] {
        if (SceneObject* target = FindById(id)) Discard(*target);
    });
}

void Screen::Register(SceneObject& object) {
    IndexById(object);
    auto named = byName_.find(object.Name());
    if (named == byName_.end()) named = byName_.emplace(object.Name(), std::vector<SceneObject*>{}).first;
    named->second.push_back(&object);
    buttonsStale_ = true;
    for (const auto& component : object.Components()) MarkStale(component->TypeName());
}

void Screen::IndexById(SceneObject& object) {
    const std::uint32_t id = object.Id();
    const bool inTheRun = id >= firstId_ && id - firstId_ < byId_.size();
    if (started_ && !inTheRun) {
        laterById_[id] = &object;
        return;
    }
    if (byId_.empty()) {
        firstId_ = id;
    } else if (id < firstId_) {
        byId_.insert(byId_.begin(), firstId_ - id, nullptr);
        firstId_ = id;
    }
    if (id - firstId_ >= byId_.size()) byId_.resize(id - firstId_ + 1, nullptr);
    byId_[id - firstId_] = &object;
}

void Screen::Unregister(SceneObject& object) {
    if (closing_) return;  // every index goes with the screen
    const std::uint32_t id = object.Id();
    if (id >= firstId_ && id - firstId_ < byId_.size()) {
        if (byId_[id - firstId_] == &object) byId_[id - firstId_] = nullptr;
    } else if (auto later = laterById_.find(id); later != laterById_.end() && later->second == &object) {
        laterById_.erase(later);
    }
    if (currentSelection_ == &object) currentSelection_ = nullptr;
    Unname(object, object.Name());
    buttonsStale_ = true;
    for (const auto& component : object.Components()) MarkStale(component->TypeName());
}

// The object already carries its new name, so the old one must be passed to find its entry. Tree
// order is unchanged, so no type goes stale.
void Screen::Renamed(SceneObject& object, std::string_view oldName) {
    Unname(object, oldName);
    auto named = byName_.find(object.Name());
    if (named == byName_.end()) named = byName_.emplace(object.Name(), std::vector<SceneObject*>{}).first;
    named->second.push_back(&object);
}

void Screen::ComponentAdded(const Component& component) { MarkStale(component.TypeName()); }

void Screen::Unname(SceneObject& object, std::string_view name) {
    auto named = byName_.find(name);
    if (named == byName_.end()) return;
    std::vector<SceneObject*>& objects = named->second;
    auto it = std::find(objects.begin(), objects.end(), &object);
    if (it == objects.end()) return;
    *it = objects.back();
    // The last entry has filled the gap, which avoids shifting the rest but gives up their order.
    objects.pop_back();
    if (objects.empty()) byName_.erase(named);
}

// The screen keeps its buttons with its indexes, so this costs the buttons, not the whole tree.
void ForEachButtonCalling(Screen& screen, const Component& receiver, std::string_view action,
                          const std::function<void(SceneObject&, const Binding&)>& visit) {
    const std::vector<SceneObject*> buttons = screen.Buttons();  // a visit may change the tree
    for (SceneObject* object : buttons) {
        if (!object->button) continue;
        for (const Binding& binding : object->button->click) {
            if (binding.receiver == &receiver && binding.action == action) visit(*object, binding);
        }
    }
}

}  // namespace lifelong
