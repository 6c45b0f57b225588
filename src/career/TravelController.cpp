// A trip: the price, the language it asks, the flight, full happiness, the postcard and, a
// little later, the sound of a trip completed.
#include "career/TravelController.h"

#include "career/LearnLanguage.h"
#include "career/Vacation.h"
#include "core/Bar.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/TextCase.h"

namespace lifelong {

namespace {

// The test below uses "less than", so 10 is enough and 9 is refused. The refusal's figure comes
// from the translated text, not from this constant, so the two have to be changed together.
constexpr std::uint8_t kLeastLanguagePercent = 10;
constexpr std::uint8_t kCompletedSoundDelay = 5;

}  // namespace

void TravelController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<TravelController>(); });
    type.single = true;
    using C = TravelController;
    type.fields = {
        ObjectField("vacationAnimation", &C::vacationAnimation), ObjectField("postCardsParent", &C::postCardsParent),
        ObjectField("postCardTemplate", &C::postCardTemplate), ColourListField("colors", &C::colors),
        ObjectField("vacationCompletedText", &C::vacationCompletedText),
        ClipField("completedSound", &C::completedSound),
        TextsField("VacationDone_LN", &C::VacationDone_LN), TextsField("YouNeed_LN", &C::YouNeed_LN),
        TextsField("LanguageShare_LN", &C::LanguageShare_LN), TextsField("LanguageMinimum_LN", &C::LanguageMinimum_LN),
    };
    type.controllers = {ControllerField(&C::core_)};
}

// Both refusals come before the first change of state, so a refused trip costs nothing and leaves
// no mark. After them the order matters little to the player, but the saved mark is what lets
// LoadVacationsStep make the postcard again at the next start.
void TravelController::GoToVacation(Vacation& vacation) {
    core_->PlayClick();
    // Money equal to the price is enough: 500 pays for a trip of 500.
    if (!(core_->money >= static_cast<float>(vacation._price))) return core_->Message(core_->HaveNotEnoughMoney_LN.GetText());
    class LearnLanguage* language = vacation._wantedLanguage;
    // A destination with no language is refused as well, and its message then ends without a name.
    if (!language || language->_value < kLeastLanguagePercent) {
        const std::string name = language ? language->LanguageName(Platform().language) : std::string();
        return core_->Message(YouNeed_LN.GetText() + " " + LanguageMinimum_LN.GetText() + " " + name);
    }
    const std::string place = UpperCase(vacation._location, Platform().language);
    if (vacationAnimation) {
        vacationAnimation->SetActive(true);
        vacationAnimation->PlayAnimation("Trip");
    }
    core_->SetMoney(core_->money - static_cast<float>(vacation._price));
    // The bar's own maximum is used rather than a fixed figure, so the bar fills completely
    // whatever its maximum is at that moment.
    if (core_->happiness) core_->happiness->SetBar(core_->happiness->_maxValue);
    core_->Message(VacationDone_LN.GetText(), place, core_->green);
    vacation.Visited();
    core_->Publish(TripTaken{});
    PostCard(vacation);
    if (vacationCompletedText) vacationCompletedText->SetText(place + " " + core_->Completed_LN.GetText());
    if (SoundManager* sounds = core_->Sounds()) sounds->PlaySoundDelay(completedSound, kCompletedSoundDelay);
}

// Serves both a new trip and the rebuilding at start, so it neither charges money nor writes the
// visited mark. Without a parent or a template it does nothing, and no count is reported.
void TravelController::PostCard(Vacation& vacation) {
    if (!postCardsParent || !postCardTemplate) return;
    auto copy = postCardTemplate->Clone();
    copy->SetName("PostCard " + vacation._name);
    // Switched on explicitly, so the template itself can stay hidden.
    copy->SetActive(true);
    if (!colors.empty()) {
        const int pick = Draws(kRandomStream).Range(0, static_cast<int>(colors.size()));
        copy->SetColor(colors[static_cast<std::size_t>(pick)]);
    }
    if (SceneObject* name = copy->FindDescendant("PostCardName")) name->SetText(vacation._name);
    if (SceneObject* place = copy->FindDescendant("PostCardLocation")) place->SetText(vacation._location);
    if (SceneObject* picture = copy->FindDescendant("PostCardImage")) picture->SetPicture(vacation._sprite);
    // The parent owns the postcard from here on; `postCard` just points at it, and `copy` is empty
    // after the move.
    postCard = &postCardsParent->AddChild(std::move(copy));
    // Counted after the child is added, so the new postcard is included. Rebuilding three
    // postcards into an empty parent reports 1, 2 and 3.
    core_->ReachedCount(AchievementCounter::Postcards, static_cast<std::int64_t>(postCardsParent->ChildCount()));
}

void TravelController::LoadVacationsStep() {
    for (Vacation* vacation : GetScreen().All<Vacation>()) {
        vacation->LoadDatas();
        if (vacation->isVisited()) PostCard(*vacation);
    }
}

}  // namespace lifelong
