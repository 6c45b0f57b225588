// The social-media account: three counters that only grow, each stopping at the top of its
// range instead of wrapping, written to the store and shown again at every change.
#include "business/SocialMedia.h"

#include <algorithm>
#include <limits>

#include "business/FollowerPack.h"
#include "business/SocialMediaKeys.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// What one post brings, each a uniform draw in [low, high).
constexpr int kPostFollowersLow = 20, kPostFollowersHigh = 400;
// Income stays within 50 to 199, which fits the 8 bits it is later cast to. A high bound above 256
// could draw 256, and that would be booked as 0.
constexpr int kPostMoneyLow = 50, kPostMoneyHigh = 200;
constexpr std::uint8_t kUploadPauseSeconds = 10;

// A counter plus a gain, held at the ends of its range: a long-played account stays at its
// best count rather than turning negative.
template <class Counter>
Counter SaturatedSum(Counter counter, std::int64_t gain) {
    // The sum is made in 64 bits, so it can pass the counter's own range without overflowing
    // before it is clamped.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + gain;
    // For the 16-bit post counter, 65535 + 1 gives 65536 and comes back as 65535. The clamp's type
    // is spelled out because the sum and the limits differ in type.
    return static_cast<Counter>(std::clamp<std::int64_t>(sum, std::numeric_limits<Counter>::min(),
                                                         std::numeric_limits<Counter>::max()));
}

}  // namespace

void SocialMedia::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<SocialMedia>(); });
    type.single = true;
    type.parts = {
        PartField("FollowersCount", &SocialMedia::_followersText, PartWidget::Label),
        PartField("IncomeCount", &SocialMedia::_incomeText, PartWidget::Label),
        PartField("PostCount", &SocialMedia::_postText, PartWidget::Label),
        PartField("FollowersCaption", &SocialMedia::_followersCaption, PartWidget::Label),
        PartField("PostCaption", &SocialMedia::_postCaption, PartWidget::Label),
    };
    type.fields = {ObjectField("uploadPostButton", &SocialMedia::uploadPostButton),
                   ObjectField("uploadPostAd", &SocialMedia::uploadPostAd),
                   CountedTextsField("FollowersGained_LN", &SocialMedia::FollowersGained_LN),
                   CountedTextsField("FollowersCaption_LN", &SocialMedia::FollowersCaption_LN),
                   CountedTextsField("PostsCaption_LN", &SocialMedia::PostsCaption_LN)};
    type.controllers = {ControllerField(&SocialMedia::manager)};
    // The post pauses the upload button, so it must be one.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        if (!static_cast<const SocialMedia&>(c).uploadPostButton->button) return FieldProblem{"uploadPostButton", "needs a button"};
        return std::nullopt;
    };
}

// Saved values go straight into the counters, not through the setters, which would add them as
// gains and write them back. Only the income label is filled here, as it has no caption to word.
void SocialMedia::FirstLoad() {
    const KeyValueStore& store = *Platform().store;
    _followers = kSocialMediaFollowers.Get(store);
    _income = kSocialMediaIncome.Get(store);
    // The key can hold more than the 16-bit counter, so the value is clamped instead of cut: a
    // saved 70000 loads as 65535, a negative one as 0.
    _post = SaturatedSum<std::uint16_t>(0, kSocialMediaPost.Get(store));
    _incomeText->SetText(manager->MoneyFormat(static_cast<float>(_income)));
    manager->Publish(FollowersChanged{_followers});
}

void SocialMedia::Started() {
    ShowFollowers();
    ShowPosts();
}

void SocialMedia::ShowFollowers() {
    _followersText->SetText(CountText(Platform().culture, _followers));
    // The count is passed to pick the caption's wording; the digits themselves stand in the label
    // set just above.
    _followersCaption->SetText(FollowersCaption_LN.For(_followers, ""));
}

void SocialMedia::ShowPosts() {
    _postText->SetText(CountText(Platform().culture, _post));
    _postCaption->SetText(PostsCaption_LN.For(_post, ""));
}

void SocialMedia::UploadPost() {
    manager->PlayClick();
    // The button is disabled before anything is paid out, so it cannot be pressed again while the
    // pause runs.
    if (uploadPostButton) {
        uploadPostButton->SetInteractable(false);
        manager->ActiveButton(uploadPostButton, kUploadPauseSeconds);
    }
    // Both draws use the same named stream, followers first, so swapping them would change which
    // number goes to which gain.
    const int followers = Draws(kRandomStream).Range(kPostFollowersLow, kPostFollowersHigh);
    const int income = Draws(kRandomStream).Range(kPostMoneyLow, kPostMoneyHigh);
    // The message quotes the drawn gains, not the change in the counters, so near a counter's top
    // it can name more than was added.
    manager->Message(manager->YouWin_LN.GetText() + "\n<color=#1FAB42>" +
                         FollowersGained_LN.For(followers, std::to_string(followers)) + "</color> + <color=#1FAB42>" +
                         manager->MoneyFormat(static_cast<float>(income)) + "</color>",
                     manager->Congratulations_LN.GetText(), manager->green);
    // The narrowing casts lose nothing at the current bounds: at most 399 followers and 199 of
    // income.
    UploadedPost(static_cast<std::int16_t>(followers), static_cast<std::uint8_t>(income));
    ReportFollowers();
    // The income is booked twice on purpose: in the account's running total above, and here in the
    // money the player can spend.
    manager->SetMoney(manager->money + static_cast<float>(income));
}

void SocialMedia::BuyFollowers(FollowerPack& pack) {
    manager->PlayClick();
    // Having exactly the price is enough: 50 gems buy a pack of 50 and leave 0. A refusal returns
    // before gems or followers change.
    if (manager->gem < pack._price) return manager->Message(manager->HaveNotEnoughGem_LN.GetText());
    manager->SetGem(manager->gem - pack._price);
    manager->Message(manager->YouBought_LN.GetText() + " " +
                         FollowersGained_LN.For(pack._amount, CountText(Platform().culture, pack._amount)),
                     manager->Congratulations_LN.GetText(), manager->green);
    FollowerEarned(pack._amount);
    ReportFollowers();
}

// Every gain reports the new count, so an account past the mark earns it again each time.
void SocialMedia::ReportFollowers() {
    // Call this after the counter has been raised, since it passes on the stored total and not the
    // gain.
    manager->ReachedCount(AchievementCounter::Followers, _followers);
    manager->Publish(FollowersChanged{_followers});
}

void SocialMedia::UploadedPost(std::int16_t followers, std::uint8_t income) {
    SetFollowers(followers);
    SetIncome(income);
    SetPostAmount();
}

// A bought pack raises followers alone; income and the post count move only with a post.
void SocialMedia::FollowerEarned(std::int16_t followersAmount) { SetFollowers(followersAmount); }

// The argument is a gain, not a new total: 500 followers and an amount of 120 give 620. The sum is
// stored first, because the label and the saved key both read the field.
void SocialMedia::SetFollowers(std::int32_t amount) {
    _followers = SaturatedSum(_followers, amount);
    ShowFollowers();
    kSocialMediaFollowers.Set(*Platform().store, _followers);
}

void SocialMedia::SetIncome(std::uint8_t income) {
    _income = SaturatedSum(_income, income);
    _incomeText->SetText(manager->MoneyFormat(static_cast<float>(_income)));
    kSocialMediaIncome.Set(*Platform().store, _income);
}

void SocialMedia::SetPostAmount() {
    _post = SaturatedSum(_post, 1);
    ShowPosts();
    kSocialMediaPost.Set(*Platform().store, _post);
}

// The 64-bit parameter takes the 32-bit follower count, the 16-bit post count and pack amounts
// alike. With a comma as separator, 1234567 becomes 1,234,567.
std::string SocialMedia::CountText(const NumberCulture& culture, std::int64_t count) {
    return culture.GroupDigits(std::to_string(count));
}

}  // namespace lifelong
