// The children's row: the start-up step that brings the children back into the people list, the
// controller's fields of the naming and new-life panels, and the baby and new-life actions.
#include "family/ChildrenActions.h"

#include "core/GameManager.h"
#include "family/ChildrenKeys.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// A child's entry is laid out as a person's: its name, picture, relation bar and relation text.
constexpr PartWidget kChildRowViews[] = {PartWidget::Label, PartWidget::Image, PartWidget::Slider, PartWidget::Label};

// Tells whether the object has the part asked for. A widget kind without a case of its own counts
// as present, so a new kind in kChildRowViews needs a case here to be checked.
bool Carries(const SceneObject& object, PartWidget widget) {
    switch (widget) {
        case PartWidget::Label: return static_cast<bool>(object.label);
        case PartWidget::Image: return static_cast<bool>(object.image);
        case PartWidget::Slider: return static_cast<bool>(object.slider);
        default: return true;
    }
}

// Checks the button first, then the row's first four children by position, and reports only the
// first problem found. Children after the fourth are not looked at.
std::optional<FieldProblem> ChildTemplateProblem(const SceneObject& row) {
    if (!row.button) return FieldProblem{"childTemplate", "must be a button (a click selects the child)"};
    for (std::size_t i = 0; i < std::size(kChildRowViews); ++i) {
        const SceneObject* view = row.Child(i);
        // The null test comes first because Carries takes a reference, so a missing child is
        // reported like one of the wrong kind.
        if (!view || !Carries(*view, kChildRowViews[i])) {
            // The number counts from 0: a row whose third child has no slider is reported as child
            // #2.
            return FieldProblem{"childTemplate", "child #" + std::to_string(i) +
                                                     " must be the name label, the picture, the relation slider and the relation label, in this order"};
        }
    }
    return std::nullopt;
}

// Each grown-up set holds a grown-up picture for every child picture of its set, and a picture
// index is saved in 8 bits.
std::optional<FieldProblem> PictureSetsProblem(const GameManager& manager) {
    // The lists are held by reference, so a row of this table is good only while the manager
    // lives; it is used within this call alone.
    struct Sets {
        std::string_view children, grownUps;
        const std::vector<std::string>& childPictures;
        const std::vector<std::string>& grownUpPictures;
    };
    const Sets sets[] = {{"whiteChilds", "whitePeople", manager.whiteChilds, manager.whitePeople},
                         {"africanChilds", "africanPeople", manager.africanChilds, manager.africanPeople}};
    for (const Sets& set : sets) {
        if (set.childPictures.empty()) return FieldProblem{std::string(set.children), "needs one picture at least"};
        // 256 pictures have the indexes 0 to 255, the whole range of 8 bits; a 257th would have
        // index 256, which does not fit.
        if (set.childPictures.size() > 256) return FieldProblem{std::string(set.children), "holds 256 pictures at most"};
        // Extra grown-up pictures are allowed, missing ones are not: with 15 child pictures, 14
        // grown-up ones are refused and 20 pass. The problem names the grown-up field, since that
        // is the list to extend.
        if (set.grownUpPictures.size() < set.childPictures.size()) {
            return FieldProblem{std::string(set.grownUps), "needs a grown-up picture for each of the " +
                                                               std::to_string(set.childPictures.size()) + " in " +
                                                               std::string(set.children)};
        }
    }
    return std::nullopt;
}

// The step keeps a pointer to the manager and runs after this function has returned, so the
// manager must outlive its load steps.
void AddChildrenLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(LoadPhase::Children, [gm] { gm->LoadChildrenStep(); });
}

// Wraps a plain GameManager method as an action and drops the arguments and the calling object.
// The cast is not checked at run time, so the result may be put only on a type whose components
// are GameManagers.
ActionDecl ChildrenAction(void (GameManager::*action)()) {
    return {{}, [action](Component& c, const std::vector<BindingArg>&, SceneObject&) {
                (static_cast<GameManager&>(c).*action)();
            }};
}

// Adds to a type that is already registered: fields are appended, methods are set by name, and the
// check is chained to the one already there.
void RegisterChildrenActions(ComponentType& type) {
    using G = GameManager;
    // The temporary list lives until the loop ends, and its elements are not const, so each field
    // can be moved out of it.
    for (FieldDecl& field : std::vector<FieldDecl>{
             ObjectField("childNameInput", &G::childNameInput), ObjectField("childNamePanel", &G::childNamePanel),
             ObjectField("babyGender", &G::babyGender), ObjectField("childrenList", &G::childrenList),
             ObjectField("startAsChild", &G::startAsChild), ObjectField("childTemplate", &G::childTemplate),
             StringField("boyGender", &G::boyGender), StringField("girlGender", &G::girlGender),
             StringListField("whiteChilds", &G::whiteChilds), StringListField("africanChilds", &G::africanChilds),
             TextsField("NameExists_LN", &G::NameExists_LN), TextsField("BabyBorn_LN", &G::BabyBorn_LN),
             TextsField("TooManyChildren_LN", &G::TooManyChildren_LN)}) {
        type.fields.push_back(std::move(field));
    }
    auto& m = type.methods;
    m["HaveBaby"] = ChildrenAction(&G::HaveBaby);
    m["BabySave"] = ChildrenAction(&G::BabySave);
    m["StartNewLife"] = ChildrenAction(&G::StartNewLife);
    m["FillChildrenList"] = ChildrenAction(&G::FillChildrenList);
    m["StartNewLifeAsChild"] = ChildrenAction(&G::StartNewLifeAsChild);
    // The earlier check is taken out before type.check is assigned; otherwise the assignment would
    // drop it and its rules would no longer run.
    auto previous = std::move(type.check);
    type.check = [previous](const Component& c) -> std::optional<FieldProblem> {
        if (previous) {
            // The earlier check's problem wins, and the children's rules are tried only when it
            // finds none.
            if (auto problem = previous(c)) return problem;
        }
        const GameManager& manager = static_cast<const GameManager&>(c);
        // A manager with no template passes this part; its picture sets are still checked below.
        if (manager.childTemplate) {
            if (auto problem = ChildTemplateProblem(*manager.childTemplate)) return problem;
        }
        return PictureSetsProblem(manager);
    };
}

}  // namespace

Subsystem ChildrenSubsystem() {
    return {"children", nullptr, AddChildrenLoadSteps, RegisterChildrenActions, ChildrenSavedKeys};
}

}  // namespace lifelong
