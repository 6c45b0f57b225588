// The people's actions on the selected person, falling in love, marriage and break-up, and the
// partner brought back at start-up.
#include "family/PeopleController.h"

#include "core/Bar.h"
#include "core/GameManager.h"
#include "family/PeopleKeys.h"
#include "family/Person.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// The bound itself passes: a relation of 89 is refused and 90 is accepted.
constexpr int kLoveRelation = 90;         // falling in love asks for this much
constexpr int kAskForMoneyRelation = 60;  // asking for money asks for this much
constexpr std::uint8_t kAskForMoneyRestSeconds = 10;
// This value replaces the relation, whatever it was, while kBreakUpHappiness below is a change
// added to the happiness bar.
constexpr int kBreakUpRelation = 5;
constexpr int kBreakUpHappiness = -20;
constexpr int kKissRelation = 3;
constexpr int kKissHappiness = 5;
// Uniform draws in [low, high).
constexpr int kActivityRelation[] = {1, 5};
// The upper bound is left out, so {1, 10} gives 1 to 9.
constexpr int kActivityHappiness[] = {1, 10};
constexpr int kGiftRelation[] = {5, 20};
constexpr int kFightLoss[] = {1, 10};
constexpr int kAskedMoney[] = {50, 200};

struct PricedAction {
    std::string_view action;
    bool inGems;
};
// The action names must match those the buttons' bindings carry, since FillPrices finds the
// buttons by them. The flag picks the gem or the money format for the label.
constexpr PricedAction kPricedActions[] = {
    {"ActivityWithFriend", false}, {"GiveGift", false}, {"MarriageWithCash", false}, {"MarriageWithGem", true}};

// Looks at direct children alone and takes the first label whose name fits. Null means the button
// has no price label, and the caller then leaves the button as it is.
SceneObject* PriceLabel(const SceneObject& button) {
    for (std::size_t i = 0; i < button.ChildCount(); ++i) {
        SceneObject* child = button.Child(i);
        if (child->label && child->Name().ends_with("Price")) return child;
    }
    return nullptr;
}

std::string WithName(const DynamicText& text, const Person& person) {
    return text.GetText() + " (" + person._personName + ")";
}

// The partner buttons are two at least (the wedding, then what a married couple does) and are buttons.
std::optional<FieldProblem> PartnerButtonsProblem(const PeopleController& people) {
    // SetPartnerButtons gives index 0 and index 1 different roles, so the order of the list
    // matters as well as its length.
    if (people.loveButtons.size() < 2) {
        return FieldProblem{"loveButtons", "needs two buttons at least: the wedding's first, then the one for a married couple"};
    }
    for (std::size_t i = 0; i < people.loveButtons.size(); ++i) {
        if (!people.loveButtons[i]->button) {
            return FieldProblem{"loveButtons", "#" + std::to_string(i) + " (" + people.loveButtons[i]->Name() + ") is not a button"};
        }
    }
    return std::nullopt;
}

}  // namespace

void PeopleController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<PeopleController>(); });
    type.single = true;
    using P = PeopleController;
    type.fields = {
        ObjectField("selectedPeopleText", &P::selectedPeopleText), ObjectField("selectedPeopleImage", &P::selectedPeopleImage),
        ObjectField("selectedPeopleSlider", &P::selectedPeopleSlider),
        ObjectField("selectedPeopleRelationText", &P::selectedPeopleRelationText),
        ObjectField("spouseImage", &P::spouseImage), ObjectField("spouseNameText", &P::spouseNameText),
        ObjectField("maritalStatusText", &P::maritalStatusText), ObjectField("loveButton", &P::loveButton),
        ObjectField("personInfo", &P::personInfo), ObjectField("peopleParent", &P::peopleParent),
        ObjectListField("loveButtons", &P::loveButtons), StringField("nullPersonSprite", &P::nullPersonSprite),
        TextsField("Married_LN", &P::Married_LN), TextsField("InLove_LN", &P::InLove_LN),
        TextsField("FallInLove_LN", &P::FallInLove_LN), TextsField("CannotLove_LN", &P::CannotLove_LN),
        TextsField("YouHaveLove_LN", &P::YouHaveLove_LN), TextsField("BrokeUp_LN", &P::BrokeUp_LN),
        TextsField("Kissed_LN", &P::Kissed_LN), TextsField("SpentTimeCompleted_LN", &P::SpentTimeCompleted_LN),
        TextsField("GaveMoney_LN", &P::GaveMoney_LN), TextsField("NotEnoughAskForMoney_LN", &P::NotEnoughAskForMoney_LN),
        TextsField("GaveGift_LN", &P::GaveGift_LN), TextsField("Fight_LN", &P::Fight_LN),
        TextsField("BadNew_LN", &P::BadNew_LN), TextsField("Gift_LN", &P::Gift_LN),
        TextsField("BadFriends_LN", &P::BadFriends_LN),
    };
    type.controllers = {ControllerField(&P::core_)};
    type.check = [](const Component& c) { return PartnerButtonsProblem(static_cast<const PeopleController&>(c)); };
}

// The partner buttons: the first while in love and not married (the wedding), the second once
// married; every one shown only while the partner is the selected person.
void PeopleController::SetPartnerButtons(bool married) {
    // With married true the first button is disabled and the second enabled; false does the
    // reverse. Buttons from the third on keep the state they had. Visibility is separate and is
    // handled by SelectedPersonFill.
    if (loveButtons.size() > 0) loveButtons[0]->SetInteractable(!married);
    if (loveButtons.size() > 1) loveButtons[1]->SetInteractable(married);
}

void PeopleController::ShowPartner(const Person& person) {
    if (spouseImage) spouseImage->SetPicture(person._personSprite);
    if (spouseNameText) spouseNameText->SetText(person._personName);
}

void PeopleController::ShowMaritalStatus(const std::string& status) {
    if (maritalStatusText) maritalStatusText->SetText(status);
}

void PeopleController::ChangeHappiness(int change) {
    // Without a happiness bar the change is dropped, and the rest of the action still goes
    // through.
    if (core_->happiness) core_->happiness->ChangeBar(change);
}

// The parameter is a reference to an array of exactly two ints, so a range with another number of
// bounds does not compile.
int PeopleController::Draw(const int (&range)[2]) { return Draws(kRandomStream).Range(range[0], range[1]); }

// The priced buttons show the price their own binding charges, in their child label whose name
// ends in "Price" ("CoffeePrice").
void PeopleController::FillPrices() {
    for (const PricedAction& priced : kPricedActions) {
        ForEachButtonCalling(GetScreen(), *this, priced.action, [this, &priced](SceneObject& button, const Binding& binding) {
            SceneObject* label = PriceLabel(button);
            if (!label) return;
            // Argument 0 of the binding is the same number the action receives as its price, so
            // editing the binding changes the label and the charge together.
            const std::int64_t price = ArgInt(binding.args, 0);
            label->SetText(priced.inGems ? core_->GemFormat(price) : core_->MoneyFormat(static_cast<float>(price)));
        });
    }
}

void PeopleController::ShowPerson(Person& person) {
    core_->PlayClick();
    // Must be set before SelectedPersonFill below, which reads the person from this pointer. The
    // other actions work on it too and do nothing after the click sound while it is null.
    selectedPerson = &person;
    if (selectedPeopleText) selectedPeopleText->SetText(person._personName);
    if (selectedPeopleImage) selectedPeopleImage->SetPicture(person._personSprite);
    // Set at each selection, so the button is disabled for a child and enabled again when an adult
    // is chosen next.
    if (loveButton) loveButton->SetInteractable(!person.isChild);
    SelectedPersonFill();
}

void PeopleController::SelectedPersonFill() {
    // Person::SetRelation calls this for whichever person changed, possibly before anyone has been
    // selected. What gets redrawn is the selected person, not necessarily the one who changed.
    if (!selectedPerson) return;
    if (selectedPeopleSlider) {
        selectedPeopleSlider->SetSliderMax(100);
        selectedPeopleSlider->SetSliderValue(selectedPerson->Relation());
    }
    if (selectedPeopleRelationText) selectedPeopleRelationText->SetText(Person::RelationText(selectedPerson->Relation()));
    // Person::isLove() compares the saved "love" name with this person's name. Code that changes
    // the partner therefore has to write that key before calling this method, or the buttons
    // follow the old state.
    const bool partner = selectedPerson->isLove();
    for (SceneObject* button : loveButtons) button->SetActive(partner);
}

void PeopleController::Love() {
    core_->PlayClick();
    if (!selectedPerson) return;
    // This flag says that the player has a partner at all, whoever is selected, unlike
    // Person::isLove(), which asks about one person. It is tested first, so a second love is
    // refused even at a relation of 100.
    if (isLove) return core_->Message(YouHaveLove_LN.GetText());
    if (selectedPerson->Relation() < kLoveRelation) return core_->Message(CannotLove_LN.GetText());
    core_->Message(FallInLove_LN.GetText(), core_->Great_LN.GetText(), core_->green);
    ShowPartner(*selectedPerson);
    isLove = true;
    // The name alone is saved. At the next start LoadPeopleStep finds the person with that name
    // and takes the picture from the entry.
    kLove.Set(*Platform().store, selectedPerson->_personName);
    ShowMaritalStatus(WithName(InLove_LN, *selectedPerson));
    SelectedPersonFill();
}

void PeopleController::BreakUp() {
    core_->PlayClick();
    if (!selectedPerson) return;
    core_->Message(BrokeUp_LN.GetText(), BadNew_LN.GetText(), core_->red);
    if (spouseImage) spouseImage->SetPicture(nullPersonSprite);
    if (spouseNameText) spouseNameText->SetText("-");
    isLove = false;
    // SetRelation also refreshes the selected-person view, but at this point the "love" key still
    // names the partner, so the partner buttons stay visible until the last call of this method.
    selectedPerson->SetRelation(kBreakUpRelation);
    ChangeHappiness(kBreakUpHappiness);
    kLove.Set(*Platform().store, kSingle);
    // Clearing "married" as well matters if the player later falls in love with the same person
    // again: a name left here would bring them back as married at the next start.
    kMarried.Set(*Platform().store, kSingle);
    SetPartnerButtons(false);
    ShowMaritalStatus("-");
    // Needed although SetRelation has already refreshed the view: only now do the keys name
    // nobody, so this call hides the partner buttons.
    SelectedPersonFill();
}

void PeopleController::Kiss() {
    core_->PlayClick();
    if (!selectedPerson) return;
    // SetRelation clamps to 0..100, saves and redraws, so a kiss at 99 ends at 100, not 102.
    selectedPerson->SetRelation(selectedPerson->Relation() + kKissRelation);
    ChangeHappiness(kKissHappiness);
    core_->Message(Kissed_LN.GetText(), core_->Great_LN.GetText(), core_->green);
}

void PeopleController::MarriageWithCash(int price) {
    core_->PlayClick();
    if (!selectedPerson) return;
    // A balance equal to the price is enough and leaves 0. The negated form also refuses a NaN
    // balance, for which the comparison is false.
    if (!(core_->money >= static_cast<float>(price))) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->money - static_cast<float>(price));
    Married();
}

void PeopleController::MarriageWithGem(int price) {
    core_->PlayClick();
    if (!selectedPerson) return;
    if (!(core_->gem >= price)) return core_->Message(core_->HaveNotEnoughGem_LN.GetText());
    core_->SetGem(core_->gem - price);
    Married();
}

// The common end of both weddings, called once the price has been taken. It writes "married" but
// not "love", and LoadPeopleStep looks at "married" only for the person named in "love", so Love()
// has to come first.
void PeopleController::Married() {
    if (!selectedPerson) return;
    kMarried.Set(*Platform().store, selectedPerson->_personName);
    // The qualification is needed because inside this class the plain name Married means the
    // method, not the event type. The key is saved before this, so a handler that reads it finds
    // the new spouse.
    core_->Publish(lifelong::Married{});
    core_->Message(WithName(Married_LN, *selectedPerson), core_->Congratulations_LN.GetText(), core_->green);
    SetPartnerButtons(true);
    ShowMaritalStatus(WithName(Married_LN, *selectedPerson));
    core_->UnlockAchievement(kHappyFamily);
}

void PeopleController::ActivityWithFriend(int price) {
    core_->PlayClick();
    if (!selectedPerson) return;
    if (core_->money < static_cast<float>(price)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->money - static_cast<float>(price));
    // Adds 1 to 4 points, so a relation of 60 becomes 61 to 64. The happiness gain further down is
    // a separate draw from 1 to 9.
    selectedPerson->SetRelation(selectedPerson->Relation() + Draw(kActivityRelation));
    core_->Message(SpentTimeCompleted_LN.GetText(), core_->Completed_LN.GetText(), core_->green);
    ChangeHappiness(Draw(kActivityHappiness));
}

void PeopleController::AskForMoney(SceneObject& pressed) {
    core_->PlayClick();
    if (!selectedPerson) return;
    if (selectedPerson->Relation() < kAskForMoneyRelation) return core_->Message(NotEnoughAskForMoney_LN.GetText());
    // Reached only once the request is granted; a refusal above leaves the button usable.
    pressed.SetInteractable(false);
    core_->ActiveButton(&pressed, kAskForMoneyRestSeconds);
    // Drawn once and kept, so the sum added to the balance and the sum in the message agree. It
    // lies between 50 and 199.
    const int amount = Draw(kAskedMoney);
    core_->SetMoney(core_->money + static_cast<float>(amount));
    core_->Message(GaveMoney_LN.GetText() + "\n<b>" + core_->MoneyFormat(static_cast<float>(amount)) + "</b>", core_->Completed_LN.GetText(),
            core_->green);
}

void PeopleController::GiveGift(int price) {
    core_->PlayClick();
    if (!selectedPerson) return;
    if (core_->money < static_cast<float>(price)) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    core_->SetMoney(core_->money - static_cast<float>(price));
    // Adds 5 to 19 points, capped by SetRelation: a gift at 90 that draws 15 ends at 100. Unlike
    // time spent together, a gift leaves happiness unchanged.
    selectedPerson->SetRelation(selectedPerson->Relation() + Draw(kGiftRelation));
    core_->Message(GaveGift_LN.GetText(), Gift_LN.GetText(), core_->green);
}

void PeopleController::Fight() {
    core_->PlayClick();
    if (!selectedPerson) return;
    // Takes 1 to 9 points and stops at 0, so 4 minus 9 gives 0. The "love" and "married" keys are
    // not touched: a partner stays the partner even at 0.
    selectedPerson->SetRelation(selectedPerson->Relation() - Draw(kFightLoss));
    core_->Message(Fight_LN.GetText(), BadFriends_LN.GetText(), core_->red);
}

void PeopleController::LoadPeopleStep() {
    for (Person* person : GetScreen().All<Person>()) {
        person->LoadDatas();
        // Everyone is loaded, but the steps below apply just to the person named in the saved
        // "love" key.
        if (!person->isLove()) continue;
        isLove = true;
        ShowPartner(*person);
        // Chooses both the enabled partner button and the status text, so the two agree after a
        // restart.
        const bool married = person->isMarried();
        SetPartnerButtons(married);
        ShowMaritalStatus(WithName(married ? Married_LN : InLove_LN, *person));
    }
    // Outside the loop, so prices are filled in even when there is no partner.
    FillPrices();
}

}  // namespace lifelong
