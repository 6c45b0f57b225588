// Parsing the content files and building the screen from them. Parsing checks the files as a
// whole (valid JSON, the layout files merged into one screen, the countries lists, the sounds);
// every other check happens while building, so the first build at start-up completes the content
// check; the first mistake stops it.
#include "content/Content.h"

#include "content/ContentDocuments.h"
#include "content/ContentReading.h"
#include "content/ContentTexts.h"
#include "content/LayoutMerge.h"

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace lifelong {

namespace {

constexpr const char* kLayoutSuffix = ".layout.json";
constexpr const char* kTextsName = "texts.json";
constexpr const char* kCatalogueFolder = "catalogue/";
constexpr const char* kResourcePrefix = "resources/";
constexpr const char* kPagePrefix = "page/";
constexpr const char* kSoundsFile = "page/sounds.json";
constexpr const char* kServicesIdsResource = "GameServicesIds";
// The identifier table's sections, and the name lists they fill.
struct ServicesSection {
    std::string_view heading;
    const char* list;
    const char* what;
};
constexpr ServicesSection kServicesSections[] = {{"[leaderboards]", "leaderboards", "leaderboard"},
                                                 {"[achievements]", "achievements", "achievement"}};

const char* NameListOf(NamedIn rule) {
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

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsWebAddress(std::string_view text) { return StartsWith(text, "http://") || StartsWith(text, "https://"); }

std::string RangeText(std::int64_t min, std::int64_t max) {
    if (max == INT64_MAX) return "of at least " + std::to_string(min);
    if (min == INT64_MIN) return "of at most " + std::to_string(max);
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string TypeOfJson(const Json& value) {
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

const char* WidgetName(PartWidget widget) {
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

bool CarriesWidget(const SceneObject& object, PartWidget widget) {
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
void CollectParts(SceneObject& object, const std::vector<PartDecl>& parts, std::vector<std::vector<SceneObject*>>& found) {
    for (const auto& child : object.Children()) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i].name.empty() && child->Name() == parts[i].name) found[i].push_back(child.get());
        }
        CollectParts(*child, parts, found);
    }
}

std::string PartLabel(const PartDecl& part) {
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

class ScreenBuilder : public ContentBuilding {
public:
    ScreenBuilder(const ContentDocuments& documents, Screen& screen) : docs_(documents), screen_(screen) {}

    std::optional<ContentError> Run() {
        while (Step()) {
        }
        return error_;
    }

    // The layout (its root's own fields, then each of the root's children), then the
    // catalogues, then the references and checks.
    bool Step() override {
        if (error_) return false;
        switch (nextPart_) {
        case Part::LayoutRoot:
            BeginLayout();
            nextPart_ = Part::LayoutChildren;
            return !error_;
        case Part::LayoutChildren:
            if (!BuildNextLayoutChild()) nextPart_ = Part::Catalogues;
            return !error_;
        case Part::Catalogues:
            for (const auto& [file, document] : docs_.catalogues) BuildCatalogue(file, document);
            nextPart_ = Part::Checks;
            return !error_;
        case Part::Checks:
            ResolveAndCheck();
            nextPart_ = Part::Done;
            return false;
        case Part::Done:
            return false;
        }
        return false;
    }

    std::optional<ContentError> Error() const override { return error_; }

private:
    enum class Part { LayoutRoot, LayoutChildren, Catalogues, Checks, Done };

    // The root as BuildNode makes it, its children left for BuildNextLayoutChild.
    void BeginLayout() {
        const Json& node = docs_.layout["root"];
        layoutFile_ = &Keep(node.value(kFileMark, std::string()));
        const FolderScope folder(*this, FolderOf(*layoutFile_));
        // A root of another shape is built in one go, with BuildNode's own checks.
        const bool plain = node.is_object() && !node.contains("template") &&
                           (!node.contains("name") || node["name"].is_string()) &&
                           (!node.contains("children") || node["children"].is_array());
        if (!plain) {
            layoutRoot_ = BuildNode(node, *layoutFile_, "", nullptr, 0);
            return;
        }
        const std::string name = node.contains("name") ? node["name"].get<std::string>() : std::string();
        layoutRoot_ = std::make_unique<SceneObject>(name);
        for (const auto& [key, value] : node.items()) {
            if (key != "children" && key != kFileMark) ReadNodeField(*layoutRoot_, key, value, *layoutFile_, name, nullptr, 0);
        }
        if (node.contains("children")) layoutChildren_ = &node["children"];
    }

    // The root's next child built, as BuildNode would in its turn; false when none remained, and
    // the root then joins the screen.
    bool BuildNextLayoutChild() {
        if (error_) return false;
        if (layoutChildren_ && nextLayoutChild_ < layoutChildren_->size()) {
            const Json& child = (*layoutChildren_)[nextLayoutChild_++];
            const FolderScope folder(*this, FolderOf(*layoutFile_));
            layoutRoot_->AddChild(BuildNode(child, *layoutFile_, layoutRoot_->Name(), nullptr, 1));
            return true;
        }
        screen_.SetRoot(std::move(layoutRoot_));
        return false;
    }

    void ResolveAndCheck() {
        for (PendingComponent& pending : components_) SetReferenceFields(pending);
        if (error_) return;  // the rules read the references a failed one left unset
        for (PendingComponent& pending : components_) CheckRules(pending);
        for (PendingComponent& pending : components_) CheckValueRules(pending);
        for (PendingBinding& pending : bindings_) ResolveBinding(pending);
        IndexControllers();
        for (PendingComponent& pending : components_) ResolveParts(pending);
        for (PendingComponent& pending : components_) ResolveControllers(pending);
        CheckSingles();
        if (auto unused = texts_.FirstUnused()) Fail(unused->file, unused->entry, unused->field, unused->problem);
    }

    void Fail(std::string_view file, std::string_view entry, std::string field, std::string problem) {
        if (!error_) error_ = ContentError{std::string(file), std::string(entry), std::move(field), std::move(problem)};
    }

    // The folder whose texts the part being built reads, for as long as the scope lasts.
    class FolderScope {
    public:
        FolderScope(ScreenBuilder& builder, std::string folder) : builder_(builder), saved_(std::move(builder.folder_)) {
            builder_.folder_ = std::move(folder);
        }
        ~FolderScope() { builder_.folder_ = std::move(saved_); }
        FolderScope(const FolderScope&) = delete;
        FolderScope& operator=(const FolderScope&) = delete;

    private:
        ScreenBuilder& builder_;
        std::string saved_;
    };

    std::string TemplateFile(std::string_view name) const {
        const Json* node = Template(std::string(name));
        return node ? node->value(kFileMark, std::string()) : std::string();
    }

    const Json* Template(const std::string& name) const {
        if (!docs_.layout.contains("templates")) return nullptr;
        const Json& templates = docs_.layout["templates"];
        if (!templates.is_object() || !templates.contains(name)) return nullptr;
        return &templates[name];
    }

    const std::string& Keep(std::string name) { return keptNames_.emplace_back(std::move(name)); }

    // ---- objects and widgets ----

    std::unique_ptr<SceneObject> BuildNode(const Json& node, const std::string& file, const std::string& parentPath,
                                           SceneObject* entryRoot, int depth) {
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
        const FolderScope folder(*this, marked ? FolderOf(node[kFileMark].get<std::string>()) : folder_);
        const std::string& where = marked && !recipes_ ? Keep(node[kFileMark].get<std::string>()) : file;
        return BuildMarkedNode(node, where, parentPath, entryRoot, depth);
    }

    std::unique_ptr<SceneObject> BuildMarkedNode(const Json& node, const std::string& file, const std::string& parentPath,
                                                 SceneObject* entryRoot, int depth) {
        if (node.contains("template")) return BuildFromTemplate(node, file, parentPath, entryRoot, depth);
        std::string name;
        if (node.contains("name")) {
            if (node["name"].is_string()) name = node["name"].get<std::string>();
            else Fail(file, parentPath, "name", "expected a string");
        }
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

    std::unique_ptr<SceneObject> BuildFromTemplate(const Json& node, const std::string& file,
                                                   const std::string& parentPath, SceneObject* entryRoot, int depth) {
        const Json& templateName = node["template"];
        const Json* found = templateName.is_string() ? Template(templateName.get<std::string>()) : nullptr;
        if (!found) {
            Fail(file, parentPath, "template", "no template named " + templateName.dump());
            return std::make_unique<SceneObject>("");
        }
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

    void ReadNodeField(SceneObject& object, const std::string& key, const Json& value, const std::string& file,
                       const std::string& path, SceneObject* entryRoot, int depth) {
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
            if (!CheckKeys(value, {}, file, path, "chart")) return;
            object.chart = ChartWidget{};
        } else if (key == "components") {
            if (!value.is_array()) return Fail(file, path, key, "expected a list");
            for (const Json& component : value) AddComponentFromJson(object, component, file, path, entryRoot);
        } else if (key == "children") {
            if (!value.is_array()) return Fail(file, path, key, "expected a list");
            for (const Json& child : value) object.AddChild(BuildNode(child, file, path, entryRoot, depth + 1));
        } else {
            Fail(file, path, key, "unknown field");
        }
    }

    bool CheckKeys(const Json& value, std::initializer_list<const char*> allowed, const std::string& file,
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

    template <class T>
    bool ReadValue(const Json& value, const char* key, T& out, const std::string& file, const std::string& path,
                   const std::string& field) {
        if (!value.contains(key)) return false;
        const Json& v = value[key];
        bool ok = false;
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

    void ReadLabel(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
        LabelWidget label;
        if (value.is_string()) {
            label.text = value.get<std::string>();
            object.label = label;
            return;
        }
        if (!CheckKeys(value, {"text", "rich", "translate"}, file, path, "label")) return;
        ReadValue(value, "text", label.text, file, path, "label");
        ReadValue(value, "rich", label.rich, file, path, "label");
        object.label = label;
        std::string key;
        if (ReadValue(value, "translate", key, file, path, "label")) {
            AddLanguageItem(object, key, /*placeholder=*/false, file, path, "label.translate");
        }
    }

    // A label (or an input's placeholder) laid out in English with its five translations from
    // texts/ui.json.
    void AddLanguageItem(SceneObject& object, const std::string& key, bool placeholder, const std::string& file,
                         const std::string& path, const char* field) {
        DynamicText texts;
        if (!ReadSixTexts(key, texts, path.empty() ? file : path)) return;
        if (placeholder) object.input->placeholder = texts.In(kLayoutLanguage);
        else object.label->text = texts.In(kLayoutLanguage);
        const ComponentType* type = screen_.Registry().Find("LanguageItem");
        if (!type) return Fail(file, path, field, "translations need the LanguageItem component");
        Component& item = AddNewComponent(object, *type);
        if (const FieldDecl* decl = type->FindField("words")) SetField(item, *decl, FieldValue(texts));
        if (const FieldDecl* decl = type->FindField("placeholder")) SetField(item, *decl, FieldValue(placeholder));
    }

    // The texts of `key` in the folder being built, or the core's.
    bool ReadSixTexts(const std::string& key, DynamicText& out, const std::string& entry) {
        std::string file;
        const Json* found = texts_.Find(folder_, key, &file);
        if (!found) {
            Fail(ContentTexts::FileOf(folder_), key, "", "no text named \"" + key + "\" (asked for by " + entry + ")");
            return false;
        }
        return ReadSixTextsValue(*found, out, file, key, "");
    }

    bool ReadSixTextsValue(const Json& value, DynamicText& out, const std::string& file, const std::string& entry,
                           const std::string& field) {
        // The entries of a catalogue share the messages they default to: each is read once.
        auto read = sixTexts_.find(&value);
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
            if (!value.contains(code) || !value[code].is_string() || value[code].get<std::string>().empty()) {
                Fail(file, entry, where, "text missing in this language");
                return false;
            }
            out.Set(row.language, value[code].get<std::string>());
        }
        out.Follow(&screen_.Platform().language);
        for (const auto& [key, unused] : value.items()) {
            if (!FindLanguageCoded(key)) {
                Fail(file, entry, field.empty() ? key : field + "." + key, "unknown language");
                return false;
            }
        }
        sixTexts_.emplace(&value, out);
        return true;
    }

    void ReadImage(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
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

    void ReadButton(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                    SceneObject* entryRoot) {
        if (!CheckKeys(value, {"click", "interactable"}, file, path, "button")) return;
        object.button = ButtonWidget{};
        ReadValue(value, "interactable", object.button->interactable, file, path, "button");
        if (value.contains("click")) ReadBindings(value["click"], object.button->click, file, path, "button.click", entryRoot);
    }

    void ReadSlider(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
        if (!CheckKeys(value, {"value", "max"}, file, path, "slider")) return;
        SliderWidget slider;
        ReadValue(value, "value", slider.value, file, path, "slider");
        ReadValue(value, "max", slider.max, file, path, "slider");
        object.slider = slider;
    }

    void ReadDropdown(SceneObject& object, const Json& value, const std::string& file, const std::string& path) {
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
        if (dropdown.selected < 0 || (dropdown.selected > 0 && dropdown.selected >= count)) {
            return Fail(file, path, "dropdown.selected", "must name one of the options");
        }
        object.dropdown = dropdown;
    }

    void ReadInput(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                   SceneObject* entryRoot) {
        if (!CheckKeys(value, {"text", "placeholder", "translatePlaceholder", "endEdit"}, file, path, "input")) return;
        object.input = InputWidget{};
        ReadValue(value, "text", object.input->text, file, path, "input");
        ReadValue(value, "placeholder", object.input->placeholder, file, path, "input");
        std::string key;
        if (ReadValue(value, "translatePlaceholder", key, file, path, "input")) {
            AddLanguageItem(object, key, /*placeholder=*/true, file, path, "input.translatePlaceholder");
        }
        if (value.contains("endEdit")) ReadBindings(value["endEdit"], object.input->endEdit, file, path, "input.endEdit", entryRoot);
    }

    void ReadAnimator(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                      SceneObject* entryRoot) {
        if (!CheckKeys(value, {"state", "finishSeconds", "finish"}, file, path, "animator")) return;
        object.animator = AnimatorWidget{};
        ReadValue(value, "state", object.animator->state, file, path, "animator");
        ReadValue(value, "finishSeconds", object.animator->finishSeconds, file, path, "animator");
        if (value.contains("finish")) ReadBindings(value["finish"], object.animator->finish, file, path, "animator.finish", entryRoot);
    }

    void ReadBindings(const Json& value, std::vector<Binding>& out, const std::string& file, const std::string& path,
                      const std::string& field, SceneObject* entryRoot) {
        if (!value.is_array()) return Fail(file, path, field, "expected a list of bindings");
        out.reserve(value.size());  // pointers into `out` are kept until the references resolve
        for (const Json& item : value) {
            if (!CheckKeys(item, {"call", "on", "args"}, file, path, field)) return;
            Binding binding;
            if (!ReadValue(item, "call", binding.action, file, path, field)) {
                return Fail(file, path, field + ".call", "missing the action to call");
            }
            ReadValue(item, "on", binding.target, file, path, field);
            out.push_back(std::move(binding));
            bindings_.push_back({&out.back(), &item, entryRoot, file, Keep(path), field});
        }
    }

    // ---- components ----

    // While a template is prepared, every component it brings is noted with the values set on
    // it, so each copy gets the same components without reading the JSON again.
    Component& AddNewComponent(SceneObject& object, const ComponentType& type) {
        Component& component = object.AddComponent(type.create());
        if (recipes_) recipes_->emplace(&component, ComponentRecipe{&type, {}});
        return component;
    }

    void SetField(Component& component, const FieldDecl& decl, FieldValue value) {
        decl.set(component, value);
        if (!recipes_) return;
        auto recipe = recipes_->find(&component);
        if (recipe != recipes_->end()) recipe->second.fields.emplace_back(&decl, std::move(value));
    }

    void AddComponentFromJson(SceneObject& object, const Json& json, const std::string& file,
                              const std::string& entry, SceneObject* entryRoot) {
        // A component another layout file adds to the root is that file's, with its texts.
        if (json.is_object() && json.contains(kFileMark) && json[kFileMark].is_string()) {
            const std::string marked = json[kFileMark].get<std::string>();
            const FolderScope folder(*this, FolderOf(marked));
            return AddComponentFromJson(object, json, Keep(marked), entry, entryRoot, /*marked=*/true);
        }
        AddComponentFromJson(object, json, file, entry, entryRoot, false);
    }

    void AddComponentFromJson(SceneObject& object, const Json& json, const std::string& file,
                              const std::string& entry, SceneObject* entryRoot, bool) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            return Fail(file, entry, "components", "each component needs a \"type\"");
        }
        const std::string typeName = json["type"].get<std::string>();
        const ComponentType* type = screen_.Registry().Find(typeName);
        if (!type) return Fail(file, entry, "components", "unknown component type " + typeName);
        Component& component = AddNewComponent(object, *type);
        SetPlainFields(component, *type, json, file, entry);
        components_.push_back({&component, type, &json, entryRoot, file, Keep(entry), {}});
    }

    // Fields that need no other object are set at once, so a catalogue entry knows its name.
    // A catalogue entry's "$in" is its place, read by the catalogue.
    void SetPlainFields(Component& component, const ComponentType& type, const Json& json, const std::string& file,
                        const std::string& entry, bool catalogueEntry = false) {
        std::vector<bool> given(type.fields.size());
        for (const auto& [key, value] : json.items()) {
            if (key == "type" || key == kFileMark || (catalogueEntry && key == "$in")) continue;
            const FieldDecl* decl = type.FindField(key);
            if (!decl) return Fail(file, entry, key, "unknown field of " + type.name);
            given[static_cast<std::size_t>(decl - type.fields.data())] = true;
            if (decl->kind == FieldKind::Object || decl->kind == FieldKind::ObjectList) continue;
            auto parsed = ParseField(*decl, value, file, entry);
            if (!parsed) continue;
            // An empty name, translation or picture is as good as none.
            const std::string* text = std::get_if<std::string>(&*parsed);
            if (decl->required && text && text->empty()) return Fail(file, entry, key, "empty (" + type.name + " needs it)");
            SetField(component, *decl, std::move(*parsed));
        }
        for (std::size_t i = 0; i < type.fields.size(); ++i) {
            const FieldDecl& decl = type.fields[i];
            if (given[i] || decl.kind == FieldKind::Object || decl.kind == FieldKind::ObjectList) continue;
            std::string messageFile;
            const Json* message = decl.kind == FieldKind::Texts ? texts_.Find(folder_, decl.name, &messageFile) : nullptr;
            if (message) {
                DynamicText texts;
                if (ReadSixTextsValue(*message, texts, messageFile, decl.name, "")) {
                    SetField(component, decl, FieldValue(texts));
                }
            } else if (decl.required) {
                Fail(file, entry, decl.name, "missing (" + type.name + " needs it)");
            }
        }
    }

    std::optional<FieldValue> ParseField(const FieldDecl& decl, const Json& value, const std::string& file,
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
                if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) return wrong("a smaller integer");
                if (number < decl.min || number > decl.max) {
                    Fail(file, entry, decl.name,
                         "expected an integer from " + std::to_string(decl.min) + " to " + std::to_string(decl.max) +
                             ", got " + std::to_string(number));
                    return std::nullopt;
                }
                return FieldValue(number);
            }
            case FieldKind::Float:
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
                if (!value.is_array() || value.empty()) return wrong("a list of one or more colours #RRGGBB or #RRGGBBAA");
                std::vector<Color> list;
                for (const Json& item : value) {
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
                if (value.is_string()) {
                    if (!ReadSixTexts(value.get<std::string>(), texts, entry)) return std::nullopt;
                } else if (!ReadSixTextsValue(value, texts, file, entry, decl.name)) {
                    return std::nullopt;
                }
                return FieldValue(texts);
            }
            case FieldKind::Object:
            case FieldKind::ObjectList:
                break;
        }
        return std::nullopt;
    }

    // ---- catalogue ----

    void BuildCatalogue(const std::string& file, const Json& document) {
        const FolderScope folder(*this, FolderOf(file));
        if (!CheckKeys(document, {"type", "template", "container", "entries"}, file, "", "")) return;
        std::string typeName, templateName, containerName;
        if (!ReadValue(document, "type", typeName, file, "", "") || !ReadValue(document, "container", containerName, file, "", "")) {
            return Fail(file, "", "type", "a catalogue names its \"type\" and its \"container\"");
        }
        const ComponentType* type = screen_.Registry().Find(typeName);
        if (!type) return Fail(file, "", "type", "unknown component type " + typeName);
        SceneObject* container = screen_.Find(containerName);
        if (!container) return Fail(file, "", "container", "no object named " + containerName);
        const Json* templateNode = nullptr;
        if (ReadValue(document, "template", templateName, file, "", "")) {
            templateNode = Template(templateName);
            if (!templateNode) return Fail(file, "", "template", "no template named " + templateName);
        }
        if (!document.contains("entries") || !document["entries"].is_array()) {
            return Fail(file, "", "entries", "expected a list of entries");
        }
        std::unique_ptr<PreparedTemplate> prepared;
        const std::string_view keptTemplateName = templateName.empty() ? std::string_view() : Keep(templateName);
        int index = 0;
        for (const Json& entry : document["entries"]) {
            std::string label = "#" + std::to_string(index++);
            if (!entry.is_object()) return Fail(file, label, "", "expected an object");
            // Name the entry by its content name where one is given, so errors are easy to find.
            for (const auto& [key, value] : entry.items()) {
                const bool nameField = key == "_name" || (key.size() > 5 && key[0] == '_' && EndsWith(key, "Name"));
                if (nameField && value.is_string() && !value.get<std::string>().empty()) {
                    label += " (" + value.get<std::string>() + ")";
                    break;
                }
            }
            // The template is read once, with the first entry named in its mistakes.
            if (templateNode && !prepared) {
                prepared = PrepareTemplate(*templateNode, file, label);
                if (error_) return;
            }
            TemplateCopy copy;
            auto object = prepared ? CopyTemplate(*prepared, copy) : std::make_unique<SceneObject>(label);
            // "$in" puts one entry in another container (a lock over the row it locks).
            SceneObject* target = container;
            if (entry.contains("$in")) {
                const Json& in = entry["$in"];
                target = in.is_string() ? screen_.Find(in.get<std::string>()) : nullptr;
                if (!target) return Fail(file, label, "$in", "no object named " + in.dump());
            }
            // Named before it joins the screen, so the screen's name index takes it once.
            Component& component = object->AddComponent(type->create());
            SetPlainFields(component, *type, entry, file, label, /*catalogueEntry=*/true);
            const std::string contentName = component.ContentName();
            if (!contentName.empty()) object->SetName(contentName);
            SceneObject& added = target->AddChild(std::move(object));
            const std::string_view entryName = Keep(contentName.empty() ? label : contentName);
            // What the template brought refers to this entry.
            if (prepared) {
                for (std::size_t i = 0; i < copy.components.size(); ++i) {
                    components_.push_back(prepared->components[i]);
                    components_.back().component = copy.components[i];
                    components_.back().entryRoot = &added;
                    components_.back().entry = entryName;
                }
                for (std::size_t i = 0; i < copy.bindings.size(); ++i) {
                    bindings_.push_back(prepared->bindings[i]);
                    bindings_.back().binding = copy.bindings[i];
                    bindings_.back().entryRoot = &added;
                    bindings_.back().entry = entryName;
                }
            }
            components_.push_back({&component, type, &entry, &added, file, entryName, keptTemplateName});
            if (error_) return;
        }
    }

    // Builds a template as the first entry would, keeping aside what its objects wait for.
    std::unique_ptr<PreparedTemplate> PrepareTemplate(const Json& node, const std::string& file, const std::string& label) {
        auto prepared = std::make_unique<PreparedTemplate>();
        const auto bindingsBefore = static_cast<std::ptrdiff_t>(bindings_.size());
        const auto componentsBefore = static_cast<std::ptrdiff_t>(components_.size());
        recipes_ = &prepared->recipes;
        prepared->root = BuildNode(node, file, label, nullptr, 0);
        recipes_ = nullptr;
        prepared->bindings.assign(bindings_.begin() + bindingsBefore, bindings_.end());
        bindings_.erase(bindings_.begin() + bindingsBefore, bindings_.end());
        prepared->components.assign(components_.begin() + componentsBefore, components_.end());
        components_.erase(components_.begin() + componentsBefore, components_.end());
        for (std::size_t i = 0; i < prepared->bindings.size(); ++i) prepared->bindingIndex[prepared->bindings[i].binding] = i;
        for (std::size_t i = 0; i < prepared->components.size(); ++i) {
            prepared->componentIndex[prepared->components[i].component] = i;
        }
        return prepared;
    }

    std::unique_ptr<SceneObject> CopyTemplate(const PreparedTemplate& prepared, TemplateCopy& copy) {
        copy.bindings.assign(prepared.bindings.size(), nullptr);
        copy.components.assign(prepared.components.size(), nullptr);
        return CopyObject(prepared, *prepared.root, copy);
    }

    // Objects in the order BuildNode makes them (each before its children), widgets as read,
    // components made again from their recipes.
    static std::unique_ptr<SceneObject> CopyObject(const PreparedTemplate& prepared, const SceneObject& original,
                                                   TemplateCopy& copy) {
        auto object = std::make_unique<SceneObject>(original.Name());
        object->SetStyle(original.Style());
        object->SetActive(original.ActiveSelf());
        object->SetCoversSiblings(original.CoversSiblings());
        object->label = original.label;
        object->image = original.image;
        object->button = original.button;
        object->slider = original.slider;
        object->dropdown = original.dropdown;
        object->input = original.input;
        object->animator = original.animator;
        object->chart = original.chart;
        if (object->button) NoteCopiedBindings(prepared, original.button->click, object->button->click, copy);
        if (object->input) NoteCopiedBindings(prepared, original.input->endEdit, object->input->endEdit, copy);
        if (object->animator) NoteCopiedBindings(prepared, original.animator->finish, object->animator->finish, copy);
        for (const auto& component : original.Components()) {
            auto recipe = prepared.recipes.find(component.get());
            if (recipe == prepared.recipes.end()) continue;
            Component& made = object->AddComponent(recipe->second.type->create());
            for (const auto& [decl, value] : recipe->second.fields) decl->set(made, value);
            auto pending = prepared.componentIndex.find(component.get());
            if (pending != prepared.componentIndex.end()) copy.components[pending->second] = &made;
        }
        object->ReserveChildren(original.ChildCount());
        for (const auto& child : original.Children()) object->AddChild(CopyObject(prepared, *child, copy));
        return object;
    }

    static void NoteCopiedBindings(const PreparedTemplate& prepared, const std::vector<Binding>& original,
                                   std::vector<Binding>& copied, TemplateCopy& copy) {
        for (std::size_t i = 0; i < original.size(); ++i) {
            auto pending = prepared.bindingIndex.find(&original[i]);
            if (pending != prepared.bindingIndex.end()) copy.bindings[pending->second] = &copied[i];
        }
    }

    // ---- references ----

    SceneObject* Resolve(const std::string& reference, SceneObject* entryRoot, std::string_view file,
                         std::string_view entry, const std::string& field) {
        if (reference == "$entry") {
            if (!entryRoot) Fail(file, entry, field, "$entry is only known inside a catalogue entry");
            return entryRoot;
        }
        const std::size_t slash = reference.find('/');
        const std::string head = reference.substr(0, slash);
        const std::span<SceneObject* const> named = screen_.AllNamed(head);
        if (named.empty()) {
            Fail(file, entry, field, "no object named " + head);
            return nullptr;
        }
        if (named.size() > 1) {
            Fail(file, entry, field, std::to_string(named.size()) + " objects are named " + head);
            return nullptr;
        }
        SceneObject* object = named.front();
        std::size_t start = slash;
        while (object && start != std::string::npos) {
            const std::size_t next = reference.find('/', start + 1);
            object = object->Child(reference.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
            start = next;
        }
        if (!object) Fail(file, entry, field, "no object at " + reference);
        return object;
    }

    bool CarriesComponent(SceneObject* object, const std::string& component, std::string_view file,
                          std::string_view entry, const std::string& field) {
        if (!object || component.empty() || object->FindComponent(component)) return object != nullptr;
        Fail(file, entry, field, object->Name() + " has no " + component);
        return false;
    }

    void SetReferenceFields(PendingComponent& pending) {
        for (const FieldDecl& decl : pending.type->fields) {
            if (decl.kind != FieldKind::Object && decl.kind != FieldKind::ObjectList) continue;
            if (!pending.fields->contains(decl.name)) {
                if (decl.required) Fail(pending.file, pending.entry, decl.name, "missing (" + pending.type->name + " needs it)");
                continue;
            }
            const Json& value = (*pending.fields)[decl.name];
            if (decl.kind == FieldKind::Object) {
                if (!value.is_string()) return Fail(pending.file, pending.entry, decl.name, "expected an object's name");
                SceneObject* object = Resolve(value.get<std::string>(), pending.entryRoot, pending.file, pending.entry, decl.name);
                if (!CarriesComponent(object, decl.requiredComponent, pending.file, pending.entry, decl.name)) return;
                decl.set(*pending.component, FieldValue(object));
                pending.component->BindObject(decl.name, object);
            } else {
                if (!value.is_array()) return Fail(pending.file, pending.entry, decl.name, "expected a list of object names");
                std::vector<SceneObject*> objects;
                for (const Json& item : value) {
                    if (!item.is_string()) return Fail(pending.file, pending.entry, decl.name, "expected a list of object names");
                    SceneObject* object = Resolve(item.get<std::string>(), pending.entryRoot, pending.file, pending.entry, decl.name);
                    if (!CarriesComponent(object, decl.requiredComponent, pending.file, pending.entry, decl.name)) return;
                    objects.push_back(object);
                }
                decl.set(*pending.component, FieldValue(std::move(objects)));
            }
        }
    }

    // ---- parts and controllers ----

    void ResolveParts(const PendingComponent& pending) {
        const std::vector<PartDecl>& parts = pending.type->parts;
        if (parts.empty()) return;
        std::vector<std::vector<SceneObject*>> named(parts.size());
        CollectParts(pending.component->Object(), parts, named);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const PartDecl& part = parts[i];
            SceneObject* found = FindPart(pending, part, named[i]);
            if (!found) return;
            if (!CarriesWidget(*found, part.widget)) {
                return Fail(pending.file, pending.entry, PartLabel(part),
                            std::string("has no ") + WidgetName(part.widget) + " (" + pending.type->name + " needs one)");
            }
            if (!part.action.empty() && !CallsWithOwnObject(*found, part.action, pending.component->Object())) {
                return Fail(pending.file, pending.entry, PartLabel(part),
                            std::string(found->input ? "its end of editing" : "its click") + " must call " + part.action + " with {\"ref\": \"$entry\"} (" + pending.type->name +
                                " needs it)" + TemplateHint(pending));
            }
            part.set(*pending.component, found);
        }
    }

    SceneObject* FindPart(const PendingComponent& pending, const PartDecl& part, const std::vector<SceneObject*>& found) {
        SceneObject& own = pending.component->Object();
        if (part.name.empty()) {
            SceneObject* object = &own;
            for (std::size_t index : part.childPath) object = object ? object->Child(index) : nullptr;
            if (!object) {
                Fail(pending.file, pending.entry, PartLabel(part),
                     "no child there (" + pending.type->name + " counts on it)" + TemplateHint(pending));
            }
            return object;
        }
        if (found.size() == 1) return found.front();
        Fail(pending.file, pending.entry, part.name,
             (found.empty() ? "no object of that name in the entry"
                            : std::to_string(found.size()) + " objects of that name in the entry") +
                 (" (" + pending.type->name + " needs one)") + TemplateHint(pending));
        return nullptr;
    }

    std::string TemplateHint(const PendingComponent& pending) const {
        return pending.templateName.empty() ? "" : "; see template " + std::string(pending.templateName) + " in " + TemplateFile(pending.templateName);
    }

    // A button part's click, or an input part's end of editing.
    static bool CallsWithOwnObject(const SceneObject& part, const std::string& action, SceneObject& own) {
        const std::vector<Binding>& bindings = part.button ? part.button->click : part.input->endEdit;
        for (const Binding& binding : bindings) {
            const ObjectRef* first = binding.args.empty() ? nullptr : std::get_if<ObjectRef>(&binding.args.front());
            if (binding.action == action && first && first->object == &own) return true;
        }
        return false;
    }

    // The first component of each type, for the controllers that components ask for.
    void IndexControllers() {
        for (const PendingComponent& pending : components_) controllers_.emplace(pending.type->name, pending.component);
    }

    void ResolveControllers(const PendingComponent& pending) {
        for (const ControllerDecl& controller : pending.type->controllers) {
            auto found = controllers_.find(controller.type);
            if (found != controllers_.end()) {
                controller.set(*pending.component, found->second);
            } else if (controller.required) {
                return Fail(pending.file, pending.entry, "", "no " + controller.type + " on the screen (" + pending.type->name + " needs it)");
            }
        }
    }

    void CheckRules(const PendingComponent& pending) {
        if (!pending.type->check) return;
        if (auto found = pending.type->check(*pending.component)) {
            Fail(pending.file, pending.entry, found->field, found->problem);
        }
    }

    // A value that must name something of another file, or be a web address.
    std::string ValueProblem(NamedIn rule, const std::string& value) const {
        if (rule == NamedIn::Anything) return "";
        if (rule == NamedIn::WebAddress) {
            return IsWebAddress(value) ? "" : "expected a web address starting with http:// or https://, got \"" + value + "\"";
        }
        auto list = docs_.nameLists.find(NameListOf(rule));
        if (list == docs_.nameLists.end() || list->second.names.count(value)) return "";
        return "no " + list->second.what + " named \"" + value + "\" in " + list->second.source;
    }

    void CheckValueRules(const PendingComponent& pending) {
        for (const FieldDecl& decl : pending.type->fields) {
            if (decl.names == NamedIn::Anything || !pending.fields->contains(decl.name)) continue;
            const Json& value = (*pending.fields)[decl.name];
            if (!value.is_string()) continue;  // its type was reported with the field
            const std::string problem = ValueProblem(decl.names, value.get<std::string>());
            if (!problem.empty()) return Fail(pending.file, pending.entry, decl.name, problem);
        }
    }

    void CheckNamedArguments(const PendingBinding& pending, const Binding& binding, const std::vector<ParamDecl>& params) {
        for (std::size_t i = 0; i < params.size() && i < binding.args.size(); ++i) {
            const std::string* text = std::get_if<std::string>(&binding.args[i]);
            const std::string problem = text ? ValueProblem(params[i].names, *text) : "";
            if (!problem.empty()) return Fail(pending.file, pending.entry, pending.field + "." + binding.action, problem);
        }
    }

    // Content that names no target calls whoever the table of subsystems says answers the action.
    bool ResolveTarget(PendingBinding& pending, Binding& binding) {
        if (!binding.target.empty()) return true;
        const std::span<const ActionClaim> claims = screen_.Registry().ClaimsOf(binding.action);
        if (claims.empty()) {
            Fail(pending.file, pending.entry, pending.field, "no subsystem answers the action " + binding.action);
            return false;
        }
        if (claims.size() > 1) {
            Fail(pending.file, pending.entry, pending.field,
                 "the action " + binding.action + " is claimed by two subsystems, " + claims[0].owner + " (" +
                     claims[0].type + ") and " + claims[1].owner + " (" + claims[1].type + ")");
            return false;
        }
        binding.target = claims.front().type;
        return true;
    }

    void ResolveBinding(PendingBinding& pending) {
        Binding& binding = *pending.binding;
        if (!ResolveTarget(pending, binding)) return;
        binding.receiver = screen_.FirstOfType(binding.target);
        if (!binding.receiver) {
            return Fail(pending.file, pending.entry, pending.field, "no " + binding.target + " on the screen to call " + binding.action);
        }
        const ComponentType* type = screen_.Registry().Find(binding.target);
        auto method = type->methods.find(binding.action);
        if (method == type->methods.end()) {
            return Fail(pending.file, pending.entry, pending.field, binding.target + " has no action " + binding.action);
        }
        const std::vector<ParamDecl>& params = method->second.params;
        static const Json empty = Json::array();
        const Json& args = pending.json->contains("args") ? (*pending.json)["args"] : empty;
        if (!args.is_array() || args.size() != params.size()) {
            return Fail(pending.file, pending.entry, pending.field,
                        binding.action + " takes " + std::to_string(params.size()) + " argument(s)");
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (!ReadArg(params[i], args[i], pending, binding)) return;
        }
        CheckNamedArguments(pending, binding, params);
    }

    bool ReadArg(const ParamDecl& decl, const Json& value, const PendingBinding& pending, Binding& binding) {
        const std::string where = pending.field + "." + binding.action;
        auto wrong = [&](const std::string& expected) {
            Fail(pending.file, pending.entry, where, "argument: expected " + expected + ", got " + TypeOfJson(value));
            return false;
        };
        switch (decl.kind) {
            case ArgKind::Bool:
                if (!value.is_boolean()) return wrong("a boolean");
                binding.args.emplace_back(value.get<bool>());
                return true;
            case ArgKind::Int: {
                if (!value.is_number_integer()) return wrong("an integer");
                if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) return wrong("a smaller integer");
                const std::int64_t number = value.get<std::int64_t>();
                if (number < decl.min || number > decl.max) {
                    Fail(pending.file, pending.entry, where,
                         "argument: expected an integer " + RangeText(decl.min, decl.max) + ", got " + std::to_string(number));
                    return false;
                }
                binding.args.emplace_back(number);
                return true;
            }
            case ArgKind::Float:
                if (!value.is_number()) return wrong("a number");
                binding.args.emplace_back(value.get<double>());
                return true;
            case ArgKind::String:
                if (!value.is_string()) return wrong("a string");
                binding.args.emplace_back(value.get<std::string>());
                return true;
            case ArgKind::Object: {
                if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
                    return wrong("{\"ref\": \"ObjectName\"}");
                }
                SceneObject* object = Resolve(value["ref"].get<std::string>(), pending.entryRoot, pending.file, pending.entry, where);
                if (!CarriesComponent(object, decl.requiredComponent, pending.file, pending.entry, where)) return false;
                binding.args.emplace_back(ObjectRef{object});
                return true;
            }
        }
        return false;
    }

    // A text nobody asks for is most likely a misspelt field name or translate key.
    void CheckUnusedTexts(const Json& table, const std::set<std::string>& used, const char* file, const char* problem) {
        for (const auto& [key, unused] : table.items()) {
            if (!used.count(key)) Fail(file, key, "", problem);
        }
    }

    void CheckSingles() {
        std::map<std::string, int> counts;
        for (const PendingComponent& pending : components_) {
            if (pending.type->single && ++counts[pending.type->name] == 2) {
                Fail(pending.file, pending.entry, "components", "a second " + pending.type->name + "; the screen has one");
            }
        }
    }

    const ContentDocuments& docs_;
    Screen& screen_;
    Part nextPart_ = Part::LayoutRoot;
    std::unique_ptr<SceneObject> layoutRoot_;     // while its children are built
    const Json* layoutChildren_ = nullptr;
    std::size_t nextLayoutChild_ = 0;
    std::optional<ContentError> error_;
    std::vector<PendingComponent> components_;
    std::map<std::string, Component*, std::less<>> controllers_;
    std::vector<PendingBinding> bindings_;
    ContentTexts texts_{docs_.texts};
    std::string folder_;  // the content folder whose texts the part being built reads
    std::unordered_map<const Component*, ComponentRecipe>* recipes_ = nullptr;
    std::unordered_map<const Json*, DynamicText> sixTexts_;
    // Pending records hold views of their file's name and of these entry names.
    const std::string* layoutFile_ = nullptr;  // the file that lays out the root
    std::deque<std::string> keptNames_;
};

// The clip and loop names of the page's sounds.
std::optional<ContentError> ReadSoundNames(const std::string& text, ContentDocuments& docs) {
    const Json sounds = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (sounds.is_discarded()) return ContentError{kSoundsFile, "", "", "not valid JSON"};
    if (!sounds.is_object()) return ContentError{kSoundsFile, "", "", "expected an object with clips and loops"};
    for (const auto& [list, what] : {std::pair{"clips", "clip"}, std::pair{"loops", "loop"}}) {
        NameList names{what, kSoundsFile, {}};
        if (sounds.contains(list)) {
            if (!sounds[list].is_object()) return ContentError{kSoundsFile, "", list, "expected an object of sounds by name"};
            for (const auto& [name, unused] : sounds[list].items()) names.names.insert(name);
        }
        docs.nameLists[list] = std::move(names);
    }
    return std::nullopt;
}

std::string TrimSpaces(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

// The leaderboards and achievements of the identifier table: its "name=identifier" lines under
// "[leaderboards]" and "[achievements]" ('#' starts a comment), read as the game-services
// client reads them. A name under no section, or a section of another name, is a mistake.
std::optional<ContentError> ReadServicesNames(const std::string& table, ContentDocuments& docs) {
    const std::string file = std::string(kResourcePrefix) + kServicesIdsResource + ".txt";
    for (const ServicesSection& section : kServicesSections) docs.nameLists[section.list] = NameList{section.what, file, {}};
    NameList* current = nullptr;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        line = TrimSpaces(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            current = nullptr;
            for (const ServicesSection& section : kServicesSections) {
                if (line == section.heading) current = &docs.nameLists[section.list];
            }
            if (!current) return ContentError{file, line, "", "not a section (\"[leaderboards]\" or \"[achievements]\")"};
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = TrimSpaces(line.substr(0, equals));
        if (!current) return ContentError{file, name, "", "under no section (\"[leaderboards]\" or \"[achievements]\")"};
        current->names.insert(name);
    }
    return std::nullopt;
}

// Without its countries list, a new player of that language can never leave the start panel.
std::optional<ContentError> CheckCountriesLists(const TextResources& resources) {
    for (const LanguageRow& row : kLanguages) {
        const std::string name(row.countries);
        const auto list = resources.Load(name);
        if (list && !list->empty()) continue;
        return ContentError{kResourcePrefix + name + ".txt", name, "",
                            std::string(list ? "empty" : "missing") + " (every UI language needs its countries list)"};
    }
    return std::nullopt;
}

}  // namespace

Content::Content() : documents_(std::make_unique<ContentDocuments>()) {}
Content::Content(Content&&) noexcept = default;
Content& Content::operator=(Content&&) noexcept = default;
Content::~Content() = default;

std::variant<Content, ContentError> Content::Parse(const ContentSource& source) {
    ContentReading reading(source);
    return reading.Finish();
}

bool Content::IsParsedFile(const std::string& path) {
    return !StartsWith(path, kPagePrefix) && EndsWith(path, ".json");
}

std::optional<ContentError> Content::ReadFile(const std::string& path, const std::string& text) {
    ContentDocuments& docs = *documents_;
    if (StartsWith(path, kResourcePrefix) && EndsWith(path, ".txt")) {
        const std::string name = path.substr(std::string_view(kResourcePrefix).size(), path.size() - 4 - std::string_view(kResourcePrefix).size());
        resources_.Add(name, text);
        return std::nullopt;
    }
    if (path == kSoundsFile) {
        if (auto error = ReadSoundNames(text, docs)) return error;
    }
    if (!IsParsedFile(path)) return std::nullopt;  // page/ is for the page's renderer, passed on as it is
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return ContentError{path, "", "", "not valid JSON"};
    // Within a content folder: its layout files, its texts and its catalogues.
    const std::string folder = FolderOf(path);
    const std::string inFolder = path.size() > folder.size() ? path.substr(folder.size() + 1) : std::string();
    const bool direct = !inFolder.empty() && inFolder.find('/') == std::string::npos;
    const std::string_view catalogue = kCatalogueFolder;
    if (direct && EndsWith(path, kLayoutSuffix)) {
        docs.layouts.emplace_back(path, std::move(document));
    } else if (direct && inFolder == kTextsName) {
        if (!document.is_object()) return ContentError{path, "", "", "expected an object of texts"};
        docs.texts[folder] = std::move(document);
    } else if (StartsWith(inFolder, catalogue) && inFolder.find('/', catalogue.size()) == std::string::npos) {
        docs.catalogues.emplace_back(path, std::move(document));
    } else {
        return ContentError{path, "", "",
                            "unexpected content file (FOLDER/*.layout.json, FOLDER/texts.json, FOLDER/catalogue/*.json, "
                            "resources/, page/)"};
    }
    return std::nullopt;
}

std::optional<ContentError> Content::FinishRead() {
    ContentDocuments& docs = *documents_;
    if (auto error = MergeLayouts(docs)) return error;
    if (auto error = CheckCountriesLists(resources_)) return error;
    if (auto ids = resources_.Load(kServicesIdsResource)) {
        if (auto error = ReadServicesNames(*ids, docs)) return error;
    }
    return std::nullopt;
}

std::optional<ContentError> Content::Build(Screen& screen) const {
    ScreenBuilder builder(*documents_, screen);
    return builder.Run();
}

std::unique_ptr<ContentBuilding> Content::BeginBuild(Screen& screen) const {
    return std::make_unique<ScreenBuilder>(*documents_, screen);
}

}  // namespace lifelong
