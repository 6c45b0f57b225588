// Typed text is cut by characters: never inside one, and never long however broken its bytes.
#include "platform/TextLength.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

TEST(TextLengthTest, TheFirstCharactersAreWholeOnes) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string kept;
    };
    const std::string brokenRun(100, '\x80');  // continuation bytes with no lead byte
    const Case cases[] = {
        {"Ada", 40, "Ada"},
        {"Adalovelace", 3, "Ada"},
        {"ŞİRKET", 2, "Şİ"},            // two-byte letters
        {"ЖЖЖЖ", 4, "ЖЖЖЖ"},
        {"🙂🙂🙂", 2, "🙂🙂"},          // four-byte pictures
        {"a🙂b", 2, "a🙂"},
        {"", 5, ""},
        {"a" + brokenRun, 2, "a" + brokenRun.substr(0, 7)},  // at most 4 bytes a character
    };
    for (const Case& c : cases) EXPECT_EQ(FirstCharacters(c.text, c.count), c.kept) << c.text.substr(0, 20);
}

}  // namespace
}  // namespace lifelong
