// The screen: object registry, component queries in tree order, and the click road
// button -> bindings -> component action.
#include "platform/Screen.h"

namespace lifelong {

namespace {

void CollectComponents(SceneObject& object, std::string_view typeName, std::vector<Component*>& found) {
    for (const auto& component : object.Components()) {
        if (component->TypeName() == typeName) found.push_back(component.get());
    }
    for (const auto& child : object.Children()) CollectComponents(*child, typeName, found);
}

void StartComponents(SceneObject& object, std::vector<std::uint32_t>& animated) {
    for (const auto& component : object.Components()) component->FirstLoad();
    if (object.animator && object.animator->finishSeconds > 0) animated.push_back(object.Id());
    // Copy the child list: a first load may add children (a template copy), never remove.
    std::vector<SceneObject*> children;
    for (const auto& child : object.Children()) children.push_back(child.get());
    for (SceneObject* child : children) StartComponents(*child, animated);
}

}  // namespace

Screen::Screen(Services& services, const ComponentRegistry& registry) : services_(services), registry_(registry) {}

Screen::~Screen() {
    // Objects unregister as they go; drop the tree before the registry map.
    root_.reset();
    removed_.clear();
}

void Screen::SetRoot(std::unique_ptr<SceneObject> root) {
    root_ = std::move(root);
    root_->AttachToScreen(this);
    changes_.Note(root_->Id(), ChangeKind::Created);
}

SceneObject* Screen::Find(std::string_view name) {
    if (!root_) return nullptr;
    if (root_->Name() == name) return root_.get();
    return root_->FindDescendant(name);
}

SceneObject* Screen::FindById(std::uint32_t id) {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

std::vector<Component*> Screen::ComponentsOfType(std::string_view typeName) {
    std::vector<Component*> found;
    if (root_) CollectComponents(*root_, typeName, found);
    return found;
}

void Screen::Start() {
    if (!root_) return;
    std::vector<std::uint32_t> animated;
    StartComponents(*root_, animated);
    for (std::uint32_t id : animated) {
        if (SceneObject* object = FindById(id)) ArmAnimatorFinish(*object);
    }
}

void Screen::ArmAnimatorFinish(SceneObject& object) {
    if (!object.animator || !(object.animator->finishSeconds > 0)) return;
    if (object.animator->pendingFinish) services_.scheduler->Cancel(object.animator->pendingFinish);
    const std::uint32_t id = object.Id();
    object.animator->pendingFinish = services_.scheduler->CallOnce(object.animator->finishSeconds, [this, id] {
        SceneObject* finished = FindById(id);
        if (!finished || !finished->animator) return;
        finished->animator->pendingFinish = 0;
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
    currentSelection_ = &button;
    const std::uint32_t id = button.Id();
    const std::vector<Binding> bindings = button.button->click;
    for (const Binding& binding : bindings) {
        SceneObject* source = FindById(id);
        if (!source) break;  // an earlier binding removed the button
        Invoke(binding, *source);
    }
    return true;
}

bool Screen::EndEdit(SceneObject& input, std::string_view text) {
    if (input.GetScreen() != this || !input.input || !input.ActiveInHierarchy() || input.CoveredBy()) return false;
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
    if (index < 0 || index >= static_cast<int>(dropdown.dropdown->options.size())) return false;
    dropdown.SetSelected(index);
    return true;
}

void Screen::Invoke(const Binding& binding, SceneObject& source) {
    Component* receiver = binding.receiver;
    if (!receiver) {
        auto candidates = ComponentsOfType(binding.target);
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
    SceneObject* parent = object.Parent();
    if (!parent) return;  // the root stays
    std::unique_ptr<SceneObject> removed = parent->DetachChild(object);
    if (!removed) return;
    // Off the screen at once, but kept until the screen itself goes: a component may still
    // hold a reference to it, and writing to a removed object must stay harmless.
    removed->AttachToScreen(nullptr);
    removed_.push_back(std::move(removed));
}

void Screen::DestroyAfter(SceneObject& object, double delaySeconds) {
    const std::uint32_t id = object.Id();
    services_.scheduler->CallOnce(delaySeconds, [this, id] {
        if (SceneObject* target = FindById(id)) Destroy(*target);
    });
}

void Screen::Register(SceneObject& object) { objects_[object.Id()] = &object; }

void Screen::Unregister(SceneObject& object) {
    objects_.erase(object.Id());
    if (currentSelection_ == &object) currentSelection_ = nullptr;
}

}  // namespace lifelong
