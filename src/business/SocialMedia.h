// The player's social-media account: followers, posts and the income posts have brought, each
// saved and shown on the social section as soon as it changes. A post every 10 seconds brings
// followers and money; packs sell followers for gems.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/NumberCulture.h"

namespace lifelong {

class FollowerPack;
class GameManager;

class SocialMedia : public Component {
public:
    static constexpr std::string_view kTypeName = "SocialMedia";
    static constexpr std::string_view kRandomStream = "socialMedia";  // what a post brings
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);

    // The counters are read as the screen starts, before anything can add to them, so a post
    // made before the section is ever opened adds to the saved counts.
    void FirstLoad() override;
    // The captions agree with their counts in the player's language, known once every first
    // load has run.
    void Started() override;

    // The player's actions; both report the follower count for "influencer".
    void UploadPost();
    void BuyFollowers(FollowerPack& pack);

    void UploadedPost(std::int16_t followers, std::uint8_t income);
    void FollowerEarned(std::int16_t followersAmount);

    // "{0:n0}": a whole number grouped by threes with the separator of the player's culture.
    static std::string CountText(const NumberCulture& culture, std::int64_t count);

    std::int32_t _followers = 0;
    std::int32_t _income = 0;
    std::uint16_t _post = 0;
    // The rewarded post's button is laid out hidden until the game has videos to show.
    SceneObject* uploadPostButton = nullptr;
    SceneObject* uploadPostAd = nullptr;
    // "{0} followers" in a message; the captions under the follower and post counts.
    CountedText FollowersGained_LN, FollowersCaption_LN, PostsCaption_LN;

private:
    void SetFollowers(std::int32_t amount);
    void SetIncome(std::uint8_t income);
    void SetPostAmount();
    void ReportFollowers();
    void ShowFollowers();
    void ShowPosts();

    GameManager* manager = nullptr;
    SceneObject* _followersText = nullptr;
    SceneObject* _incomeText = nullptr;
    SceneObject* _postText = nullptr;
    SceneObject* _followersCaption = nullptr;
    SceneObject* _postCaption = nullptr;
};

}  // namespace lifelong
