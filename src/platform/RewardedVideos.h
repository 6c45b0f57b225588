// Rewarded videos: the game asks whether one is ready and shows it, and hears from the service
// whether the player watched it to the end or closed it early. Ours (LocalRewardedVideos) plays a
// short break of the game's own; a portal's rewarded-break API would sit behind the same calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lifelong {

// Told how each video ended. Both calls carry the network that played it and the placement it
// was shown for (the name the game passed to Show).
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void RewardedVideoCompleted(const std::string& network, const std::string& placement) = 0;
    virtual void RewardedVideoSkipped(const std::string& network, const std::string& placement) = 0;
};

// How long a local break lasts and how soon the next video is ready after one ends, in seconds.
struct RewardedBreakTiming {
    int breakSeconds = 5;
    int readySeconds = 30;
};

// Where a service without a player of its own draws its break: the game's screen. The display
// also says how long a break lasts, since that is the game's content.
class RewardedBreakDisplay {
public:
    virtual ~RewardedBreakDisplay() = default;
    virtual RewardedBreakTiming Timing() const = 0;
    // Opens the break at `secondsLeft`; the display calls `closeEarly` when the player closes it.
    virtual void ShowBreak(int secondsLeft, std::function<void()> closeEarly) = 0;
    virtual void CountDown(int secondsLeft) = 0;
    virtual void HideBreak() = 0;
};

class RewardedVideos {
public:
    virtual ~RewardedVideos() = default;

    // The services runtime the videos run on (shared with the game services: whichever of the
    // two starts first initialises it).
    virtual bool IsInitialised() const = 0;
    virtual void Initialise() = 0;

    // Whether a video could be shown now for the placement.
    virtual bool IsReady(std::string_view placement) const = 0;
    // How long until the next video may be shown, after one has just ended; 0 when there is no
    // such wait (one may be shown now, or the service cannot say).
    virtual double SecondsUntilReady() const { return 0; }
    // Starts a video for the placement; false, with nothing shown, when none is ready. Its end
    // reaches every subscribed listener, once, on the game's thread.
    virtual bool Show(std::string_view placement) = 0;

    // A listener hears of the videos that end while it is subscribed; unsubscribing an unknown
    // listener changes nothing.
    virtual void Subscribe(RewardedVideoListener& listener) = 0;
    virtual void Unsubscribe(RewardedVideoListener& listener) = 0;

    // A service that draws on the game's screen is given the display there; a screen that goes
    // away releases its own display (a later screen may have set its own meanwhile).
    virtual void SetDisplay(RewardedBreakDisplay& display) { (void)display; }
    virtual void ReleaseDisplay(RewardedBreakDisplay& display) { (void)display; }
};

}  // namespace lifelong
