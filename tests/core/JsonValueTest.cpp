// The backup's JSON reader takes exactly RFC 8259 JSON, and its quoting reads back as written.
#include "core/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

TEST(JsonValueTest, TakesJsonAndNothingElse) {
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {R"({"a": [1, -0.5e+3, "x", true, false, null], "b": {}})", true},
        {" \t\r\n[] \n", true},
        {R"("\u00e9\ud83d\ude00\/\b")", true},
        {"", false},
        {"{", false},
        {"[1,]", false},
        {R"({"a": 1,})", false},
        {R"({"a": 1, "a": 2})", false},  // a name given twice
        {"[1] [2]", false},
        {"01", false},
        {"1.", false},
        {"-", false},
        {"NaN", false},
        {"'x'", false},
        {"\"tab\there\"", false},  // a raw control character in a string
        {R"("\x41")", false},
        {R"("\ud83d")", false},  // a lone surrogate
        {R"("\ude00\ud83d")", false},
        {"\"\xC0\xAF\"", false},  // an overlong form
        {"\"\xED\xA0\x80\"", false},  // a surrogate written as UTF-8
        {"\"\xE2\x82\"", false},  // a cut sequence
        {"// note\n{}", false},
        {std::string(70, '[') + std::string(70, ']'), false},  // nested too deep
        {std::string(60, '[') + std::string(60, ']'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonValue::Parse(c.text).has_value(), c.taken) << c.text;
    }
}

TEST(JsonValueTest, AQuotedTextReadsBackByteForByte) {
    const std::string texts[] = {"", "plain", "quote \" and \\ slash", "lines\nand\ttabs\r", std::string("nul\0inside", 10),
                                 "\x01\x1f\x7f", "Zoë 👶 Ёж", "<b>markup</b>"};
    for (const std::string& text : texts) {
        const auto read = JsonValue::Parse(JsonValue::Quote(text));
        ASSERT_TRUE(read && read->IsString()) << JsonValue::Quote(text);
        EXPECT_EQ(read->Text(), text);
    }
}

TEST(JsonValueTest, AWholeNumberIsReadAsThirtyTwoBitsOnlyWhenItFits) {
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"0", 0},           {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
                          {"2147483648", {}}, {"1.0", {}},               {"1e2", {}},
                          {"\"5\"", {}}};
    for (const Case& c : cases) {
        const auto read = JsonValue::Parse(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->AsInt32(), c.value) << c.text;
    }
}

}  // namespace
}  // namespace lifelong
