// Where played clips go. The native back end records them (for the runner and tests);
// the web back end plays them with Web Audio.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/LatestKept.h"

namespace lifelong {

struct PlayedClip {
    std::string source;
    std::string clip;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayOnce(std::string_view source, std::string_view clip) = 0;
    virtual void StartLoop(std::string_view source, std::string_view clip) = 0;
    virtual void SetMuted(std::string_view source, bool muted) = 0;
};

// Plays nothing: a host without sound of its own.
class SilentAudioOutput : public AudioOutput {
public:
    void PlayOnce(std::string_view, std::string_view) override {}
    void StartLoop(std::string_view, std::string_view) override {}
    void SetMuted(std::string_view, bool) override {}
};

// Keeps what played so it can be asked later.
class RecordingAudioOutput : public AudioOutput {
public:
    void PlayOnce(std::string_view source, std::string_view clip) override;
    void StartLoop(std::string_view source, std::string_view clip) override;
    void SetMuted(std::string_view, bool) override {}

    // The clips since the last take, at most the latest kMostKept of them.
    std::vector<PlayedClip> TakePlayed() { return played_.Take(); }
    // How many older ones were not kept since the last take.
    std::size_t DroppedClips() const { return played_.Dropped(); }

    static constexpr std::size_t kMostKept = 1000;

private:
    LatestKept<PlayedClip> played_{kMostKept};
};

}  // namespace lifelong
