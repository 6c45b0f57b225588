// Objects and their widgets as the layout writes them: labels (and their texts in six languages),
// images, buttons, sliders, drop-downs, inputs, animators, charts, and the bindings they hold.
#include "content/ScreenBuilder.h"

namespace lifelong {

using namespace build;

// Turns a layout node and everything below it into scene objects. Each node passes the depth and
// shape checks and gets its folder and file name here, then is either built from a named template
// or filled key by key, with widgets, components and children each read by their own function.
// Children come back through this function, so the whole tree is one recursion. Components and
// bindings are also queued with pointers into the new objects and the JSON, so both must stay in
// place until those are resolved. Mistakes are reported and building goes on: an unreadable node
// becomes an object with an empty name, never null.
std::unique_ptr<SceneObject> ScreenBuilder::BuildNode(const Json& node, const std::string& file, const std::string& parentPath,
                                       SceneObject* entryRoot, int depth) {
    // Each level of children and each template step adds one, so depth 64 still builds and 65
    // stops. Without the limit, a template that names itself would recurse until the stack ran
    // out.
    if (depth > 64) {
        Fail(file, parentPath, "children", "objects nested too deep (a template that contains itself?)");
        return std::make_unique<SceneObject>("");
    }
    if (!node.is_object()) {
        Fail(file, parentPath, "", "expected an object, got " + TypeOfJson(node));
        return std::make_unique<SceneObject>("");
    }
    // A node another layout file laid out names that file in its mistakes and reads its
    // folder's texts; a catalogue's template keeps the catalogue in its mistakes, which are the entry's.
    const bool marked = node.contains(kFileMark) && node[kFileMark].is_string();
    // An unmarked node passes the current folder on again, so it inherits the folder of the marked
    // node above it. The scope must last until the subtree is built, since texts are looked up by
    // folder_ on the way.
    const FolderScope folder(*this, marked ? FolderOf(node[kFileMark].get<std::string>()) : folder_);
    // A non-null recipes_ means a template is being prepared, and then the caller's file name
    // stays. The marked name goes through Keep because queued components and bindings hold only
    // views of it.
    const std::string& where = marked && !recipes_ ? Keep(node[kFileMark].get<std::string>()) : file;
    return BuildMarkedNode(node, where, parentPath, entryRoot, depth);
}

// Builds marked and unmarked nodes alike, once their folder and file are settled. A template node
// goes its own way before any name is read, because its keys only adjust the finished copy.
std::unique_ptr<SceneObject> ScreenBuilder::BuildMarkedNode(const Json& node, const std::string& file, const std::string& parentPath,
                                             SceneObject* entryRoot, int depth) {
    if (node.contains("template")) return BuildFromTemplate(node, file, parentPath, entryRoot, depth);
    std::string name;
    if (node.contains("name")) {
        if (node["name"].is_string()) name = node["name"].get<std::string>();
        else Fail(file, parentPath, "name", "expected a string");
    }
    // The path names the object in mistakes: parent "Menu" and name "Play" give "Menu/Play", and a
    // nameless child gives "Menu/". At the top it is just the name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* root = entryRoot ? entryRoot : nullptr;
    // Children after the object's own fields, so components are met in tree order.
    for (const auto& [key, value] : node.items()) {
        if (key != "children" && key != kFileMark) ReadNodeField(*object, key, value, file, path, root, depth);
    }
    if (node.contains("children")) ReadNodeField(*object, "children", node["children"], file, path, root, depth);
    return object;
}

// Builds the template's node afresh for each use, then lays the few keys a copy may change over
// the result.
std::unique_ptr<SceneObject> ScreenBuilder::BuildFromTemplate(const Json& node, const std::string& file,
                                               const std::string& parentPath, SceneObject* entryRoot, int depth) {
    const Json& templateName = node["template"];
    // A value that is not a string ends in the same mistake as an unknown name; dump writes either
    // kind as JSON.
    const Json* found = templateName.is_string() ? Template(templateName.get<std::string>()) : nullptr;
    if (!found) {
        Fail(file, parentPath, "template", "no template named " + templateName.dump());
        return std::make_unique<SceneObject>("");
    }
    // Going through BuildNode lets the template's own file mark take effect and lets one template
    // be built on another. The new name is set only afterwards, so paths recorded inside the copy
    // carry the template's name.
    auto object = BuildNode(*found, file, parentPath, entryRoot, depth + 1);
    for (const auto& [key, value] : node.items()) {
        if (key == "template" || key == kFileMark) continue;
        if (key == "name" && value.is_string()) object->SetName(value.get<std::string>());
        else if (key == "active" && value.is_boolean()) object->SetActive(value.get<bool>());
        else if (key == "style" && value.is_string()) object->SetStyle(value.get<std::string>());
        else Fail(file, parentPath, key, "a template copy takes only name, active and style");
    }
    return object;
}

// Sends one key of a node to its reader. A mistake ends only this key, so the node's other keys
// are still read and their mistakes reported too.
void ScreenBuilder::ReadNodeField(SceneObject& object, const std::string& key, const Json& value, const std::string& file,
                   const std::string& path, SceneObject* entryRoot, int depth) {
    // BuildMarkedNode has read the name already, since it needed the path before any other field.
    if (key == "name") return;
    if (key == "active") {
        if (value.is_boolean()) object.SetActive(value.get<bool>());
        else Fail(file, path, key, "expected a boolean");
    } else if (key == "style") {
        if (value.is_string()) object.SetStyle(value.get<std::string>());
        else Fail(file, path, key, "expected a string");
    } else if (key == "label") {
        ReadLabel(object, value, file, path);
    } else if (key == "image") {
        ReadImage(object, value, file, path);
    } else if (key == "button") {
        ReadButton(object, value, file, path, entryRoot);
    } else if (key == "slider") {
        ReadSlider(object, value, file, path);
    } else if (key == "dropdown") {
        ReadDropdown(object, value, file, path);
    } else if (key == "input") {
        ReadInput(object, value, file, path, entryRoot);
    } else if (key == "animator") {
        ReadAnimator(object, value, file, path, entryRoot);
    } else if (key == "chart") {
        // No keys are allowed, so only an empty object makes a chart.
        if (!CheckKeys(value, {}, file, path, "chart")) return;
        object.chart = ChartWidget{};
    } else if (key == "components") {
        if (!value.is_array()) return Fail(file, path, key, "expected a list");
        for (const Json& component : value) AddComponentFromJson(object, component, file, path, entryRoot);
    } else if (key == "children") {
        if (!value.is_array()) return Fail(file, path, key, "expected a list");
        // The child is complete before it is attached, and this object's path becomes its parent
        // path. The same entryRoot is handed down to every level.
        for (const Json& child : value) object.AddChild(BuildNode(child, file, path, entryRoot, depth + 1));
    } else {
        Fail(file, path, key, "unknown field");
    }
}

// Checks that the value is an object with permitted keys only, and stops at the first unknown one.
// Callers give up on the widget or binding when this is false. With field "label" and key "size"
// the mistake names "label.size".
bool ScreenBuilder::CheckKeys(const Json& value, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& path, const std::string& field) {
    if (!value.is_object()) {
        Fail(file, path, field, "expected an object, got " + TypeOfJson(value));
        return false;
    }
    for (const auto& [key, unused] : value.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) {
            Fail(file, path, field.empty() ? key : field + "." + key, "unknown field");
            return false;
        }
    }
    return true;
}

// Reads an optional key. False means absent or of the wrong type, but only the wrong type is
// reported; in both cases out is untouched, so the caller's default stands.
template <class T>
bool ScreenBuilder::ReadValue(const Json& value, const char* key, T& out, const std::string& file, const std::string& path,
               const std::string& field) {
    if (!value.contains(key)) return false;
    const Json& v = value[key];
    bool ok = false;
    // bool has to be tested before the integral case, because is_integral_v is true for bool as
    // well and a switch would then accept numbers.
    if constexpr (std::is_same_v<T, bool>) ok = v.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>) ok = v.is_string();
    else if constexpr (std::is_integral_v<T>) ok = v.is_number_integer();
    else ok = v.is_number();
    if (!ok) {
        Fail(file, path, field + "." + key, "wrong type: " + TypeOfJson(v));
        return false;
    }
    out = v.get<T>();
    return true;
}

void ScreenBuilder::ReadLabel(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
    LabelWidget label;
    // A bare string is short for an object with only "text".
    if (value.is_string()) {
        label.text = value.get<std::string>();
        object.label = label;
        return;
    }
    if (!CheckKeys(value, {"text", "rich", "translate"}, file, path, "label")) return;
    ReadValue(value, "text", label.text, file, path, "label");
    ReadValue(value, "rich", label.rich, file, path, "label");
    // The label must be on the object before the translation is read, because AddLanguageItem
    // writes through object.label. A translation found there replaces any "text" given beside it.
    object.label = label;
    std::string key;
    if (ReadValue(value, "translate", key, file, path, "label")) {
        AddLanguageItem(object, key, /*placeholder=*/false, file, path, "label.translate");
    }
}

// A label (or an input's placeholder) laid out in English with its five translations from
// texts/ui.json.
void ScreenBuilder::AddLanguageItem(SceneObject& object, const std::string& key, bool placeholder, const std::string& file,
                     const std::string& path, const char* field) {
    DynamicText texts;
    // When the text cannot be read, the object keeps the wording it had and gets no component. A
    // nameless top object has an empty path, so the file name stands in for it in the mistake.
    if (!ReadSixTexts(key, texts, path.empty() ? file : path)) return;
    // The caller must already have put the input or the label on the object, as the optional is
    // used without a check.
    if (placeholder) object.input->placeholder = texts.In(kLayoutLanguage);
    else object.label->text = texts.In(kLayoutLanguage);
    const ComponentType* type = screen_.Registry().Find("LanguageItem");
    if (!type) return Fail(file, path, field, "translations need the LanguageItem component");
    Component& item = AddNewComponent(object, *type);
    // SetField also notes both values in a recipe, so copies of a template get the same
    // translations. A field the component type does not declare is passed over.
    if (const FieldDecl* decl = type->FindField("words")) SetField(item, *decl, FieldValue(texts));
    if (const FieldDecl* decl = type->FindField("placeholder")) SetField(item, *decl, FieldValue(placeholder));
}

// The texts of `key` in the folder being built, or the core's.
bool ScreenBuilder::ReadSixTexts(const std::string& key, DynamicText& out, const std::string& entry) {
    std::string file;
    const Json* found = texts_.Find(folder_, key, &file);
    if (!found) {
        // The mistake is filed under the folder's text file, where the text would be added, and
        // names the entry that asked for it.
        Fail(ContentTexts::FileOf(folder_), key, "", "no text named \"" + key + "\" (asked for by " + entry + ")");
        return false;
    }
    return ReadSixTextsValue(*found, out, file, key, "");
}

// Reads one text in all its languages. On failure out may be partly filled, so callers use it only
// when this returns true.
bool ScreenBuilder::ReadSixTextsValue(const Json& value, DynamicText& out, const std::string& file, const std::string& entry,
                       const std::string& field) {
    // The entries of a catalogue share the messages they default to: each is read once.
    auto read = sixTexts_.find(&value);
    // The cache is keyed by the address of the JSON value, so the documents must not move or be
    // freed while it is in use. Only successful reads are stored; a faulty text is checked and
    // reported again at each use.
    if (read != sixTexts_.end()) {
        out = read->second;
        return true;
    }
    if (!value.is_object()) {
        Fail(file, entry, field, "expected an object with the six languages");
        return false;
    }
    for (const LanguageRow& row : kLanguages) {
        const std::string code(row.code);
        const std::string where = field.empty() ? code : field + "." + code;
        // Every language in kLanguages must be there as a non-empty string. The first gap ends the
        // reading, so later gaps show only once it is filled.
        if (!value.contains(code) || !value[code].is_string() || value[code].get<std::string>().empty()) {
            Fail(file, entry, where, "text missing in this language");
            return false;
        }
        out.Set(row.language, value[code].get<std::string>());
    }
    // The text gets the address of the platform's language, not its present value. This comes
    // before the cache is filled, so copies taken from the cache have it too.
    out.Follow(&screen_.Platform().language);
    // The loop above finds only what is absent; this one catches extra keys, such as a misspelt
    // code beside six good ones.
    for (const auto& [key, unused] : value.items()) {
        if (!FindLanguageCoded(key)) {
            Fail(file, entry, field.empty() ? key : field + "." + key, "unknown language");
            return false;
        }
    }
    sixTexts_.emplace(&value, out);
    return true;
}

void ScreenBuilder::ReadImage(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
    // Filled apart from the object and assigned at the end, so an unreadable colour leaves the
    // object with no image at all. A bare string is short for "picture".
    ImageWidget image;
    if (value.is_string()) {
        image.picture = value.get<std::string>();
        object.image = image;
        return;
    }
    if (!CheckKeys(value, {"picture", "color", "rotation"}, file, path, "image")) return;
    ReadValue(value, "picture", image.picture, file, path, "image");
    ReadValue(value, "rotation", image.rotation, file, path, "image");
    std::string color;
    if (ReadValue(value, "color", color, file, path, "image")) {
        auto parsed = Color::Parse(color);
        if (!parsed) return Fail(file, path, "image.color", "expected #RRGGBB or #RRGGBBAA");
        image.color = *parsed;
    }
    object.image = image;
}

void ScreenBuilder::ReadButton(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                SceneObject* entryRoot) {
    if (!CheckKeys(value, {"click", "interactable"}, file, path, "button")) return;
    // The widget must be in its final place before the bindings are read, because the queue keeps
    // pointers into its click list. Filling a local widget and copying it over would leave those
    // pointers dangling.
    object.button = ButtonWidget{};
    ReadValue(value, "interactable", object.button->interactable, file, path, "button");
    if (value.contains("click")) ReadBindings(value["click"], object.button->click, file, path, "button.click", entryRoot);
}

void ScreenBuilder::ReadSlider(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
    if (!CheckKeys(value, {"value", "max"}, file, path, "slider")) return;
    SliderWidget slider;
    // A number of the wrong type is reported, but the slider is still made with the default in its
    // place.
    ReadValue(value, "value", slider.value, file, path, "slider");
    ReadValue(value, "max", slider.max, file, path, "slider");
    object.slider = slider;
}

void ScreenBuilder::ReadDropdown(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
    if (!CheckKeys(value, {"options", "selected"}, file, path, "dropdown")) return;
    DropdownWidget dropdown;
    if (value.contains("options")) {
        const Json& options = value["options"];
        if (!options.is_array()) return Fail(file, path, "dropdown.options", "expected a list of strings");
        for (const Json& option : options) {
            if (!option.is_string()) return Fail(file, path, "dropdown.options", "expected a list of strings");
            dropdown.options.push_back(option.get<std::string>());
        }
    }
    ReadValue(value, "selected", dropdown.selected, file, path, "dropdown");
    const int count = static_cast<int>(dropdown.options.size());
    // Zero is accepted even without options, so an empty drop-down is valid. With three options 0
    // to 2 pass and 3 is refused, and then the object gets no drop-down.
    if (dropdown.selected < 0 || (dropdown.selected > 0 && dropdown.selected >= count)) {
        return Fail(file, path, "dropdown.selected", "must name one of the options");
    }
    object.dropdown = dropdown;
}

void ScreenBuilder::ReadInput(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
               SceneObject* entryRoot) {
    if (!CheckKeys(value, {"text", "placeholder", "translatePlaceholder", "endEdit"}, file, path, "input")) return;
    // Placed on the object first, as for a button: AddLanguageItem writes the placeholder through
    // object.input, and the endEdit bindings are pointed to from the queue.
    object.input = InputWidget{};
    ReadValue(value, "text", object.input->text, file, path, "input");
    ReadValue(value, "placeholder", object.input->placeholder, file, path, "input");
    std::string key;
    // Read after the plain placeholder, so a translated one replaces it.
    if (ReadValue(value, "translatePlaceholder", key, file, path, "input")) {
        AddLanguageItem(object, key, /*placeholder=*/true, file, path, "input.translatePlaceholder");
    }
    if (value.contains("endEdit")) ReadBindings(value["endEdit"], object.input->endEdit, file, path, "input.endEdit", entryRoot);
}

void ScreenBuilder::ReadAnimator(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                  SceneObject* entryRoot) {
    if (!CheckKeys(value, {"state", "finishSeconds", "finish"}, file, path, "animator")) return;
    // Created in place for the same reason as the button, since the queue points into its finish
    // list.
    object.animator = AnimatorWidget{};
    ReadValue(value, "state", object.animator->state, file, path, "animator");
    ReadValue(value, "finishSeconds", object.animator->finishSeconds, file, path, "animator");
    if (value.contains("finish")) ReadBindings(value["finish"], object.animator->finish, file, path, "animator.finish", entryRoot);
}

// Reads a list of actions into the widget and queues each one, so that its target can be looked up
// later. A mistake ends the list there, but the bindings read before it stay in place and queued.
void ScreenBuilder::ReadBindings(const Json& value, std::vector<Binding>& out, const std::string& file, const std::string& path,
                  const std::string& field, SceneObject* entryRoot) {
    if (!value.is_array()) return Fail(file, path, field, "expected a list of bindings");
    // Each item adds at most one binding and the lists passed in belong to newly made widgets, so
    // this capacity is enough and push_back never moves the elements.
    out.reserve(value.size());  // pointers into `out` are kept until the references resolve
    for (const Json& item : value) {
        if (!CheckKeys(item, {"call", "on", "args"}, file, path, field)) return;
        Binding binding;
        if (!ReadValue(item, "call", binding.action, file, path, field)) {
            return Fail(file, path, field + ".call", "missing the action to call");
        }
        // The target is optional; without "on" the binding keeps its default.
        ReadValue(item, "on", binding.target, file, path, field);
        out.push_back(std::move(binding));
        // Queued only after the move into out, so the pointer is to the stored binding and not the
        // local one. "args" is not read here but stays reachable through the item's JSON. Keep is
        // needed because path is a local string of the node being built.
        bindings_.push_back({&out.back(), &item, entryRoot, file, Keep(path), field});
    }
}

}  // namespace lifelong
