// What a component finds once, when the screen is built: the views of its own object (a
// row's labels, images and buttons) and the controllers it works with. The content loader
// checks both, so a row never meets a missing view or controller at its first click.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lifelong {

class Component;
class SceneObject;

// The widget a part must carry.
enum class PartWidget { Any, Label, Image, Button, Slider, Input, Chart };

struct PartDecl {
    // The one object of that name in the component's own subtree, or, where the game counts
    // children, the object at these child indices from the component's object.
    std::string name;
    std::vector<std::size_t> childPath;
    PartWidget widget = PartWidget::Any;
    // Button and input parts: the action their click (or end of editing) must call with the
    // component's own object, as a catalogue row hands itself to the controller ("Eat" this food).
    std::string action;
    std::function<void(Component&, SceneObject*)> set;
};

struct ControllerDecl {
    std::string type;  // the single component of this type on the screen
    bool required = true;
    std::function<void(Component&, Component*)> set;
};

template <class C>
PartDecl PartField(std::string name, SceneObject* C::*member, PartWidget widget = PartWidget::Any) {
    PartDecl decl{std::move(name), {}, widget, {}, {}};
    decl.set = [member](Component& c, SceneObject* part) { static_cast<C&>(c).*member = part; };
    return decl;
}

template <class C>
PartDecl ButtonPart(std::string name, SceneObject* C::*member, std::string action) {
    PartDecl decl = PartField(std::move(name), member, PartWidget::Button);
    decl.action = std::move(action);
    return decl;
}

// An input part whose end of editing must call `action` with the component's own object.
template <class C>
PartDecl InputPart(std::string name, SceneObject* C::*member, std::string action) {
    PartDecl decl = PartField(std::move(name), member, PartWidget::Input);
    decl.action = std::move(action);
    return decl;
}

template <class C>
PartDecl ChildPart(std::vector<std::size_t> childPath, SceneObject* C::*member, PartWidget widget) {
    PartDecl decl{{}, std::move(childPath), widget, {}, {}};
    decl.set = [member](Component& c, SceneObject* part) { static_cast<C&>(c).*member = part; };
    return decl;
}

template <class C, class T>
ControllerDecl ControllerField(T* C::*member, bool required = true) {
    ControllerDecl decl{std::string(T::kTypeName), required, {}};
    decl.set = [member](Component& c, Component* found) { static_cast<C&>(c).*member = static_cast<T*>(found); };
    return decl;
}

}  // namespace lifelong
