// The stages of the build in turn, the mistake that stops it, and what each part of the tree was
// laid out by: its file, named in its mistakes, and its folder, whose texts it reads.
#include "content/ScreenBuilder.h"

namespace lifelong {

using namespace build;

std::optional<ContentError> ScreenBuilder::Run() {
    while (Step()) {
    }
    return error_;
}

// The layout (its root's own fields, then each of the root's children), then the
// catalogues, then the references and checks.
bool ScreenBuilder::Step() {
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

// The root as BuildNode makes it, its children left for BuildNextLayoutChild.
void ScreenBuilder::BeginLayout() {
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
bool ScreenBuilder::BuildNextLayoutChild() {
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

void ScreenBuilder::ResolveAndCheck() {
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

void ScreenBuilder::Fail(std::string_view file, std::string_view entry, std::string field, std::string problem) {
    if (!error_) error_ = ContentError{std::string(file), std::string(entry), std::move(field), std::move(problem)};
}

std::string ScreenBuilder::TemplateFile(std::string_view name) const {
    const Json* node = Template(std::string(name));
    return node ? node->value(kFileMark, std::string()) : std::string();
}

const Json* ScreenBuilder::Template(const std::string& name) const {
    if (!docs_.layout.contains("templates")) return nullptr;
    const Json& templates = docs_.layout["templates"];
    if (!templates.is_object() || !templates.contains(name)) return nullptr;
    return &templates[name];
}

}  // namespace lifelong
