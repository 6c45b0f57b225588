// The page's side of the platform: audio, the log, the date and the refused-save notice, all
// reached through `globalThis.lifelongHost` (see docs/RENDERER.md).
#pragma once

#include <string>
#include <string_view>

#include "platform/AudioOutput.h"

namespace lifelong {

class WebAudioOutput : public AudioOutput {
public:
    void PlayOnce(std::string_view source, std::string_view clip) override;
    void StartLoop(std::string_view source, std::string_view clip) override;
    void SetMuted(std::string_view source, bool muted) override;
};

void WebLog(std::string_view level, std::string_view text);
void WebStorageRefused();
void WebStorageSaved();  // saving works again after a refusal: the notice is no longer true
std::string WebToday();  // the device's date, "YYYY-MM-DD" (UTC)

}  // namespace lifelong
