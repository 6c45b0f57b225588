// The social-media account: three counters that only grow, each stopping at the top of its
// range instead of wrapping, written to the store and shown again at every change.
#include "business/SocialMedia.h"

#include <algorithm>
#include <limits>

#include "business/SocialMediaKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

// A counter plus a gain, held at the ends of its range: a long-played account stays at its
// best count rather than turning negative.
template <class Counter>
Counter SaturatedSum(Counter counter, std::int64_t gain) {
    const std::int64_t sum = static_cast<std::int64_t>(counter) + gain;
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
    };
    type.controllers = {ControllerField(&SocialMedia::manager)};
}

void SocialMedia::FirstLoad() {
    const KeyValueStore& store = *Platform().store;
    _followers = kSocialMediaFollowers.Get(store);
    _income = kSocialMediaIncome.Get(store);
    _post = SaturatedSum<std::uint16_t>(0, kSocialMediaPost.Get(store));
    _followersText->SetText(CountText(Platform().culture, _followers));
    _incomeText->SetText(manager->MoneyFormat(static_cast<float>(_income)));
    _postText->SetText(CountText(Platform().culture, _post));
}

void SocialMedia::UploadedPost(std::int16_t followers, std::uint8_t income) {
    SetFollowers(followers);
    SetIncome(income);
    SetPostAmount();
}

void SocialMedia::FollowerEarned(std::int16_t followersAmount) { SetFollowers(followersAmount); }

void SocialMedia::SetFollowers(std::int32_t amount) {
    _followers = SaturatedSum(_followers, amount);
    _followersText->SetText(CountText(Platform().culture, _followers));
    kSocialMediaFollowers.Set(*Platform().store, _followers);
}

void SocialMedia::SetIncome(std::uint8_t income) {
    _income = SaturatedSum(_income, income);
    _incomeText->SetText(manager->MoneyFormat(static_cast<float>(_income)));
    kSocialMediaIncome.Set(*Platform().store, _income);
}

void SocialMedia::SetPostAmount() {
    _post = SaturatedSum(_post, 1);
    _postText->SetText(CountText(Platform().culture, _post));
    kSocialMediaPost.Set(*Platform().store, _post);
}

std::string SocialMedia::CountText(const NumberCulture& culture, std::int64_t count) {
    return culture.GroupDigits(std::to_string(count));
}

}  // namespace lifelong
