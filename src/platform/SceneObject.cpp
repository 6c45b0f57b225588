// Screen objects: the tree, the widget setters that note changes, and template copies.
#include "platform/SceneObject.h"

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/TextLength.h"

#include <utility>

namespace lifelong {

namespace {

// One counter serves all objects whatever their screen, so a clone gets an id of its own. It has
// no lock: objects must be made on one thread.
std::uint32_t NextObjectId() {
    static std::uint32_t next = 1;
    return next++;
}

}  // namespace

SceneObject::SceneObject(std::string name) : id_(NextObjectId()), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Unregistering comes first, while the name, children and components are still intact.
    if (screen_) screen_->Unregister(*this);
    // Children go first so components never outlive the objects below them.
    children_.clear();
    // By now the subtree below is destroyed, and its destructors ran with these components still
    // in place.
    components_.clear();
}

// The screen hears of the change afterwards, so it is handed the old name, which the object no
// longer holds.
void SceneObject::SetName(std::string name) {
    if (name_ == name) return;
    std::string oldName = std::exchange(name_, std::move(name));
    if (screen_) screen_->Renamed(*this, oldName);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

// Only this object's own flag changes. Descendants keep theirs and get no note, so switching a
// parent off and on brings back the same picture.
void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Note(ChangeKind::Active);
}

void SceneObject::SetCoversSiblings(bool covers) {
    if (coversSiblings_ == covers) return;
    coversSiblings_ = covers;
    Note(ChangeKind::Covers);
}

// Climbs towards the root and at each level looks for an active covering object beside the current
// one, so a popup next to a window also covers a button deep inside that window. The nearest level
// wins, and an object's own flag never covers itself or its descendants.
const SceneObject* SceneObject::CoveredBy() const {
    for (const SceneObject* o = this; o->parent_; o = o->parent_) {
        for (const auto& sibling : o->parent_->children_) {
            // Order among siblings plays no part: a covering one placed earlier counts too.
            if (sibling.get() != o && sibling->coversSiblings_ && sibling->active_) return sibling.get();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::Child(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

// Depth first, excluding this object: a match deep inside the first child is found before the
// second child itself.
SceneObject* SceneObject::FindDescendant(std::string_view name) {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (SceneObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

// A root gives 0 as well, so 0 alone does not prove there is a parent.
int SceneObject::IndexInParent() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// Takes ownership and appends at the end; the child must not be null.
SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    if (screen_) {
        // The whole subtree is registered before the note goes out, and only its top is noted as
        // Created.
        added.AttachToScreen(screen_);
        screen_->Changes().Note(added.id_, ChangeKind::Created);
    }
    return added;
}

// Looks among direct children only and returns null for any other object. The caller owns the
// result; dropping it destroys the subtree.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child) continue;
        std::unique_ptr<SceneObject> detached = std::move(*it);
        children_.erase(it);
        detached->parent_ = nullptr;
        // Noted through this object's screen, before the child loses its own.
        if (screen_) screen_->Changes().Note(detached->id_, ChangeKind::Removed);
        detached->AttachToScreen(nullptr);
        return detached;
    }
    return nullptr;
}

void SceneObject::AttachToScreen(Screen* screen) {
    // Stopping here relies on a subtree always sharing the screen of its top, which AddChild and
    // DetachChild keep true.
    if (screen_ == screen) return;
    if (screen_) screen_->Unregister(*this);
    screen_ = screen;
    if (screen_) screen_->Register(*this);
    for (const auto& child : children_) child->AttachToScreen(screen);
}

// Off a screen, changes are made silently, so a template can be filled in without notes.
void SceneObject::Note(ChangeKind kind) {
    if (screen_) screen_->Changes().Note(id_, kind);
}

// Like most widget setters below, does nothing when the object lacks the widget or the value is
// unchanged, so repeated calls cost no note.
void SceneObject::SetText(std::string_view text) {
    if (!label || label->text == text) return;
    label->text = std::string(text);
    Note(ChangeKind::Text);
}

std::string SceneObject::Text() const { return label ? label->text : std::string(); }

void SceneObject::SetPicture(std::string_view picture) {
    if (!image || image->picture == picture) return;
    image->picture = std::string(picture);
    Note(ChangeKind::Picture);
}

void SceneObject::SetColor(Color color) {
    if (!image || image->color == color) return;
    image->color = color;
    Note(ChangeKind::Color);
}

void SceneObject::SetRotation(float degrees) {
    if (!image || image->rotation == degrees) return;
    image->rotation = degrees;
    Note(ChangeKind::Rotation);
}

void SceneObject::SetChartPoints(const std::vector<float>& points) {
    if (!chart || chart->points == points) return;
    chart->points = points;
    Note(ChangeKind::Chart);
}

void SceneObject::SetChartMarks(const std::vector<float>& marks) {
    if (!chart || chart->marks == marks) return;
    chart->marks = marks;
    Note(ChangeKind::Chart);
}

void SceneObject::SetInteractable(bool interactable) {
    if (!button || button->interactable == interactable) return;
    button->interactable = interactable;
    Note(ChangeKind::Interactable);
}

// The value is stored as given, not clamped to max; SetSliderMax likewise leaves the value alone.
void SceneObject::SetSliderValue(float value) {
    if (!slider || slider->value == value) return;
    slider->value = value;
    Note(ChangeKind::Slider);
}

void SceneObject::SetSliderMax(float max) {
    if (!slider || slider->max == max) return;
    slider->max = max;
    Note(ChangeKind::Slider);
}

void SceneObject::SetOptions(std::vector<std::string> options) {
    if (!dropdown || dropdown->options == options) return;
    dropdown->options = std::move(options);
    // The selection is an index, so it stays if it still fits, even when another text now sits
    // there. With 3 selected and three new options it falls back to 0, as it does for an empty
    // list.
    if (dropdown->selected >= static_cast<int>(dropdown->options.size())) dropdown->selected = 0;
    Note(ChangeKind::Options);
}

// Appending leaves every existing index, and so the selection, valid.
void SceneObject::AddOptions(const std::vector<std::string>& options) {
    if (!dropdown || options.empty()) return;
    dropdown->options.insert(dropdown->options.end(), options.begin(), options.end());
    Note(ChangeKind::Options);
}

void SceneObject::SetSelected(int index) {
    // An index out of range is ignored rather than clamped; with no options that is every index.
    if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options.size())) return;
    if (dropdown->selected == index) return;
    dropdown->selected = index;
    Note(ChangeKind::Options);
}

void SceneObject::SetInputText(std::string_view text) {
    if (!input) return;
    // The limit is applied before the comparison, so text cut down to what is already there makes
    // no change.
    text = FirstCharacters(text, input->characterLimit);
    if (input->text == text) return;
    input->text = std::string(text);
    Note(ChangeKind::Input);
}

// There is no check for an equal state: playing the same one again is noted and arms the finish
// again.
void SceneObject::PlayAnimation(std::string_view state) {
    if (!animator) return;
    animator->state = std::string(state);
    Note(ChangeKind::Animator);
    if (screen_) screen_->ArmAnimatorFinish(*this);
}

void SceneObject::FireTrigger(std::string_view trigger) {
    if (!animator) return;
    animator->lastTrigger = std::string(trigger);
    Note(ChangeKind::Animator);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // The owner is set before the screen is told, so the component can already reach its object
    // then.
    component->object_ = this;
    components_.push_back(std::move(component));
    if (screen_) screen_->ComponentAdded(*components_.back());
    return *components_.back();
}

// Looks at this object's own components, not its children's, and returns the first match in the
// order added.
Component* SceneObject::FindComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->TypeName() == typeName) return component.get();
    }
    return nullptr;
}

// The copy has a new id, no parent and no screen, so building it sends no notes; it joins a screen
// when AddChild places it.
std::unique_ptr<SceneObject> SceneObject::Clone() const {
    auto copy = std::make_unique<SceneObject>(name_);
    copy->style_ = style_;
    copy->active_ = active_;
    copy->coversSiblings_ = coversSiblings_;
    copy->label = label;
    copy->image = image;
    copy->button = button;
    copy->slider = slider;
    copy->dropdown = dropdown;
    copy->input = input;
    copy->animator = animator;
    copy->chart = chart;
    if (copy->animator) copy->animator->pendingFinish = 0;  // the original's wait stays the original's
    for (const auto& component : components_) {
        // A component whose Clone gives null is left out of the copy.
        if (auto cloned = component->Clone()) copy->AddComponent(std::move(cloned));
    }
    for (const auto& child : children_) {
        auto childCopy = child->Clone();
        // Linked by hand, since with no screen there is nothing to register or note; the order of
        // children is kept.
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

}  // namespace lifelong
