// The runner never hands the terminal a control character from a text: each is written out, and
// whole UTF-8 of any script stays as it is, whichever command prints the text.
#include "headless/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/GameFixture.h"

namespace lifelong {
namespace {

TEST(TerminalTextTest, ControlCharactersAreWrittenOutAndLettersStay) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"two\nlines", "two\nlines"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"tab\tand\rreturn", "tab\\tand\\rreturn"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xC2\x9B" "31m", "c1 \\u009b31m"},       // CSI as a UTF-8 letter
        {"raw \x9B" "31m", "raw \\x9b31m"},           // CSI as a lone byte
        {"Latin-1 \xE7" "ocuk", "Latin-1 \\xe7ocuk"},
        {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
        {"cut \xE2\x82", "cut \\xe2\\x82"},
        {"Zoë Ёжик Çocuk 👶 ½", "Zoë Ёжик Çocuk 👶 ½"},
        {"\xC2\xA0no-break", "\xC2\xA0no-break"},  // U+00A0 is a letter's space, not a control
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
}

bool DrivesATerminal(const std::string& printed) {
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(printed[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
        if (byte == 0xC2 && i + 1 < printed.size() && static_cast<unsigned char>(printed[i + 1]) <= 0x9F) return true;
    }
    return false;
}

// A name that carries escape sequences, as a restored backup may: every command that shows it.
TEST(TerminalTextTest, ANameWithEscapeSequencesNeverReachesTheTerminalRaw) {
    const std::string name = "\x1b]0;owned\x07\x1b[2J\x1b[31mAda\r\xC2\x9B";
    test::RunnerGame game;
    game.Store().SetString("playerName", name);
    game.Store().SetString(name, "a key of the same");
    game.Load();
    for (const std::string command : {"text @playerNameText", "dump @playerNameText", "store playerName", "store"}) {
        SCOPED_TRACE(command);
        const std::string printed = game.Output(command);
        EXPECT_FALSE(DrivesATerminal(printed)) << printed;
        EXPECT_NE(printed.find("\\x1b]0;owned\\x07"), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace lifelong
