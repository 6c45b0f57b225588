// A screen object: a name, an active flag, children in order, optional widgets and the
// game components attached to it. Every change a renderer must see is noted on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WidgetSlot.h"
#include "platform/Widgets.h"

namespace lifelong {

class Component;
class Screen;

enum class ChangeKind : std::uint8_t {
    Created, Removed, Active, Text, Picture, Color, Interactable, Slider, Options, Input, Animator, Covers, Rotation, Chart,
};

class SceneObject {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::uint32_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Style() const { return style_; }
    void SetStyle(std::string style) { style_ = std::move(style); }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // A covering object (an overlay such as a level lock) keeps its siblings, and everything
    // under them, from taking input while it is shown.
    bool CoversSiblings() const { return coversSiblings_; }
    void SetCoversSiblings(bool covers);
    // The shown covering object over this one (a sibling of it or of one of its ancestors), if any.
    const SceneObject* CoveredBy() const;

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const;
    SceneObject* Child(std::string_view name) const;
    SceneObject* FindDescendant(std::string_view name);  // depth first, tree order
    int IndexInParent() const;

    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Takes the child out of the tree and off the screen; adding it back puts it on again.
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    // Widgets.
    WidgetSlot<LabelWidget> label;
    WidgetSlot<ImageWidget> image;
    WidgetSlot<ButtonWidget> button;
    WidgetSlot<SliderWidget> slider;
    WidgetSlot<DropdownWidget> dropdown;
    WidgetSlot<InputWidget> input;
    WidgetSlot<AnimatorWidget> animator;
    WidgetSlot<ChartWidget> chart;

    // Widget setters note the change for the renderer; they do nothing on a missing widget.
    void SetText(std::string_view text);
    std::string Text() const;
    void SetPicture(std::string_view picture);
    void SetColor(Color color);
    void SetRotation(float degrees);
    void SetChartPoints(const std::vector<float>& points);
    void SetChartMarks(const std::vector<float>& marks);
    void SetInteractable(bool interactable);
    void SetSliderValue(float value);
    void SetSliderMax(float max);
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void SetSelected(int index);
    void SetInputText(std::string_view text);
    void PlayAnimation(std::string_view state);
    void FireTrigger(std::string_view trigger);

    // Components.
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Components are told apart by their type name, so the web build needs no RTTI.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindComponent(T::kTypeName));
    }
    Component* FindComponent(std::string_view typeName) const;

    // A deep copy of the widgets and children (the template copy of the toolkit);
    // components are copied where they know how.
    std::unique_ptr<SceneObject> Clone() const;

    Screen* GetScreen() const { return screen_; }
    void AttachToScreen(Screen* screen);  // also attaches the subtree; null takes it off

private:
    void Note(ChangeKind kind);

    std::uint32_t id_;
    std::string name_;
    std::string style_;
    bool active_ = true;
    bool coversSiblings_ = false;
    SceneObject* parent_ = nullptr;
    Screen* screen_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lifelong
