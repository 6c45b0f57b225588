// The build of the screen from the merged content, a stage at a time: the layout (its root's own
// fields, then each of the root's children), then the catalogues, then the references and checks.
// Index of the stages, each in its own file:
//   ScreenBuilder.cpp    the stages in turn, mistakes, the files and texts' folders of the parts
//   BuildObjects.cpp     objects and widgets, labels' texts, bindings as read
//   BuildComponents.cpp  components and their fields, the texts they default to
//   BuildCatalogues.cpp  catalogue entries and the templates they copy
//   BuildChecks.cpp      references, parts, controllers, bindings resolved, rules and checks
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/BuildHelpers.h"
#include "content/ContentBuilding.h"
#include "content/ContentDocuments.h"
#include "content/ContentError.h"
#include "content/ContentTexts.h"
#include "platform/Screen.h"

namespace lifelong {

using build::ComponentRecipe;
using build::PendingBinding;
using build::PendingComponent;
using build::PreparedTemplate;
using build::TemplateCopy;

class ScreenBuilder : public ContentBuilding {
public:
    ScreenBuilder(const ContentDocuments& documents, Screen& screen) : docs_(documents), screen_(screen) {}
    std::optional<ContentError> Run();
    // The layout (its root's own fields, then each of the root's children), then the
    // catalogues, then the references and checks.
    bool Step() override;
    std::optional<ContentError> Error() const override { return error_; }

private:
    enum class Part { LayoutRoot, LayoutChildren, Catalogues, Checks, Done };
    // The root as BuildNode makes it, its children left for BuildNextLayoutChild.
    void BeginLayout();
    // The root's next child built, as BuildNode would in its turn; false when none remained, and
    // the root then joins the screen.
    bool BuildNextLayoutChild();
    void ResolveAndCheck();
    void Fail(std::string_view file, std::string_view entry, std::string field, std::string problem);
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
    std::string TemplateFile(std::string_view name) const;
    const Json* Template(const std::string& name) const;
    const std::string& Keep(std::string name) { return keptNames_.emplace_back(std::move(name)); }
    std::unique_ptr<SceneObject> BuildNode(const Json& node, const std::string& file, const std::string& parentPath,
                                           SceneObject* entryRoot, int depth);
    std::unique_ptr<SceneObject> BuildMarkedNode(const Json& node, const std::string& file, const std::string& parentPath,
                                                 SceneObject* entryRoot, int depth);
    std::unique_ptr<SceneObject> BuildFromTemplate(const Json& node, const std::string& file,
                                                   const std::string& parentPath, SceneObject* entryRoot, int depth);
    void ReadNodeField(SceneObject& object, const std::string& key, const Json& value, const std::string& file,
                       const std::string& path, SceneObject* entryRoot, int depth);
    bool CheckKeys(const Json& value, std::initializer_list<const char*> allowed, const std::string& file,
                   const std::string& path, const std::string& field);
    template <class T>
    bool ReadValue(const Json& value, const char* key, T& out, const std::string& file, const std::string& path,
                   const std::string& field);
    void ReadLabel(SceneObject& object, const Json& value, const std::string& file, const std::string& path);
    // A label (or an input's placeholder) laid out in English with its five translations from
    // texts/ui.json.
    void AddLanguageItem(SceneObject& object, const std::string& key, bool placeholder, const std::string& file,
                         const std::string& path, const char* field);
    // The texts of `key` in the folder being built, or the core's.
    bool ReadSixTexts(const std::string& key, DynamicText& out, const std::string& entry);
    bool ReadSixTextsValue(const Json& value, DynamicText& out, const std::string& file, const std::string& entry,
                           const std::string& field);
    void ReadImage(SceneObject& object, const Json& value, const std::string& file, const std::string& path);
    void ReadButton(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                    SceneObject* entryRoot);
    void ReadSlider(SceneObject& object, const Json& value, const std::string& file, const std::string& path);
    void ReadDropdown(SceneObject& object, const Json& value, const std::string& file, const std::string& path);
    void ReadInput(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                   SceneObject* entryRoot);
    void ReadAnimator(SceneObject& object, const Json& value, const std::string& file, const std::string& path,
                      SceneObject* entryRoot);
    void ReadBindings(const Json& value, std::vector<Binding>& out, const std::string& file, const std::string& path,
                      const std::string& field, SceneObject* entryRoot);
    // While a template is prepared, every component it brings is noted with the values set on
    // it, so each copy gets the same components without reading the JSON again.
    Component& AddNewComponent(SceneObject& object, const ComponentType& type);
    void SetField(Component& component, const FieldDecl& decl, FieldValue value);
    void AddComponentFromJson(SceneObject& object, const Json& json, const std::string& file,
                              const std::string& entry, SceneObject* entryRoot);
    void AddComponentFromJson(SceneObject& object, const Json& json, const std::string& file,
                              const std::string& entry, SceneObject* entryRoot, bool);
    // Fields that need no other object are set at once, so a catalogue entry knows its name.
    // A catalogue entry's "$in" is its place, read by the catalogue.
    void SetPlainFields(Component& component, const ComponentType& type, const Json& json, const std::string& file,
                        const std::string& entry, bool catalogueEntry = false);
    std::optional<FieldValue> ParseField(const FieldDecl& decl, const Json& value, const std::string& file,
                                         const std::string& entry);
    void BuildCatalogue(const std::string& file, const Json& document);
    // Builds a template as the first entry would, keeping aside what its objects wait for.
    std::unique_ptr<PreparedTemplate> PrepareTemplate(const Json& node, const std::string& file, const std::string& label);
    std::unique_ptr<SceneObject> CopyTemplate(const PreparedTemplate& prepared, TemplateCopy& copy);
    // Objects in the order BuildNode makes them (each before its children), widgets as read,
    // components made again from their recipes.
    static std::unique_ptr<SceneObject> CopyObject(const PreparedTemplate& prepared, const SceneObject& original,
                                                   TemplateCopy& copy);
    static void NoteCopiedBindings(const PreparedTemplate& prepared, const std::vector<Binding>& original,
                                   std::vector<Binding>& copied, TemplateCopy& copy);
    SceneObject* Resolve(const std::string& reference, SceneObject* entryRoot, std::string_view file,
                         std::string_view entry, const std::string& field);
    bool CarriesComponent(SceneObject* object, const std::string& component, std::string_view file,
                          std::string_view entry, const std::string& field);
    void SetReferenceFields(PendingComponent& pending);
    void ResolveParts(const PendingComponent& pending);
    SceneObject* FindPart(const PendingComponent& pending, const PartDecl& part, const std::vector<SceneObject*>& found);
    std::string TemplateHint(const PendingComponent& pending) const;
    // A button part's click, or an input part's end of editing.
    static bool CallsWithOwnObject(const SceneObject& part, const std::string& action, SceneObject& own);
    // The first component of each type, for the controllers that components ask for.
    void IndexControllers();
    void ResolveControllers(const PendingComponent& pending);
    void CheckRules(const PendingComponent& pending);
    // A value that must name something of another file, or be a web address.
    std::string ValueProblem(NamedIn rule, const std::string& value) const;
    void CheckValueRules(const PendingComponent& pending);
    void CheckNamedArguments(const PendingBinding& pending, const Binding& binding, const std::vector<ParamDecl>& params);
    // Content that names no target calls whoever the table of subsystems says answers the action.
    bool ResolveTarget(PendingBinding& pending, Binding& binding);
    void ResolveBinding(PendingBinding& pending);
    bool ReadArg(const ParamDecl& decl, const Json& value, const PendingBinding& pending, Binding& binding);
    void CheckSingles();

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

}  // namespace lifelong
