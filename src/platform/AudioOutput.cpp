// The recording back end: a list of clips in the order they were asked for.
#include "platform/AudioOutput.h"

namespace lifelong {

void RecordingAudioOutput::PlayOnce(std::string_view source, std::string_view clip) {
    played_.Add(PlayedClip{std::string(source), std::string(clip)});
}

void RecordingAudioOutput::StartLoop(std::string_view source, std::string_view clip) {
    played_.Add(PlayedClip{std::string(source), std::string(clip) + " (loop)"});
}

}  // namespace lifelong
