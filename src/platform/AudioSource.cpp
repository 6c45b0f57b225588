// Muting silences the loop at once and drops one-shot clips until unmuted.
#include "platform/AudioSource.h"

namespace lifelong {

void AudioSource::PlayOneShot(std::string_view clip) {
    if (muted_ || clip.empty()) return;
    output_->PlayOnce(name_, clip);
}

void AudioSource::PlayLoop(std::string_view clip) {
    loopClip_ = std::string(clip);
    if (!muted_ && !clip.empty()) output_->StartLoop(name_, clip);
}

void AudioSource::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    output_->SetMuted(name_, muted);
    if (!muted && !loopClip_.empty()) output_->StartLoop(name_, loopClip_);
}

}  // namespace lifelong
