// Typed text cut by characters rather than bytes.
#include "platform/TextLength.h"

namespace lifelong {

namespace {

// The top two bits of a UTF-8 continuation byte are 10, which no lead byte has.
bool ContinuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    const std::size_t byteLimit = count * 4;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Stray continuation bytes count as no character, so only this stops a run of them: for
        // `count` 2, at byte 8.
        if (at == byteLimit) return text.substr(0, at);
        if (ContinuesACharacter(text[at])) continue;
        if (characters == count) return text.substr(0, at);
        ++characters;
    }
    return text;
}

}  // namespace lifelong
