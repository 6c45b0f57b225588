// People and relationships: the selected person and what the player does with them (time
// together, gifts, a kiss, a fight, asking for money), falling in love, marriage and break-up,
// and the partner brought back at start-up.
#pragma once

#include <string>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"

namespace lifelong {

class GameManager;
class Person;

class PeopleController : public Component {
public:
    static constexpr std::string_view kTypeName = "PeopleController";
    static constexpr std::string_view kRandomStream = "people";  // what time with a person brings
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    static constexpr std::string_view kHappyFamily = "happy_family";  // a wedding

    void ShowPerson(Person& person);
    void SelectedPersonFill();
    void Love();
    void BreakUp();
    void Kiss();
    void MarriageWithCash(int price);
    void MarriageWithGem(int price);
    void Married();
    void ActivityWithFriend(int price);
    // `pressed` is the button that asked; it rests for 10 seconds.
    void AskForMoney(SceneObject& pressed);
    void GiveGift(int price);
    void Fight();
    // Every person, the partner brought back, and the prices the priced buttons show.
    void LoadPeopleStep();

    Person* selectedPerson = nullptr;
    bool isLove = false;
    SceneObject *selectedPeopleText = nullptr, *selectedPeopleImage = nullptr, *selectedPeopleSlider = nullptr,
                *selectedPeopleRelationText = nullptr;
    SceneObject *spouseImage = nullptr, *spouseNameText = nullptr, *maritalStatusText = nullptr;
    SceneObject *loveButton = nullptr, *personInfo = nullptr, *peopleParent = nullptr;
    std::vector<SceneObject*> loveButtons;
    std::string nullPersonSprite;
    DynamicText Married_LN, InLove_LN, FallInLove_LN, CannotLove_LN, YouHaveLove_LN, BrokeUp_LN, Kissed_LN,
        SpentTimeCompleted_LN, GaveMoney_LN, NotEnoughAskForMoney_LN, GaveGift_LN, Fight_LN;
    // The headers of the pop-ups of a break-up, a gift and a fight.
    DynamicText BadNew_LN, Gift_LN, BadFriends_LN;

private:
    void SetPartnerButtons(bool married);
    void ShowPartner(const Person& person);
    void ShowMaritalStatus(const std::string& status);
    void ChangeHappiness(int change);
    int Draw(const int (&range)[2]);
    void FillPrices();

    GameManager* core_ = nullptr;
};

}  // namespace lifelong
