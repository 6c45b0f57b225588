// Components and their content fields: each value checked against its declaration, texts fields
// defaulting to the text named like them in their folder (or the core's).
#include "content/ScreenBuilder.h"

namespace lifelong {

using namespace build;

// While a template is prepared, every component it brings is noted with the values set on
// it, so each copy gets the same components without reading the JSON again.
Component& ScreenBuilder::AddNewComponent(SceneObject& object, const ComponentType& type) {
    // The recipe is keyed by the component's address and starts with no fields. recipes_ is null
    // unless a template is being prepared, so a component added directly to the screen leaves no
    // note.
    Component& component = object.AddComponent(type.create());
    if (recipes_) recipes_->emplace(&component, ComponentRecipe{&type, {}});
    return component;
}

// Sets the value on the live component and, during template preparation, notes it in the
// component's recipe. The recipe keeps a pointer to decl, so the declaration must outlive it.
void ScreenBuilder::SetField(Component& component, const FieldDecl& decl, FieldValue value) {
    // The setter has to run first, because the same value is moved into the recipe at the end.
    decl.set(component, value);
    if (!recipes_) return;
    auto recipe = recipes_->find(&component);
    // A component that did not come through AddNewComponent has no recipe, so its value is set but
    // not noted.
    if (recipe != recipes_->end()) recipe->second.fields.emplace_back(&decl, std::move(value));
}

void ScreenBuilder::AddComponentFromJson(SceneObject& object, const Json& json, const std::string& file,
                          const std::string& entry, SceneObject* entryRoot) {
    // A component another layout file adds to the root is that file's, with its texts.
    if (json.is_object() && json.contains(kFileMark) && json[kFileMark].is_string()) {
        // The mark's text is copied here and passed through Keep, because the pending record holds
        // only a view of the file name. The folder scope lasts through the call below, where
        // SetPlainFields looks up default texts by folder_.
        const std::string marked = json[kFileMark].get<std::string>();
        const FolderScope folder(*this, FolderOf(marked));
        // The sixth argument picks the other overload. Without it this call would come back here
        // with the same marked JSON and never end.
        return AddComponentFromJson(object, json, Keep(marked), entry, entryRoot, /*marked=*/true);
    }
    AddComponentFromJson(object, json, file, entry, entryRoot, false);
}

// Creates the component, sets what can be set now and queues the rest. The unnamed flag only tells
// the two overloads apart and its value is not read.
void ScreenBuilder::AddComponentFromJson(SceneObject& object, const Json& json, const std::string& file,
                          const std::string& entry, SceneObject* entryRoot, bool) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        return Fail(file, entry, "components", "each component needs a \"type\"");
    }
    const std::string typeName = json["type"].get<std::string>();
    const ComponentType* type = screen_.Registry().Find(typeName);
    // Nothing has been added to the object yet, so an unknown type leaves it as it was.
    if (!type) return Fail(file, entry, "components", "unknown component type " + typeName);
    Component& component = AddNewComponent(object, *type);
    SetPlainFields(component, *type, json, file, entry);
    // Queued even if SetPlainFields stopped at a mistake. The record points into the JSON and
    // views the file name, so both must last until it is processed; entry goes through Keep
    // because callers may pass a path that is local to them.
    components_.push_back({&component, type, &json, entryRoot, file, Keep(entry), {}});
}

// Fields that need no other object are set at once, so a catalogue entry knows its name.
// A catalogue entry's "$in" is its place, read by the catalogue.
void ScreenBuilder::SetPlainFields(Component& component, const ComponentType& type, const Json& json, const std::string& file,
                    const std::string& entry, bool catalogueEntry) {
    // One flag for each declared field. A field counts as given even when its value turns out
    // wrong, so one mistake is not also reported as a missing field.
    std::vector<bool> given(type.fields.size());
    for (const auto& [key, value] : json.items()) {
        if (key == "type" || key == kFileMark || (catalogueEntry && key == "$in")) continue;
        const FieldDecl* decl = type.FindField(key);
        // An unknown key ends the whole pass: later keys are not set and no defaults are filled
        // in.
        if (!decl) return Fail(file, entry, key, "unknown field of " + type.name);
        // The declaration lies inside type.fields, so pointer subtraction gives its index: the
        // third field yields 2.
        given[static_cast<std::size_t>(decl - type.fields.data())] = true;
        // These name other objects, which may not be built yet. They are marked as given, and
        // their JSON stays reachable through the pending record.
        if (decl->kind == FieldKind::Object || decl->kind == FieldKind::ObjectList) continue;
        auto parsed = ParseField(*decl, value, file, entry);
        // ParseField has already reported the mistake, so the loop goes on to the next key.
        if (!parsed) continue;
        // An empty name, translation or picture is as good as none.
        const std::string* text = std::get_if<std::string>(&*parsed);
        // Only a plain string value can match here; for other kinds get_if gives null and the
        // check is passed over. The pointer looks into parsed, so it must be used before the move
        // below.
        if (decl->required && text && text->empty()) return Fail(file, entry, key, "empty (" + type.name + " needs it)");
        SetField(component, *decl, std::move(*parsed));
    }
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        const FieldDecl& decl = type.fields[i];
        if (given[i] || decl.kind == FieldKind::Object || decl.kind == FieldKind::ObjectList) continue;
        std::string messageFile;
        // Find also fills in the file the text came from, so a mistake in a default text names
        // that file and not the layout.
        const Json* message = decl.kind == FieldKind::Texts ? texts_.Find(folder_, decl.name, &messageFile) : nullptr;
        if (message) {
            DynamicText texts;
            // A text that exists but is malformed is reported by the reader, and the field is not
            // called missing as well.
            if (ReadSixTextsValue(*message, texts, messageFile, decl.name, "")) {
                SetField(component, decl, FieldValue(texts));
            }
        } else if (decl.required) {
            Fail(file, entry, decl.name, "missing (" + type.name + " needs it)");
        }
    }
}

// Turns one JSON value into the variant its declaration asks for. A wrong value is reported once
// through Fail and gives nullopt, so the caller need not report it again.
std::optional<FieldValue> ScreenBuilder::ParseField(const FieldDecl& decl, const Json& value, const std::string& file,
                                     const std::string& entry) {
    auto wrong = [&](const std::string& expected) -> std::optional<FieldValue> {
        Fail(file, entry, decl.name, "expected " + expected + ", got " + TypeOfJson(value));
        return std::nullopt;
    };
    switch (decl.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) return wrong("a boolean");
            return FieldValue(value.get<bool>());
        case FieldKind::Int: {
            if (!value.is_number_integer()) return wrong("an integer");
            const std::int64_t number = value.get<std::int64_t>();
            // An unsigned value above INT64_MAX does not fit the signed type: 9223372036854775808
            // would turn negative and could pass the range check below, so it is refused first.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) return wrong("a smaller integer");
            // Both bounds are included: with min 1 and max 5, the numbers 1 and 5 pass while 0 and
            // 6 are refused.
            if (number < decl.min || number > decl.max) {
                Fail(file, entry, decl.name,
                     "expected an integer from " + std::to_string(decl.min) + " to " + std::to_string(decl.max) +
                         ", got " + std::to_string(number));
                return std::nullopt;
            }
            return FieldValue(number);
        }
        case FieldKind::Float:
            // Integers count as numbers too, so 3 is read as 3.0.
            if (!value.is_number()) return wrong("a number");
            return FieldValue(value.get<double>());
        case FieldKind::String:
            if (!value.is_string()) return wrong("a string");
            return FieldValue(value.get<std::string>());
        case FieldKind::Colour: {
            if (!value.is_string()) return wrong("a colour #RRGGBB or #RRGGBBAA");
            auto color = Color::Parse(value.get<std::string>());
            if (!color) return wrong("a colour #RRGGBB or #RRGGBBAA");
            return FieldValue(*color);
        }
        case FieldKind::ColourList: {
            // Unlike the string and integer lists below, a colour list may not be empty.
            if (!value.is_array() || value.empty()) return wrong("a list of one or more colours #RRGGBB or #RRGGBBAA");
            std::vector<Color> list;
            for (const Json& item : value) {
                // An item that is not a string becomes nullopt just like an unreadable colour, so
                // both give the same message. One bad item rejects the whole list.
                auto color = item.is_string() ? Color::Parse(item.get<std::string>()) : std::nullopt;
                if (!color) return wrong("a list of one or more colours #RRGGBB or #RRGGBBAA");
                list.push_back(*color);
            }
            return FieldValue(std::move(list));
        }
        case FieldKind::StringList: {
            if (!value.is_array()) return wrong("a list of strings");
            std::vector<std::string> list;
            for (const Json& item : value) {
                if (!item.is_string()) return wrong("a list of strings");
                list.push_back(item.get<std::string>());
            }
            return FieldValue(std::move(list));
        }
        case FieldKind::IntList: {
            if (!value.is_array()) return wrong("a list of integers");
            std::vector<std::int64_t> list;
            for (const Json& item : value) {
                if (!item.is_number_integer()) return wrong("a list of integers");
                const std::int64_t number = item.get<std::int64_t>();
                // The bounds apply to the items and not to the length, so an empty list passes.
                if (number < decl.min || number > decl.max) {
                    Fail(file, entry, decl.name,
                         "expected integers from " + std::to_string(decl.min) + " to " + std::to_string(decl.max) +
                             ", got " + std::to_string(number));
                    return std::nullopt;
                }
                list.push_back(number);
            }
            return FieldValue(std::move(list));
        }
        case FieldKind::Texts: {
            DynamicText texts;
            // A string is the key of a text looked up in the current folder; anything else must
            // itself be the object holding the six languages.
            if (value.is_string()) {
                if (!ReadSixTexts(value.get<std::string>(), texts, entry)) return std::nullopt;
            } else if (!ReadSixTextsValue(value, texts, file, entry, decl.name)) {
                return std::nullopt;
            }
            return FieldValue(texts);
        }
        // SetPlainFields skips these kinds before calling, and here they give nullopt without a
        // reported mistake.
        case FieldKind::Object:
        case FieldKind::ObjectList:
            break;
    }
    return std::nullopt;
}

}  // namespace lifelong
