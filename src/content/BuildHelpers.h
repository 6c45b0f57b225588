// What the stages of the screen's build share: the records of what waits for the whole tree
// (components, bindings, a template's copies) and the small rules every stage applies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/ContentDocuments.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"

namespace lifelong::build {

inline const char* NameListOf(NamedIn rule) {
    switch (rule) {
        case NamedIn::Clip: return "clips";
        case NamedIn::Loop: return "loops";
        case NamedIn::Achievement: return "achievements";
        case NamedIn::Leaderboard: return "leaderboards";
        case NamedIn::WebAddress:
        case NamedIn::Anything: break;
    }
    return "";
}

inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
inline bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

inline bool IsWebAddress(std::string_view text) { return StartsWith(text, "http://") || StartsWith(text, "https://"); }

inline std::string RangeText(std::int64_t min, std::int64_t max) {
    if (max == INT64_MAX) return "of at least " + std::to_string(min);
    if (min == INT64_MIN) return "of at most " + std::to_string(max);
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

inline std::string TypeOfJson(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "a list";
    return "an object";
}

struct PendingComponent {
    Component* component;
    const ComponentType* type;
    const Json* fields;
    SceneObject* entryRoot;
    // Views of strings the builder keeps for the whole build (a file name, an entry's name).
    std::string_view file, entry;
    std::string_view templateName;  // a catalogue entry's template, named where a part is missing
};

inline const char* WidgetName(PartWidget widget) {
    switch (widget) {
        case PartWidget::Label: return "label";
        case PartWidget::Image: return "image";
        case PartWidget::Button: return "button";
        case PartWidget::Slider: return "slider";
        case PartWidget::Input: return "input";
        case PartWidget::Chart: return "chart";
        case PartWidget::Any: break;
    }
    return "object";
}

inline bool CarriesWidget(const SceneObject& object, PartWidget widget) {
    switch (widget) {
        case PartWidget::Label: return object.label.has_value();
        case PartWidget::Image: return object.image.has_value();
        case PartWidget::Button: return object.button.has_value();
        case PartWidget::Slider: return object.slider.has_value();
        case PartWidget::Input: return object.input.has_value();
        case PartWidget::Chart: return object.chart.has_value();
        case PartWidget::Any: break;
    }
    return true;
}

// The objects below `object` of each named part, in one walk of the entry.
inline void CollectParts(SceneObject& object, const std::vector<PartDecl>& parts, std::vector<std::vector<SceneObject*>>& found) {
    for (const auto& child : object.Children()) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i].name.empty() && child->Name() == parts[i].name) found[i].push_back(child.get());
        }
        CollectParts(*child, parts, found);
    }
}

inline std::string PartLabel(const PartDecl& part) {
    if (!part.name.empty()) return part.name;
    std::string label;
    for (std::size_t index : part.childPath) label += (label.empty() ? "#" : "/#") + std::to_string(index);
    return label;
}

struct PendingBinding {
    Binding* binding;
    const Json* json;
    SceneObject* entryRoot;
    std::string_view file, entry;  // as in PendingComponent
    std::string field;
};

// The values a component of a template was given, so that each copy is given the same.
struct ComponentRecipe {
    const ComponentType* type;
    std::vector<std::pair<const FieldDecl*, FieldValue>> fields;
};

// A catalogue's template, built once from the layout and copied for every entry: its objects
// (never on the screen), their components, and what each copy must resolve once all is built.
struct PreparedTemplate {
    std::unique_ptr<SceneObject> root;
    std::unordered_map<const Component*, ComponentRecipe> recipes;
    std::vector<PendingBinding> bindings;  // in the order they were read
    std::vector<PendingComponent> components;
    std::unordered_map<const Binding*, std::size_t> bindingIndex;
    std::unordered_map<const Component*, std::size_t> componentIndex;
};

// Where one copy holds the template's pending bindings and components, in the same order.
struct TemplateCopy {
    std::vector<Binding*> bindings;
    std::vector<Component*> components;
};

}  // namespace lifelong::build
