// GameManager's trips: a trip costs its price, asks for a little of a foreign language, fills
// happiness and leaves a postcard; the collection is rebuilt from the visited marks at start.
#include "career/LearnLanguage.h"
#include "career/Vacation.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"
#include "player/Bar.h"
#include "player/LifeStory.h"
#include "player/SoundManager.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

// A trip is checked for price and then for language before anything is shown, charged or recorded,
// so a refusal leaves only the click and a message. A new trip and the start-up step meet in
// PostCard, which clones the template, fills the copy and hands it to the container. Card colours
// are drawn at random each time and not stored, so a card may change colour after a restart.
constexpr std::uint8_t kLeastLanguagePercent = 10;
constexpr std::uint8_t kCompletedSoundDelay = 5;

}  // namespace

void GameManager::GoToVacation(Vacation& vacation) {
    PlayClick();
    if (!(money >= static_cast<float>(vacation._price))) return Message(HaveNotEnoughMoney_LN.GetText());
    class LearnLanguage* language = vacation._wantedLanguage;
    // A vacation with no language set is refused too, and its message then ends without a name.
    // Progress of 10 is enough, 9 is not.
    if (!language || language->_value < kLeastLanguagePercent) {
        const std::string name = language ? language->LanguageName(Platform().language) : std::string();
        // The 10 in this text is typed by hand, so it has to change together with
        // kLeastLanguagePercent.
        return Message(YouNeed_LN.GetText() + " min. %10 " + name);
    }
    const std::string place = UpperCase(vacation._location, Platform().language);
    if (vacationAnimation) {
        vacationAnimation->SetActive(true);
        vacationAnimation->PlayAnimation("Trip");
    }
    SetMoney(money - static_cast<float>(vacation._price));
    if (happiness) happiness->SetBar(happiness->_maxValue);
    Message(VacationDone_LN.GetText(), place, green);
    // The visited mark is what LoadVacationsStep reads to bring this postcard back at the next
    // start.
    vacation.Visited();
    LifeStory::TripTaken(*this);
    PostCard(vacation);
    if (vacationCompletedText) vacationCompletedText->SetText(place + " " + Completed_LN.GetText());
    if (soundManager) soundManager->PlaySoundDelay(completedSound, kCompletedSoundDelay);
}

void GameManager::PostCard(Vacation& vacation) {
    if (!postCardsParent || !postCardTemplate) return;
    auto copy = postCardTemplate->Clone();
    copy->SetName("PostCard " + vacation._name);
    copy->SetActive(true);
    // An empty colour list leaves the copy in the template's own colour and avoids indexing into
    // nothing.
    if (!colors.empty()) {
        const int pick = Platform().random->Range(0, static_cast<int>(colors.size()));
        copy->SetColor(colors[static_cast<std::size_t>(pick)]);
    }
    if (SceneObject* name = copy->FindDescendant("PostCardName")) name->SetText(vacation._name);
    if (SceneObject* place = copy->FindDescendant("PostCardLocation")) place->SetText(vacation._location);
    if (SceneObject* picture = copy->FindDescendant("PostCardImage")) picture->SetPicture(vacation._sprite);
    // The container takes ownership of the copy, and postCard keeps a plain pointer to the newest
    // card.
    postCard = &postCardsParent->AddChild(std::move(copy));
    if (gameServices) {
        // Counted after AddChild, so this card is included. At start-up it runs once per rebuilt
        // card: three visited places in an empty container report 1, 2 and 3.
        gameServices->ReachedCount(AchievementCounter::Postcards, static_cast<std::int64_t>(postCardsParent->ChildCount()));
    }
}

void GameManager::LoadVacationsStep() {
    for (Vacation* vacation : GetScreen().All<Vacation>()) {
        vacation->LoadDatas();
        if (vacation->isVisited()) PostCard(*vacation);
    }
}

}  // namespace lifelong
