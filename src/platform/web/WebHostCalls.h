// The page's side of the platform: audio, opening addresses, the log and the refused-save
// notice, all reached through `globalThis.lifelongHost` (see docs/RENDERER.md).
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

void WebOpenUrl(std::string_view url);
void WebLog(std::string_view level, std::string_view text);
void WebStorageRefused();
std::string WebToday();  // the device's date, "YYYY-MM-DD" (UTC)

}  // namespace lifelong
