// The social-media row: the account (which fills itself at its first load, so there is no load
// step) and the follower packs, the two actions, the rewarded post's video and their keys.
#include "business/SocialMediaRow.h"

#include "business/FollowerPack.h"
#include "business/SocialMedia.h"
#include "business/SocialMediaKeys.h"

namespace lifelong {

namespace {

void RegisterSocialMediaTypes(ComponentRegistry& registry) {
    SocialMedia::Register(registry);
    FollowerPack::Register(registry);
}

}  // namespace

Subsystem SocialMediaSubsystem() {
    using S = SocialMedia;
    return {
        .name = "socialMedia",
        .registerTypes = RegisterSocialMediaTypes,
        .controller = S::kTypeName,
        .actions = {{"UploadPost", Bind(&S::UploadPost)}, {"BuyFollowers", Bind(&S::BuyFollowers)}},
        .adGrants = {Grant("UploadPostAd", &S::UploadPost)},
        .savedKeys = SocialMediaSavedKeys(),
    };
}

}  // namespace lifelong
