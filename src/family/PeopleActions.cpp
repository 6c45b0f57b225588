// The people's row: the `Person` type, the start-up step that loads every person and brings back
// the partner, the controller's fields of the person and partner views, and the actions on people.
#include "family/PeopleActions.h"

#include "core/GameManager.h"
#include "family/PeopleKeys.h"
#include "family/Person.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// The priced buttons show the price their own binding charges, in their child label whose name
// ends in "Price" ("CoffeePrice").
struct PricedAction {
    // Must equal the name the action is registered under in RegisterPeopleActions, since buttons
    // are found by it.
    std::string_view action;
    bool inGems;
};
// Each of these takes its price as the first argument. A new priced action needs a row here as
// well as its registration, or its buttons keep whatever label they were made with.
constexpr PricedAction kPricedActions[] = {
    {"ActivityWithFriend", false}, {"GiveGift", false}, {"MarriageWithCash", false}, {"MarriageWithGem", true}};

// Looks at direct children only and takes the first that matches. Null means the button shows no
// price, and FillPrices passes over it.
SceneObject* PriceLabel(const SceneObject& button) {
    for (std::size_t i = 0; i < button.ChildCount(); ++i) {
        SceneObject* child = button.Child(i);
        // A child without a label is skipped even if its name fits; the ending is matched with its
        // capital letter.
        if (child->label && child->Name().ends_with("Price")) return child;
    }
    return nullptr;
}

void FillPrices(GameManager& manager) {
    for (const PricedAction& priced : kPricedActions) {
        manager.ForEachButtonCalling(priced.action, [&manager, &priced](SceneObject& button, const Binding& binding) {
            SceneObject* label = PriceLabel(button);
            if (!label) return;
            // The price comes from the button's own binding, the same argument the action
            // receives. Two gift buttons bound with 50 and 200 therefore show 50 and 200, and a
            // changed binding needs no change to the label.
            const std::int64_t price = ArgInt(binding.args, 0);
            label->SetText(priced.inGems ? manager.GemFormat(price) : manager.MoneyFormat(static_cast<float>(price)));
        });
    }
}

void RegisterPeopleTypes(ComponentRegistry& registry) { Person::Register(registry); }

void AddPeopleLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    // The step runs after this function has returned, so it holds a copy of the pointer. The
    // manager has to be alive when the step runs.
    manager.AddLoadStep(LoadPhase::People, [gm] {
        gm->LoadPeopleStep();
        FillPrices(*gm);
    });
}

// An action on the selected person that takes no argument.
ActionDecl PersonAction(void (GameManager::*action)()) {
    // The cast is not checked at run time. It holds because these actions are added to the type
    // whose fields are GameManager's, so they must not be registered on another component.
    return {{}, [action](Component& c, const std::vector<BindingArg>&, SceneObject&) {
                (static_cast<GameManager&>(c).*action)();
            }};
}

// An action whose argument is a price the binding passes; a negative one stops the load.
ActionDecl PricedPersonAction(void (GameManager::*action)(int)) {
    // The declared range of 0 to INT32_MAX is also what lets the wider argument be narrowed to int
    // without loss.
    return {{{ArgKind::Int, {}, 0, INT32_MAX}}, [action](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                (static_cast<GameManager&>(c).*action)(static_cast<int>(ArgInt(args, 0)));
            }};
}

// The partner buttons are two at least (the wedding, then what a married couple does) and are buttons.
std::optional<FieldProblem> PartnerButtonsProblem(const GameManager& manager) {
    // SetPartnerButtons reaches the buttons by position, 0 for the wedding and 1 for the married
    // couple, so a shorter list would leave one state without its button.
    if (manager.loveButtons.size() < 2) {
        return FieldProblem{"loveButtons", "needs two buttons at least: the wedding's first, then the one for a married couple"};
    }
    // Buttons past the second are checked too, since SelectedPersonFill shows and hides the whole
    // list. The problem gives the position, counted from 0, and the object's name.
    for (std::size_t i = 0; i < manager.loveButtons.size(); ++i) {
        if (!manager.loveButtons[i]->button) {
            return FieldProblem{"loveButtons", "#" + std::to_string(i) + " (" + manager.loveButtons[i]->Name() + ") is not a button"};
        }
    }
    return std::nullopt;
}

void RegisterPeopleActions(ComponentType& type) {
    using G = GameManager;
    // The list is built as a named vector type because its elements can then be moved out below;
    // those of a bare initializer list are const. The vector lives until the loop ends.
    for (FieldDecl& field : std::vector<FieldDecl>{
             ObjectField("selectedPeopleText", &G::selectedPeopleText),
             ObjectField("selectedPeopleImage", &G::selectedPeopleImage),
             ObjectField("selectedPeopleSlider", &G::selectedPeopleSlider),
             ObjectField("selectedPeopleRelationText", &G::selectedPeopleRelationText),
             ObjectField("spouseImage", &G::spouseImage), ObjectField("spouseNameText", &G::spouseNameText),
             ObjectField("maritalStatusText", &G::maritalStatusText), ObjectField("loveButton", &G::loveButton),
             ObjectField("personInfo", &G::personInfo), ObjectField("peopleParent", &G::peopleParent),
             ObjectListField("loveButtons", &G::loveButtons), StringField("nullPersonSprite", &G::nullPersonSprite),
             StringListField("peopleNames", &G::peopleNames, false),
             TextsField("Married_LN", &G::Married_LN), TextsField("InLove_LN", &G::InLove_LN),
             TextsField("FallInLove_LN", &G::FallInLove_LN), TextsField("CannotLove_LN", &G::CannotLove_LN),
             TextsField("YouHaveLove_LN", &G::YouHaveLove_LN), TextsField("BrokeUp_LN", &G::BrokeUp_LN),
             TextsField("Kissed_LN", &G::Kissed_LN), TextsField("SpentTimeCompleted_LN", &G::SpentTimeCompleted_LN),
             TextsField("GaveMoney_LN", &G::GaveMoney_LN),
             TextsField("NotEnoughAskForMoney_LN", &G::NotEnoughAskForMoney_LN),
             TextsField("GaveGift_LN", &G::GaveGift_LN), TextsField("Fight_LN", &G::Fight_LN)}) {
        type.fields.push_back(std::move(field));
    }
    auto& m = type.methods;
    m["ShowPerson"] = {{{ArgKind::Object, std::string(Person::kTypeName)}},
                       [](Component& c, const std::vector<BindingArg>& args, SceneObject&) {
                           // An argument that yields no Person is ignored, so ShowPerson can take
                           // a reference and the earlier selection stays.
                           if (Person* person = ArgComponent<Person>(args, 0)) static_cast<G&>(c).ShowPerson(*person);
                       }};
    // These four go through PersonAction and work on whoever ShowPerson selected last; each does
    // nothing while nobody is selected.
    m["Love"] = PersonAction(&G::Love);
    m["BreakUp"] = PersonAction(&G::BreakUp);
    m["Kiss"] = PersonAction(&G::Kiss);
    m["Fight"] = PersonAction(&G::Fight);
    // The names of the four priced actions here are repeated in kPricedActions, which fills in
    // their labels.
    m["MarriageWithCash"] = PricedPersonAction(&G::MarriageWithCash);
    m["MarriageWithGem"] = PricedPersonAction(&G::MarriageWithGem);
    m["ActivityWithFriend"] = PricedPersonAction(&G::ActivityWithFriend);
    m["GiveGift"] = PricedPersonAction(&G::GiveGift);
    // The button pressed is the one that rests.
    m["AskForMoney"] = {{}, [](Component& c, const std::vector<BindingArg>&, SceneObject& source) {
                            // The button comes from the call itself and not from an argument, so
                            // the binding has nothing to pass.
                            static_cast<G&>(c).AskForMoney(&source);
                        }};
    // The type has room for one check, so the one already there is taken out and called from the
    // new one. Assigning without this would drop it.
    auto previous = std::move(type.check);
    type.check = [previous](const Component& c) -> std::optional<FieldProblem> {
        // There may be no earlier check, and calling an empty std::function throws.
        if (previous) {
            // The earlier check's problem is reported first; the partner buttons are looked at
            // only once it finds none.
            if (auto problem = previous(c)) return problem;
        }
        return PartnerButtonsProblem(static_cast<const GameManager&>(c));
    };
}

}  // namespace

Subsystem PeopleSubsystem() {
    return {"people", RegisterPeopleTypes, AddPeopleLoadSteps, RegisterPeopleActions, PeopleSavedKeys};
}

}  // namespace lifelong
