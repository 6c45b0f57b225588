// A named sound source on the screen: plays clips once (overlapping) or loops one,
// and can be muted. A muted source drops what it is asked to play; nothing is queued.
#pragma once

#include <string>
#include <string_view>

#include "platform/AudioOutput.h"

namespace lifelong {

class AudioSource {
public:
    AudioSource(AudioOutput& output, std::string name) : output_(&output), name_(std::move(name)) {}

    void PlayOneShot(std::string_view clip);
    void PlayLoop(std::string_view clip);
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }
    const std::string& Name() const { return name_; }

private:
    AudioOutput* output_;
    std::string name_;
    std::string loopClip_;
    bool muted_ = false;
};

}  // namespace lifelong
