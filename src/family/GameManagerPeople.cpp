// GameManager's people: selecting a person, the actions on the selected person (time together,
// gifts, a kiss, a fight, asking for money), falling in love, marriage and break-up, and the
// partner brought back at start-up.
#include "core/GameManager.h"
#include "family/PeopleKeys.h"
#include "family/Person.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "player/Bar.h"
#include "player/LifeStory.h"
#include "rewards/AchievementNames.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

// Reached at exactly 90; 89 is still refused.
constexpr int kLoveRelation = 90;         // falling in love asks for this much
constexpr int kAskForMoneyRelation = 60;  // asking for money asks for this much
// The rest begins only after a request that is granted: AskForMoney turns a refusal away before it
// touches the button.
constexpr std::uint8_t kAskForMoneyRestSeconds = 10;
// BreakUp sets the relation to this value whatever it was before, while the kiss's amount below is
// added to the current one.
constexpr int kBreakUpRelation = 5;
constexpr int kBreakUpHappiness = -20;
constexpr int kKissRelation = 3;
constexpr int kKissHappiness = 5;
// Uniform draws in [low, high).
constexpr int kActivityRelation[] = {1, 5};
// The high end is left out, so this gives 1 to 9.
constexpr int kActivityHappiness[] = {1, 10};
constexpr int kGiftRelation[] = {5, 20};
// Written as a positive amount, 1 to 9, which Fight subtracts.
constexpr int kFightLoss[] = {1, 10};
// Gives 50 to 199, in whole units.
constexpr int kAskedMoney[] = {50, 200};

// The partner buttons: the first while in love and not married (the wedding), the second once
// married; every one shown only while the partner is the selected person.
void SetPartnerButtons(GameManager& manager, bool married) {
    // This switches only whether the buttons can be pressed; SelectedPersonFill decides whether
    // they are shown. The sizes are tested because the two buttons are reached by position.
    if (manager.loveButtons.size() > 0) manager.loveButtons[0]->SetInteractable(!married);
    if (manager.loveButtons.size() > 1) manager.loveButtons[1]->SetInteractable(married);
}

std::string WithName(const DynamicText& text, const Person& person) {
    return text.GetText() + " (" + person._personName + ")";
}

// Shared by Love and LoadPeopleStep, so a partner brought back at start-up looks the same as on
// the day they fell in love.
void ShowPartner(GameManager& manager, const Person& person) {
    if (manager.spouseImage) manager.spouseImage->SetPicture(person._personSprite);
    if (manager.spouseNameText) manager.spouseNameText->SetText(person._personName);
}

void ShowMaritalStatus(GameManager& manager, const std::string& status) {
    if (manager.maritalStatusText) manager.maritalStatusText->SetText(status);
}

void ChangeHappiness(GameManager& manager, int change) {
    if (manager.happiness) manager.happiness->ChangeBar(change);
}

// Taking a reference to an array of exactly two makes the compiler reject a range without both
// ends.
int Draw(GameManager& manager, const int (&range)[2]) { return manager.Platform().random->Range(range[0], range[1]); }

}  // namespace

// The selection made here is what the other people actions work on, so it is stored before
// SelectedPersonFill reads it. Children cannot be courted, so their love button is turned off.
void GameManager::ShowPerson(Person& person) {
    PlayClick();
    selectedPerson = &person;
    if (selectedPeopleText) selectedPeopleText->SetText(person._personName);
    if (selectedPeopleImage) selectedPeopleImage->SetPicture(person._personSprite);
    if (loveButton) loveButton->SetInteractable(!person.isChild);
    SelectedPersonFill();
}

// Redraws the relation and the partner buttons from the selected person. It changes nothing in the
// game, so it can be called again after any change, as Love and BreakUp do.
void GameManager::SelectedPersonFill() {
    if (!selectedPerson) return;
    if (selectedPeopleSlider) {
        selectedPeopleSlider->SetSliderMax(100);
        selectedPeopleSlider->SetSliderValue(selectedPerson->Relation());
    }
    if (selectedPeopleRelationText) selectedPeopleRelationText->SetText(Person::RelationText(selectedPerson->Relation()));
    const bool partner = selectedPerson->isLove();
    for (SceneObject* button : loveButtons) button->SetActive(partner);
}

void GameManager::Love() {
    PlayClick();
    if (!selectedPerson) return;
    // The flag belongs to the player and not to the person shown, so having a partner blocks
    // falling in love with anybody else.
    if (isLove) return Message(YouHaveLove_LN.GetText());
    if (selectedPerson->Relation() < kLoveRelation) return Message(CannotLove_LN.GetText());
    Message(FallInLove_LN.GetText(), Great_LN.GetText(), green);
    ShowPartner(*this, *selectedPerson);
    isLove = true;
    kLove.Set(*Platform().store, selectedPerson->_personName);
    ShowMaritalStatus(*this, WithName(InLove_LN, *selectedPerson));
    // Asks the person's isLove() again now that the partner is saved, so the partner buttons need
    // no new selection.
    SelectedPersonFill();
}

void GameManager::BreakUp() {
    PlayClick();
    if (!selectedPerson) return;
    Message(BrokeUp_LN.GetText(), "BAD NEW", red);
    if (spouseImage) spouseImage->SetPicture(nullPersonSprite);
    if (spouseNameText) spouseNameText->SetText("-");
    isLove = false;
    // The selected person is taken to be the partner: it is their relation that drops to 5.
    selectedPerson->SetRelation(kBreakUpRelation);
    ChangeHappiness(*this, kBreakUpHappiness);
    kLove.Set(*Platform().store, kSingle);
    // Both keys are reset because a married couple has both: Married writes its own key and leaves
    // the one Love wrote.
    kMarried.Set(*Platform().store, kSingle);
    // Makes the wedding button pressable again for the next partner.
    SetPartnerButtons(*this, false);
    ShowMaritalStatus(*this, "-");
    SelectedPersonFill();
}

void GameManager::Kiss() {
    PlayClick();
    if (!selectedPerson) return;
    selectedPerson->SetRelation(selectedPerson->Relation() + kKissRelation);
    ChangeHappiness(*this, kKissHappiness);
    Message(Kissed_LN.GetText(), Great_LN.GetText(), green);
}

void GameManager::MarriageWithCash(int price) {
    PlayClick();
    if (!selectedPerson) return;
    // Phrased as "not at least the price" so that a NaN balance is refused too; a plain "less
    // than" would let it through.
    if (!(money >= static_cast<float>(price))) return Message(HaveNotEnoughMoney_LN.GetText());
    SetMoney(money - static_cast<float>(price));
    // The selection was checked before paying, so Married does not turn back after the money is
    // gone.
    Married();
}

void GameManager::MarriageWithGem(int price) {
    PlayClick();
    if (!selectedPerson) return;
    if (!(gem >= price)) return Message(HaveNotEnoughGem_LN.GetText());
    SetGem(gem - price);
    Married();
}

// The common end of both ways to pay. It takes no payment itself, so a caller must have charged
// the price first.
void GameManager::Married() {
    if (!selectedPerson) return;
    kMarried.Set(*Platform().store, selectedPerson->_personName);
    LifeStory::Reached(*this, MilestoneKind::Marriage);
    Message(WithName(Married_LN, *selectedPerson), Congratulations_LN.GetText(), green);
    SetPartnerButtons(*this, true);
    ShowMaritalStatus(*this, WithName(Married_LN, *selectedPerson));
    if (gameServices) gameServices->UnlockAchievement(achievement::kHappyFamily);
}

void GameManager::ActivityWithFriend(int price) {
    PlayClick();
    if (!selectedPerson) return;
    if (money < static_cast<float>(price)) return Message(HaveNotEnoughMoney_LN.GetText());
    SetMoney(money - static_cast<float>(price));
    // A relation of 60 with a draw of 4 hands 64 to SetRelation.
    selectedPerson->SetRelation(selectedPerson->Relation() + Draw(*this, kActivityRelation));
    Message(SpentTimeCompleted_LN.GetText(), Completed_LN.GetText(), green);
    ChangeHappiness(*this, Draw(*this, kActivityHappiness));
}

// The button may be null: the money is then still given, but nothing is put to rest.
void GameManager::AskForMoney(SceneObject* pressed) {
    PlayClick();
    if (!selectedPerson) return;
    if (selectedPerson->Relation() < kAskForMoneyRelation) return Message(NotEnoughAskForMoney_LN.GetText());
    if (pressed) {
        pressed->SetInteractable(false);
        ActiveButton(pressed, kAskForMoneyRestSeconds);
    }
    const int amount = Draw(*this, kAskedMoney);
    SetMoney(money + static_cast<float>(amount));
    Message(GaveMoney_LN.GetText() + "\n<b>" + MoneyFormat(static_cast<float>(amount)) + "</b>", Completed_LN.GetText(),
            green);
}

void GameManager::GiveGift(int price) {
    PlayClick();
    if (!selectedPerson) return;
    if (money < static_cast<float>(price)) return Message(HaveNotEnoughMoney_LN.GetText());
    SetMoney(money - static_cast<float>(price));
    // Gifts draw 5 to 19, against 1 to 4 for time spent together.
    selectedPerson->SetRelation(selectedPerson->Relation() + Draw(*this, kGiftRelation));
    Message(GaveGift_LN.GetText(), "GIFT", green);
}

void GameManager::Fight() {
    PlayClick();
    if (!selectedPerson) return;
    // From 60, a draw of 4 hands 56 to SetRelation. Happiness is left alone here.
    selectedPerson->SetRelation(selectedPerson->Relation() - Draw(*this, kFightLoss));
    Message(Fight_LN.GetText(), "BAD FRIENDS", red);
}

// Goes through all the people on the screen, gathering the names BabySave checks against and
// restoring the partner views. If nobody is the partner, those views and isLove stay as they were.
void GameManager::LoadPeopleStep() {
    for (Person* person : GetScreen().All<Person>()) {
        peopleNames.push_back(person->_personName);
        // The person's saved data has to be loaded before isLove() and isMarried() are asked
        // below.
        person->LoadDatas();
        if (!person->isLove()) continue;
        isLove = true;
        ShowPartner(*this, *person);
        const bool married = person->isMarried();
        SetPartnerButtons(*this, married);
        ShowMaritalStatus(*this, WithName(married ? Married_LN : InLove_LN, *person));
    }
}

}  // namespace lifelong
