// The bridge between the ad buttons and the rewarded-video service: a press shows a video for
// the button's name, and the video's end tells the game to grant that name's boost, or not.
// While the next video is not ready yet, every ad button shows the seconds left.
#pragma once

#include <string>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "platform/RewardedVideos.h"
#include "platform/Scheduler.h"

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
    // every ad button, which the layout keeps hidden for a game without videos; each gets a copy
    // of `waitTemplate`, shown while it waits for the next video.
    void FirstLoad() override;

    // `button` is the ad button pressed. While the next video is not ready, the press says when
    // it will be; while none can be shown for another reason, nothing happens.
    void ShowRewardedAds(SceneObject& button);

    // The placement is the name of the button that started the video, so a tap elsewhere while
    // it plays cannot change the boost granted.
    void RewardedVideoCompleted(const std::string& network, const std::string& placement) override;
    void RewardedVideoSkipped(const std::string& network, const std::string& placement) override;

    GameManager* manager = nullptr;
    // A label shown on every ad button while the next video is not ready ("AdWait_LN" in it).
    SceneObject* waitTemplate = nullptr;
    // What a video closed early says: its boost is lost.
    DynamicText NotCompleted_LN, RewardLost_LN;
    // "{0}" is the whole seconds until the next video: on the buttons, and what a press says.
    DynamicText AdWait_LN, NextVideo_LN;

    // The whole seconds until the next video is ready, 0 when it is (or none is coming).
    int SecondsUntilReady() const;

private:
    // Hidden, the manager is switched off: videos that end meanwhile grant nothing.
    bool Listening() const;
    void ShowAdButtons();
    void AddWaitLabels(const std::vector<SceneObject*>& buttons);
    // Shows the seconds left on every ad button, or hides them once the wait is over, and
    // comes back when the shown number changes.
    void ShowWait();

    RewardedVideos* videos_ = nullptr;
    std::vector<SceneObject*> waitLabels_;
    TimerId waitTick_ = 0;
};

}  // namespace lifelong
