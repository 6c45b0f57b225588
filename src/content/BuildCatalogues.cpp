// Catalogue entries: each a copy of its template (prepared once, copied for every entry) with
// its own component, placed in its container (or where "$in" says).
#include "content/ScreenBuilder.h"

namespace lifelong {

using namespace build;

// Checks the catalogue's head first, then makes the entries one at a time, and stops at the first
// mistake; entries added before it stay on the screen. Object references, parts, controllers and
// bindings are not settled here. They are queued in `components_` and `bindings_`, because they
// may name objects that are not built yet.
void ScreenBuilder::BuildCatalogue(const std::string& file, const Json& document) {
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
    // Stays null when the catalogue names no template; each entry is then a bare object carrying
    // just its own component.
    const Json* templateNode = nullptr;
    if (ReadValue(document, "template", templateName, file, "", "")) {
        templateNode = Template(templateName);
        if (!templateNode) return Fail(file, "", "template", "no template named " + templateName);
    }
    if (!document.contains("entries") || !document["entries"].is_array()) {
        return Fail(file, "", "entries", "expected a list of entries");
    }
    std::unique_ptr<PreparedTemplate> prepared;
    // The queued records hold views of this name after the method has returned, so they need the
    // kept text and not the local string. An empty name later means that no template hint is added
    // to a message.
    const std::string_view keptTemplateName = templateName.empty() ? std::string_view() : Keep(templateName);
    int index = 0;
    for (const Json& entry : document["entries"]) {
        // Counted from 0 over the whole list: the third entry is "#2", and "#2 (Cooking)" once a
        // content name is found.
        std::string label = "#" + std::to_string(index++);
        if (!entry.is_object()) return Fail(file, label, "", "expected an object");
        // Name the entry by its content name where one is given, so errors are easy to find.
        for (const auto& [key, value] : entry.items()) {
            // "_name" and names such as "_skillName" qualify. The length test leaves out a bare
            // "_Name", which has exactly 5 characters.
            const bool nameField = key == "_name" || (key.size() > 5 && key[0] == '_' && EndsWith(key, "Name"));
            if (nameField && value.is_string() && !value.get<std::string>().empty()) {
                label += " (" + value.get<std::string>() + ")";
                break;
            }
        }
        // The template is read once, with the first entry named in its mistakes.
        if (templateNode && !prepared) {
            // Prepared inside the loop, so a catalogue with an empty list never builds its
            // template and reports no mistakes in it.
            prepared = PrepareTemplate(*templateNode, file, label);
            if (error_) return;
        }
        TemplateCopy copy;
        auto object = prepared ? CopyTemplate(*prepared, copy) : std::make_unique<SceneObject>(label);
        // "$in" puts one entry in another container (a lock over the row it locks).
        SceneObject* target = container;
        if (entry.contains("$in")) {
            const Json& in = entry["$in"];
            // A "$in" that is not a string ends in the same failure as an unknown name, and the
            // message prints the value as it was written.
            target = in.is_string() ? screen_.Find(in.get<std::string>()) : nullptr;
            if (!target) return Fail(file, label, "$in", "no object named " + in.dump());
        }
        // Named before it joins the screen, so the screen's name index takes it once.
        Component& component = object->AddComponent(type->create());
        // The fields have to be set before ContentName is asked, since the name is made from them:
        // a Room's, for example, from its kind and number.
        SetPlainFields(component, *type, entry, file, label, /*catalogueEntry=*/true);
        const std::string contentName = component.ContentName();
        if (!contentName.empty()) object->SetName(contentName);
        // `object` is empty after the move, so the records below use this reference to the object
        // now owned by the target.
        SceneObject& added = target->AddChild(std::move(object));
        const std::string_view entryName = Keep(contentName.empty() ? label : contentName);
        // What the template brought refers to this entry.
        if (prepared) {
            // Slot i of the copy belongs to record i of the template. The record is copied for
            // what all entries share, such as the type, the fields and the file, and then pointed
            // at this entry's own component and root. This is how "$entry" comes to mean a
            // different row in each copy.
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
        // `&entry` points into the document, so the document must outlive the later checks that
        // read the fields through it.
        components_.push_back({&component, type, &entry, &added, file, entryName, keptTemplateName});
        if (error_) return;
    }
}

// Builds a template as the first entry would, keeping aside what its objects wait for.
std::unique_ptr<PreparedTemplate> ScreenBuilder::PrepareTemplate(const Json& node, const std::string& file, const std::string& label) {
    // BuildNode appends to the same lists as the rest of the screen, so the sizes before it mark
    // where the template's share begins. With 12 bindings before and 15 after, the last 3 are
    // moved aside and the list is back at 12. Left there, they would be resolved for the template
    // itself, which never joins the screen.
    auto prepared = std::make_unique<PreparedTemplate>();
    const auto bindingsBefore = static_cast<std::ptrdiff_t>(bindings_.size());
    const auto componentsBefore = static_cast<std::ptrdiff_t>(components_.size());
    // Set just while the template is being built; CopyObject later makes components again from the
    // recipes gathered in that time.
    recipes_ = &prepared->recipes;
    prepared->root = BuildNode(node, file, label, nullptr, 0);
    recipes_ = nullptr;
    prepared->bindings.assign(bindings_.begin() + bindingsBefore, bindings_.end());
    bindings_.erase(bindings_.begin() + bindingsBefore, bindings_.end());
    prepared->components.assign(components_.begin() + componentsBefore, components_.end());
    components_.erase(components_.begin() + componentsBefore, components_.end());
    // These indexes are keyed by address, which holds because the template's tree is kept
    // unchanged in `prepared` while copies are made from it.
    for (std::size_t i = 0; i < prepared->bindings.size(); ++i) prepared->bindingIndex[prepared->bindings[i].binding] = i;
    for (std::size_t i = 0; i < prepared->components.size(); ++i) {
        prepared->componentIndex[prepared->components[i].component] = i;
    }
    return prepared;
}

// The slots must have their full size before the copying starts, since CopyObject fills them by
// index and not by appending.
std::unique_ptr<SceneObject> ScreenBuilder::CopyTemplate(const PreparedTemplate& prepared, TemplateCopy& copy) {
    copy.bindings.assign(prepared.bindings.size(), nullptr);
    copy.components.assign(prepared.components.size(), nullptr);
    return CopyObject(prepared, *prepared.root, copy);
}

// Objects in the order BuildNode makes them (each before its children), widgets as read,
// components made again from their recipes.
std::unique_ptr<SceneObject> ScreenBuilder::CopyObject(const PreparedTemplate& prepared, const SceneObject& original,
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
    // Bindings are noted after the widgets have been copied, because what is kept is the address
    // of a binding inside the new object. Those lists must not grow or shrink afterwards, or the
    // queued addresses would no longer hold.
    if (object->button) NoteCopiedBindings(prepared, original.button->click, object->button->click, copy);
    if (object->input) NoteCopiedBindings(prepared, original.input->endEdit, object->input->endEdit, copy);
    if (object->animator) NoteCopiedBindings(prepared, original.animator->finish, object->animator->finish, copy);
    for (const auto& component : original.Components()) {
        auto recipe = prepared.recipes.find(component.get());
        // A component without a recipe cannot be made again and is left out of the copy.
        if (recipe == prepared.recipes.end()) continue;
        Component& made = object->AddComponent(recipe->second.type->create());
        // Replays the values read from the template through the same setters. Whatever still has
        // to be looked up is not among them; the pending slot below passes it on to the checks.
        for (const auto& [decl, value] : recipe->second.fields) decl->set(made, value);
        auto pending = prepared.componentIndex.find(component.get());
        if (pending != prepared.componentIndex.end()) copy.components[pending->second] = &made;
    }
    object->ReserveChildren(original.ChildCount());
    for (const auto& child : original.Children()) object->AddChild(CopyObject(prepared, *child, copy));
    return object;
}

void ScreenBuilder::NoteCopiedBindings(const PreparedTemplate& prepared, const std::vector<Binding>& original,
                               std::vector<Binding>& copied, TemplateCopy& copy) {
    // `copied` is a copy of `original`, so equal positions match. If the template's pending
    // binding 4 is the second of this click, slot 4 receives the address of `copied[1]`.
    for (std::size_t i = 0; i < original.size(); ++i) {
        auto pending = prepared.bindingIndex.find(&original[i]);
        if (pending != prepared.bindingIndex.end()) copy.bindings[pending->second] = &copied[i];
    }
}

}  // namespace lifelong
