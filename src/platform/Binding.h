// A button's click binding: an action of a component with literal arguments or references to
// screen objects. Content names the action alone ("call": "Eat") and the table of subsystems
// says which controller answers it, or names the target ("on": "ScreenControls"). Bindings are content.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lifelong {

class Component;
class SceneObject;

struct ObjectRef {
    SceneObject* object = nullptr;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

using BindingArg = std::variant<bool, std::int64_t, double, std::string, ObjectRef>;

struct Binding {
    std::string target;  // component type that receives the call; empty until resolved from the action's claim
    std::string action;
    std::vector<BindingArg> args;
    Component* receiver = nullptr;  // resolved when the screen is built
};

// How `dump` writes an argument: true, 50, 2.5, "text", or the referenced object's name.
std::string FormatBindingArg(const BindingArg& arg);

// Whether one of `bindings` calls `action`, with a first argument written as `firstArg` when one
// is given: how testers and tools find a button ("the one that eats the apple").
bool BindingsCall(const std::vector<Binding>& bindings, std::string_view action, const std::string* firstArg);

}  // namespace lifelong
