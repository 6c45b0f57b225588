// A baby's picture and gender, naming it, the children at start-up, and the new lives.
#include "family/ChildrenController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "family/ChildrenKeys.h"
#include "family/Person.h"
#include "platform/Random.h"
#include "platform/RichText.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// The first pictures of each children's set are boys, the rest girls.
constexpr int kWhiteBoys = 12;
constexpr int kAfricanBoys = 3;
// The count is saved in 8 bits: the 255th child is the last one.
constexpr int kMostChildren = 255;

// Turns a child's index into the text that completes its store keys, counted from 0: the first
// child's name is kept under "0".
std::string Number(int i) { return std::to_string(i); }

// Spaces of any script count as nothing typed: a name must show something.
bool OnlySpaces(std::string_view text) {
    static constexpr std::string_view kWideSpaces[] = {"\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                                       "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009",
                                                       "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};
    // Takes one space at a time off the front. An empty text gives true at once; a space followed
    // by a no-break space is used up in two turns and gives true, while a space followed by "Ann"
    // stops at the "A" and gives false.
    while (!text.empty()) {
        if (std::string_view(" \t\n\r\f\v").find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
            continue;
        }
        // A wide space takes several bytes, so it is matched and removed as a whole; testing
        // single bytes could cut into a letter that shares some of them.
        auto wide = std::find_if(std::begin(kWideSpaces), std::end(kWideSpaces),
                                 [text](std::string_view space) { return text.starts_with(space); });
        if (wide == std::end(kWideSpaces)) return false;
        text.remove_prefix(wide->size());
    }
    return true;
}

// A child's entry is laid out as a person's: its name, picture, relation bar and relation text.
constexpr PartWidget kChildRowViews[] = {PartWidget::Label, PartWidget::Image, PartWidget::Slider, PartWidget::Label};

// A widget kind without its own case counts as present, so a kind added to kChildRowViews goes
// unchecked until it gets one.
bool Carries(const SceneObject& object, PartWidget widget) {
    switch (widget) {
        case PartWidget::Label: return static_cast<bool>(object.label);
        case PartWidget::Image: return static_cast<bool>(object.image);
        case PartWidget::Slider: return static_cast<bool>(object.slider);
        default: return true;
    }
}

// Positions matter, not names: the first four children must carry the parts in the order of
// kChildRowViews. The first mismatch ends the check, and its number counts from 0.
std::optional<FieldProblem> ChildTemplateProblem(const SceneObject& row) {
    if (!row.button) return FieldProblem{"childTemplate", "must be a button (a click selects the child)"};
    for (std::size_t i = 0; i < std::size(kChildRowViews); ++i) {
        const SceneObject* view = row.Child(i);
        if (!view || !Carries(*view, kChildRowViews[i])) {
            return FieldProblem{"childTemplate", "child #" + std::to_string(i) +
                                                     " must be the name label, the picture, the relation slider and the relation label, in this order"};
        }
    }
    return std::nullopt;
}

// Each grown-up set of the player's people holds a grown-up picture for every child picture of
// its set, and a picture index is saved in 8 bits.
std::optional<FieldProblem> PictureSetsProblem(const ChildrenController& children) {
    const GameManager* core = children.GetScreen().First<GameManager>();
    // The grown-up sets belong to the game manager. On a screen without one the whole check is
    // passed over, the children's own sets included.
    if (!core) return std::nullopt;
    struct Sets {
        std::string_view children, grownUps;
        const std::vector<std::string>& childPictures;
        const std::vector<std::string>& grownUpPictures;
    };
    const Sets sets[] = {{"whiteChilds", "whitePeople", children.whiteChilds, core->whitePeople},
                         {"africanChilds", "africanPeople", children.africanChilds, core->africanPeople}};
    for (const Sets& set : sets) {
        if (set.childPictures.empty()) return FieldProblem{std::string(set.children), "needs one picture at least"};
        // The indexes of 256 pictures run from 0 to 255 and fit in 8 bits; one more picture would
        // need 256.
        if (set.childPictures.size() > 256) return FieldProblem{std::string(set.children), "holds 256 pictures at most"};
        // A child's index must also exist in the grown-up set, so that set may be longer but never
        // shorter: 15 child pictures need 15 grown-up ones or more.
        if (set.grownUpPictures.size() < set.childPictures.size()) {
            return FieldProblem{std::string(set.grownUps), "needs a grown-up picture for each of the " +
                                                               std::to_string(set.childPictures.size()) + " in " +
                                                               std::string(set.children)};
        }
    }
    return std::nullopt;
}

}  // namespace

void ChildrenController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<ChildrenController>(); });
    type.single = true;
    using C = ChildrenController;
    type.fields = {
        ObjectField("childNameInput", &C::childNameInput), ObjectField("childNamePanel", &C::childNamePanel),
        ObjectField("babyGender", &C::babyGender), ObjectField("childrenList", &C::childrenList),
        ObjectField("startAsChild", &C::startAsChild), ObjectField("childTemplate", &C::childTemplate),
        ObjectField("childrenParent", &C::childrenParent),
        StringField("boyGender", &C::boyGender), StringField("girlGender", &C::girlGender),
        StringListField("whiteChilds", &C::whiteChilds), StringListField("africanChilds", &C::africanChilds),
        TextsField("NameExists_LN", &C::NameExists_LN), TextsField("BabyBorn_LN", &C::BabyBorn_LN),
        TextsField("TooManyChildren_LN", &C::TooManyChildren_LN),
    };
    // The methods below use core_ without a null test, so it must be set before any of them runs.
    type.controllers = {ControllerField(&C::core_)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& children = static_cast<const ChildrenController&>(c);
        // Without a template only the picture sets are checked; AddChild then adds no entries.
        if (children.childTemplate) {
            if (auto problem = ChildTemplateProblem(*children.childTemplate)) return problem;
        }
        return PictureSetsProblem(children);
    };
}

// HaveBaby draws from this set and ChildPicture looks up in it, so a saved index has a meaning
// only together with the player's isAfrican.
const std::vector<std::string>& ChildrenController::ChildPictures() const {
    return core_->isAfrican ? africanChilds : whiteChilds;
}

// A picture index the set does not have (a damaged save) shows the first picture.
std::string ChildrenController::ChildPicture(std::int32_t id) const {
    const std::vector<std::string>& set = ChildPictures();
    // Must come before the fallback to 0, which would read past the end of an empty set.
    if (set.empty()) return {};
    if (id < 0 || static_cast<std::size_t>(id) >= set.size()) id = 0;
    return set[static_cast<std::size_t>(id)];
}

// With no input object, or one without an input part, the text is empty, which BabySave refuses as
// a blank name.
std::string ChildrenController::TypedName() const {
    return childNameInput && childNameInput->input ? childNameInput->input->text : std::string();
}

// Every person and child on the screen has a name of their own.
bool ChildrenController::NameInUse(const std::string& name) {
    const std::vector<Person*> people = GetScreen().All<Person>();
    // The comparison is exact: "Ann" and "ann" count as two names, and so do "Ann" and "Ann " with
    // a space at its end.
    return std::any_of(people.begin(), people.end(), [&name](const Person* person) { return person->_personName == name; });
}

// Leaves `child` on the entry just added, for BabySaved to load. Without a template or a parent
// nothing is added and `child` stays as it was.
void ChildrenController::AddChild(const std::string& name, std::int32_t pictureId) {
    if (!childTemplate || !childrenParent) return;
    child = &Person::AddChildEntry(*childTemplate, *childrenParent, name, ChildPicture(pictureId));
}

// Keeps a copy of the player's name for LoadChildrenStep, which builds the name of a child without
// a saved one from it. The event must therefore come before that step; a name not chosen counts as
// empty.
void ChildrenController::PlayerNamed(const lifelong::PlayerNamed& event) {
    playerName_ = event.chosen ? std::string(event.name) : std::string();
}

// Draws the baby's picture, and the picture decides the gender shown. The index stays in
// childIndex until BabySaved stores it, so this must run before the baby is saved.
void ChildrenController::HaveBaby() {
    const int n = static_cast<int>(ChildPictures().size());
    const int boys = core_->isAfrican ? kAfricanBoys : kWhiteBoys;
    // An empty set takes index 0 without a draw, and the cap at 255 keeps the cast to 8 bits from
    // wrapping.
    childIndex = n > 0 ? static_cast<std::uint8_t>(std::min(Draws(kRandomStream).Range(0, n), 255)) : 0;
    // The boys come first in a set, so their count is the first girl's index: 11 is a boy and 12 a
    // girl in the white set, 2 and 3 in the African one.
    if (babyGender) babyGender->SetPicture(childIndex < boys ? boyGender : girlGender);
}

// Refuses a blank name, then one in use, then a child too many. Each refusal returns before
// BabySaved, so nothing is stored and the drawn picture is kept for the next try.
void ChildrenController::BabySave() {
    const std::string name = TypedName();
    if (OnlySpaces(name)) return core_->RefuseTypedValue(core_->red);
    if (NameInUse(name)) return core_->Message(NameExists_LN.GetText());
    // Without this stop the 8-bit count in BabySaved would go from 255 to 0 and the children would
    // be lost at the next load.
    if (childCount >= kMostChildren) {
        return core_->Message(TooManyChildren_LN.GetText(), core_->InvalidValue_LN.GetText(), core_->red);
    }
    BabySaved();
}

// Does no checks of its own; BabySave must have accepted the typed name first.
void ChildrenController::BabySaved() {
    const std::string name = TypedName();
    AddChild(name, childIndex);
    if (childNamePanel) childNamePanel->SetActive(false);
    KeyValueStore& store = *Platform().store;
    // The count before it is raised is the new child's index: with two children saved, the third
    // goes under "2" and the count then becomes 3. LoadChildrenStep reads the indexes below the
    // count.
    kChildName.Set(store, Number(childCount), name);
    kChildSprite.Set(store, Number(childCount), childIndex);
    childCount = static_cast<std::uint8_t>(childCount + 1);
    kChildCount.Set(store, childCount);
    // Sent after the child's keys and the new count are written, so a listener that reads the
    // store finds the child there.
    core_->Publish(ChildBorn{});
    if (child) child->LoadDatas();
    if (startAsChild) startAsChild->SetInteractable(true);
    core_->Message(BabyBorn_LN.GetText() + "\n" + AsPlainInRich(name), core_->Great_LN.GetText(), core_->green);
    if (childNameInput) childNameInput->SetInputText("");
    core_->UnlockAchievement(kChildAchievement);
}

void ChildrenController::LoadChildrenStep() {
    const KeyValueStore& store = *Platform().store;
    // Clamped before the cast: a stored -3 gives 0 and 300 gives 255, where the bare cast would
    // turn 300 into 44.
    childCount = static_cast<std::uint8_t>(std::clamp(kChildCount.Get(store), 0, kMostChildren));
    const std::string missingName = playerName_ + "Jr";
    for (int i = 0; i < childCount; ++i) {
        const std::int32_t id = kChildSprite.Get(store, Number(i));
        // Asks whether the key exists, so only a name that was never saved is replaced: for a
        // player called Ann the child becomes "AnnJr".
        const std::string name = kChildName.IsIn(store, Number(i)) ? kChildName.Get(store, Number(i)) : missingName;
        // The saved picture index goes in unchecked; ChildPicture replaces one outside the set.
        AddChild(name, id);
    }
    if (startAsChild) startAsChild->SetInteractable(childCount > 0);
}

// Runs both kinds of new life; a null heir means a start from nothing. The order matters: what
// must survive is gathered first, then the store is wiped, then the gathered keys are written
// back.
void ChildrenController::BeginNewLife(const Heir* heir) {
    CarriedKeys carried;
    // Listeners must add to `carried` during this call and may still read the old life's keys.
    // Both pointers lead to objects that end with the action, so none may be kept.
    core_->Publish(NewLifeStarts{heir, &carried});
    KeyValueStore& store = *Platform().store;
    store.DeleteAll();
    carried.WriteTo(store);
    // The game starts again once the action is over; the wipe and the new life's first keys are
    // writes of one action, which the store commits as one batch: a kill finds one life or the other.
    GetScreen().RequestReload();
}

void ChildrenController::StartNewLife() { BeginNewLife(nullptr); }

void ChildrenController::FillChildrenList() {
    // With no children the list keeps the options it had.
    if (childCount == 0 || !childrenList) return;
    std::vector<std::string> names;
    // Names go in by child index, so the position picked in the list is the child's number;
    // StartNewLifeAsChild depends on this order.
    for (int i = 0; i < childCount; ++i) names.push_back(kChildName.Get(*Platform().store, Number(i)));
    childrenList->SetOptions(std::move(names));
}

void ChildrenController::StartNewLifeAsChild() {
    if (!childrenList || !childrenList->dropdown || childCount == 0) return;
    const int i = childrenList->dropdown->selected;
    // A selection that matches no saved child is ignored, before any key is read or wiped.
    if (i < 0 || i >= childCount) return;
    KeyValueStore& store = *Platform().store;
    const std::vector<std::string>& options = childrenList->dropdown->options;
    // The name shown in the list is preferred; the stored one serves when the list has fewer
    // options than the selected position needs.
    const std::string name = static_cast<std::size_t>(i) < options.size() ? options[static_cast<std::size_t>(i)]
                                                                           : kChildName.Get(store, Number(i));
    // Name and picture are copied here because BeginNewLife deletes the keys they come from.
    const Heir heir{name, kChildSprite.Get(store, Number(i))};
    BeginNewLife(&heir);
}

}  // namespace lifelong
