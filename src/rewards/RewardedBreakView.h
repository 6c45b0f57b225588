// The break of our own rewarded videos, drawn on the game's screen: a friendly card over
// everything, its countdown, a progress bar and a close button. Its content says how long a
// break lasts and how soon the next video is ready.
#pragma once

#include <functional>

#include "platform/ComponentType.h"
#include "platform/RewardedVideos.h"

namespace lifelong {

class RewardedBreakView : public Component, public RewardedBreakDisplay {
public:
    static constexpr std::string_view kTypeName = "RewardedBreakView";
    std::string_view TypeName() const override { return kTypeName; }
    static void Register(ComponentRegistry& registry);
    ~RewardedBreakView() override;

    void FirstLoad() override;
    RewardedBreakTiming Timing() const override { return {breakSeconds, readySeconds}; }
    void ShowBreak(int secondsLeft, std::function<void()> closeEarly) override;
    void CountDown(int secondsLeft) override;
    void HideBreak() override;

    // The close button: ends the break early, which loses its reward.
    void CloseBreak();
    SceneObject* CloseButton() const { return closeButton; }

private:
    SceneObject* breakView = nullptr;
    SceneObject* countdownText = nullptr;
    SceneObject* progressBar = nullptr;
    SceneObject* closeButton = nullptr;
    int breakSeconds = 5;
    int readySeconds = 30;
    RewardedVideos* videos_ = nullptr;
    std::function<void()> closeEarly_;
};

}  // namespace lifelong
