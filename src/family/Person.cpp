// A person's entry: its saved relation, its four views by position, its click that selects it,
// and the relation loss of a person who was close when the game started.
#include "family/Person.h"

#include <algorithm>

#include "core/Components.h"
#include "core/ScreenControls.h"
#include "family/PeopleController.h"
#include "family/PeopleKeys.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

constexpr int kMinRelation = 0;
constexpr int kMaxRelation = 100;
// A person at this relation or more at start-up loses kRelationLoss every kRelationLossSeconds.
constexpr int kCloseRelation = 80;
constexpr int kRelationLoss = 10;
constexpr double kRelationLossSeconds = 30;
// A person never met is a near stranger again at each start: [0, 20).
constexpr int kStrangerRelationEnd = 20;

// The saved relation, or none when the key is missing or holds a value that is not a whole number:
// two reads with different defaults agree only on a stored int.
std::optional<std::int32_t> SavedRelation(const KeyValueStore& store, const std::string& name) {
    const std::string key = kPersonRelation.Key(name);
    const std::int32_t first = store.GetInt(key, 0);
    if (first != store.GetInt(key, 1)) return std::nullopt;
    return first;
}

std::int8_t Clamped(std::int64_t value) {
    return static_cast<std::int8_t>(std::clamp<std::int64_t>(value, kMinRelation, kMaxRelation));
}

}  // namespace

void Person::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Person>(); });
    type.fields = {StringField("_personName", &Person::_personName),
                   StringField("_personSprite", &Person::_personSprite),
                   BoolField("isAfrican", &Person::isAfrican, false), BoolField("isChild", &Person::isChild, false)};
    // Its views are found by position, as the entries made for children at run time are laid
    // out the same way.
    type.parts = {
        ChildPart({0}, &Person::_personText, PartWidget::Label),
        ChildPart({1}, &Person::_personImage, PartWidget::Image),
        ChildPart({2}, &Person::_relationshipSlider, PartWidget::Slider),
        ChildPart({3}, &Person::_relationText, PartWidget::Label),
    };
    type.controllers = {ControllerField(&Person::people)};
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const Person& person = static_cast<const Person&>(c);
        // The entry is clicked as a whole to select the person.
        if (!c.Object().button) return FieldProblem{"button", "the entry must be a button (a click selects the person)"};
        // "Single" is what a break-up stores for nobody; a person of that name would become the
        // partner of everyone who ever broke up.
        if (person._personName == kSingle) {
            return FieldProblem{"_personName", "\"Single\" is kept for having no partner; choose another name"};
        }
        if (auto clash = KeyClashOf(c)) return FieldProblem{"_personName", *clash};
        return std::nullopt;
    };
}

std::string Person::RelationText(int relation) { return "%" + std::to_string(relation); }

void Person::ShowRelation() {
    _relationshipSlider->SetSliderMax(kMaxRelation);
    _relationshipSlider->SetSliderValue(_relation);
    _relationText->SetText(RelationText(_relation));
}

void Person::BindShowPerson() {
    SceneObject& own = Object();
    if (!own.button) return;
    for (const Binding& binding : own.button->click) {
        const ObjectRef* first = binding.args.empty() ? nullptr : std::get_if<ObjectRef>(&binding.args.front());
        if (binding.action == "ShowPerson" && first && first->object == &own) return;
    }
    Binding showPerson;
    showPerson.target = std::string(PeopleController::kTypeName);
    showPerson.action = "ShowPerson";
    showPerson.args = {ObjectRef{&own}};
    showPerson.receiver = people;
    own.button->click.push_back(std::move(showPerson));
}

void Person::StartRelationLoss() {
    // Found again by id at each call, so an entry removed meanwhile is simply skipped.
    Screen& screen = GetScreen();
    const std::uint32_t id = Object().Id();
    Platform().scheduler->CallRepeating(kRelationLossSeconds, kRelationLossSeconds, [&screen, id] {
        SceneObject* object = screen.FindById(id);
        if (Person* person = object ? object->GetComponent<Person>() : nullptr) person->IncreaseRelation();
    });
}

Person& Person::AddChildEntry(const SceneObject& row, SceneObject& container, const std::string& name,
                             const std::string& picture) {
    PeopleController* people = container.GetScreen() ? container.GetScreen()->First<PeopleController>() : nullptr;
    auto copy = row.Clone();
    copy->SetName("Child " + name);
    copy->SetActive(true);
    auto made = std::make_unique<Person>();
    Person& person = *made;
    person._personName = name;
    person._personSprite = picture;
    person.isChild = true;
    person.people = people;
    copy->AddComponent(std::move(made));
    SceneObject& placed = container.AddChild(std::move(copy));
    // Like a catalogue person's row, a click opens the person view in place of the list.
    if (placed.button) {
        Component* controls = placed.GetScreen() ? placed.GetScreen()->FirstOfType(ScreenControls::kTypeName) : nullptr;
        SceneObject* personInfo = people ? people->personInfo : nullptr;
        SceneObject* peopleParent = people ? people->peopleParent : nullptr;
        for (const auto& [action, view] : {std::pair{"Show", personInfo}, std::pair{"Hide", peopleParent}}) {
            Binding binding;
            binding.target = std::string(ScreenControls::kTypeName);
            binding.action = action;
            binding.args = {ObjectRef{view}};
            binding.receiver = controls;
            placed.button->click.push_back(std::move(binding));
        }
    }
    person._personText = placed.Child(0);
    person._personImage = placed.Child(1);
    person._relationshipSlider = placed.Child(2);
    person._relationText = placed.Child(3);
    person._personText->SetText(name);
    person._personImage->SetPicture(picture);
    return person;
}

void Person::LoadDatas() {
    const std::optional<std::int32_t> saved = SavedRelation(*Platform().store, _personName);
    _relation = saved ? Clamped(*saved) : Clamped(Draws().Range(kMinRelation, kStrangerRelationEnd));
    BindShowPerson();
    _personText->SetText(_personName);
    _personImage->SetPicture(_personSprite);
    ShowRelation();
    if (_relation >= kCloseRelation) StartRelationLoss();
}

void Person::SetRelation(int value) {
    _relation = Clamped(value);
    ShowRelation();
    kPersonRelation.Set(*Platform().store, _personName, _relation);
    if (people) people->SelectedPersonFill();
}

void Person::IncreaseRelation() {
    _relation = Clamped(_relation - kRelationLoss);
    ShowRelation();
    kPersonRelation.Set(*Platform().store, _personName, _relation);
}

bool Person::isLove() const {
    const std::string love = kLove.Get(*Platform().store);
    return love != kSingle && !love.empty() && love == _personName;
}

bool Person::isMarried() const {
    const std::string married = kMarried.Get(*Platform().store);
    return married != kSingle && !married.empty() && married == _personName;
}

}  // namespace lifelong
