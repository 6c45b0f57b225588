// The bridge between the ad buttons and the rewarded-video service: a press shows a video for
// the button's name, and the video's end tells the game to grant that name's boost, or not.
#pragma once

#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "platform/RewardedVideos.h"

namespace lifelong {

class GameManager;

class AdManager : public Component, public RewardedVideoListener {
public:
    static constexpr std::string_view kTypeName = "AdManager";
    // What a button binds to show a video; its name is the ad name the video grants.
    static constexpr std::string_view kShowAction = "ShowRewardedAds";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    ~AdManager() override;

    // Starts the shared services runtime if nobody has yet, listens to the videos and shows
    // every ad button, which the layout keeps hidden for a game without videos.
    void FirstLoad() override;

    // `button` is the ad button pressed; nothing happens while no video is ready.
    void ShowRewardedAds(SceneObject& button);

    // The placement is the name of the button that started the video, so a tap elsewhere while
    // it plays cannot change the boost granted.
    void RewardedVideoCompleted(const std::string& network, const std::string& placement) override;
    void RewardedVideoSkipped(const std::string& network, const std::string& placement) override;

    GameManager* manager = nullptr;
    // What a video closed early says: its boost is lost.
    DynamicText NotCompleted_LN, RewardLost_LN;

private:
    // Hidden, the manager is switched off: videos that end meanwhile grant nothing.
    bool Listening() const;
    void ShowAdButtons();

    RewardedVideos* videos_ = nullptr;
};

}  // namespace lifelong
