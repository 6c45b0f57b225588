// Where played clips go. The native back end records them (for the runner and tests);
// the web back end plays them with Web Audio.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

    std::vector<PlayedClip> TakePlayed();

private:
    std::vector<PlayedClip> played_;
};

}  // namespace lifelong
