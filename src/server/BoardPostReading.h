// Reads the body of a post to the world boards and refuses, with its status and a sentence,
// anything the boards do not keep: not JSON, not an object of exactly the fields asked, an
// install id that is not 32 hex digits, a name empty or over 24 characters once trimmed, text
// with control characters, a score that is not a whole number from 0 up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace lifelong {

struct ScoreSent {
    std::string install;
    std::string name;  // trimmed
    std::string country;
    std::int64_t score = 0;
};

struct PostRefused {
    int status = 400;
    std::string reason;
};

class BoardPostReading {
public:
    static constexpr std::size_t kMostNameCharacters = 24;
    static constexpr std::size_t kMostCountryCharacters = 48;

    // {"install": ID, "name": TEXT, "country": TEXT, "score": N}
    static std::variant<ScoreSent, PostRefused> Score(std::string_view body);
    // {"install": ID}
    static std::variant<std::string, PostRefused> Removal(std::string_view body);

    static bool IsInstallId(std::string_view text);
    // The text without the spaces at its ends; nothing when it holds a control character.
    static std::variant<std::string, PostRefused> CleanText(std::string_view text, std::string_view field,
                                                            std::size_t most, bool mayBeEmpty);
};

}  // namespace lifelong
