// Culture lookup from the tags phones report, and digit grouping in each culture.
#include "platform/NumberCulture.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

// Takes two bytes in UTF-8, and the narrow one below takes three. Code that sizes a buffer must
// count bytes, not one char for each separator.
constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";

struct LookupCase {
    const char* tag;
    const char* expectedTag;
    std::string group;
    std::string decimal;
};

// The lookup narrows in steps: language and region first, then the language's main culture, then
// the invariant culture with an empty tag. Case, underscores, outer blanks and anything after the
// region do not matter, so ru_RU.UTF-8 gives ru-RU, while es-AR, which has no culture of its own,
// falls back to es-ES.
TEST(NumberCultureTest, FromTagFindsCultureOrFallsBack) {
    const LookupCase cases[] = {
        {"en-US", "en-US", ",", "."},
        {"tr-TR", "tr-TR", ".", ","},
        {"pt-BR", "pt-BR", ".", ","},
        {"pt-PT", "pt-PT", kNoBreakSpace, ","},
        {"ru-RU", "ru-RU", kNoBreakSpace, ","},
        {"pl-PL", "pl-PL", kNoBreakSpace, ","},
        {"es-ES", "es-ES", ".", ","},
        {"de-DE", "de-DE", ".", ","},
        {"fr-FR", "fr-FR", kNarrowNoBreakSpace, ","},
        // Regions that write numbers unlike their language's main culture.
        {"es-MX", "es-MX", ",", "."},
        {"es-US", "es-US", ",", "."},
        {"es-419", "es-419", ",", "."},
        {"es-PE", "es-PE", ",", "."},
        {"es-CR", "es-CR", kNoBreakSpace, ","},
        {"pt-AO", "pt-AO", kNoBreakSpace, ","},
        {"en-ZA", "en-ZA", kNoBreakSpace, ","},
        {"pt-MZ", "pt-MZ", kNoBreakSpace, ","},
        // Case and underscore spellings.
        {"TR-tr", "tr-TR", ".", ","},
        {"pt_pt", "pt-PT", kNoBreakSpace, ","},
        {"ru_RU.UTF-8", "ru-RU", kNoBreakSpace, ","},
        {" es-ES ", "es-ES", ".", ","},
        // A bare language or an unknown region goes to the language's main culture.
        {"tr", "tr-TR", ".", ","},
        {"ru", "ru-RU", kNoBreakSpace, ","},
        {"pt", "pt-BR", ".", ","},
        {"PT", "pt-BR", ".", ","},
        {"es", "es-ES", ".", ","},
        {"pl", "pl-PL", kNoBreakSpace, ","},
        {"en", "en-US", ",", "."},
        {"es_mx", "es-MX", ",", "."},
        {"es-AR", "es-ES", ".", ","},
        {"es-CO", "es-ES", ".", ","},
        {"pt-FR", "pt-BR", ".", ","},
        {"en_GB", "en-US", ",", "."},
        {"de-AT", "de-DE", ".", ","},
        {"fr-CA", "fr-FR", kNarrowNoBreakSpace, ","},
        {"pt-PT-x-extra", "pt-PT", kNoBreakSpace, ","},
        // Unknown or malformed tags: the invariant culture, never a near miss.
        {"", "", ",", "."},
        {"ja-JP", "", ",", "."},
        {"xx", "", ",", "."},
        {"t", "", ",", "."},
        {"trk", "", ",", "."},
        {"-TR", "", ",", "."},
        {"US", "", ",", "."},
        {"---", "", ",", "."},
    };
    for (const LookupCase& c : cases) {
        // The quotes make an empty tag or one with blanks around it visible in a failure.
        SCOPED_TRACE(std::string("tag \"") + c.tag + "\"");
        const NumberCulture culture = NumberCulture::FromTag(c.tag);
        EXPECT_EQ(culture.Tag(), c.expectedTag);
        EXPECT_EQ(culture.GroupSeparator(), c.group);
        EXPECT_EQ(culture.DecimalSeparator(), c.decimal);
        // These three symbols are the same for every tag in the table, the invariant culture
        // included.
        EXPECT_EQ(culture.NaNSymbol(), "NaN");
        EXPECT_EQ(culture.NegativeSign(), "-");
        EXPECT_EQ(culture.InfinitySymbol(), "\xE2\x88\x9E");
    }
}

struct GroupCase {
    const char* tag;
    const char* digits;
    std::string expected;
};

// Groups are counted from the right and the sign is not a digit: -123 has four characters but
// stays whole, while -1234 becomes -1,234. The input is text and may be empty, which gives empty
// text back.
TEST(NumberCultureTest, GroupDigitsByThrees) {
    const GroupCase cases[] = {
        {"en-US", "", ""},
        {"en-US", "0", "0"},
        {"en-US", "12", "12"},
        {"en-US", "123", "123"},
        {"en-US", "1234", "1,234"},
        {"en-US", "123456", "123,456"},
        {"en-US", "1234567", "1,234,567"},
        {"en-US", "-1234", "-1,234"},
        {"en-US", "-123", "-123"},
        {"tr-TR", "1234567", "1.234.567"},
        {"es-MX", "1234567", "1,234,567"},
        {"pt-AO", "1234", std::string("1") + kNoBreakSpace + "234"},
        {"pl-PL", "1234", std::string("1") + kNoBreakSpace + "234"},
        {"ru-RU", "1234567", std::string("1") + kNoBreakSpace + "234" + kNoBreakSpace + "567"},
        {"fr-FR", "-12345", std::string("-12") + kNarrowNoBreakSpace + "345"},
        {"xx", "9876543210", "9,876,543,210"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " \"" + c.digits + "\"");
        EXPECT_EQ(NumberCulture::FromTag(c.tag).GroupDigits(c.digits), c.expected);
    }
}

TEST(NumberCultureTest, WriteGroupedDigitsStopsAtCapacity) {
    const NumberCulture culture = NumberCulture::FromTag("ru-RU");
    // The buffer is one byte larger than the capacity passed on, and filled with a mark, so a
    // write beyond the limit would show in the last byte.
    char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    // "1" + two bytes of separator + "234" + the first separator byte.
    const std::size_t written = culture.WriteGroupedDigits("1234567", buffer, 7);
    // The full text needs 1 + 2 + 3 + 2 + 3 = 11 bytes. The result is the number of bytes written,
    // not the number needed.
    EXPECT_EQ(written, 7u);
    // The cut may fall inside a separator and leave half a character, so a caller who wants whole
    // text must offer enough room. The length is given here because no terminating zero is
    // written.
    EXPECT_EQ(std::string(buffer, written), std::string("1") + kNoBreakSpace + "234\xC2");
    EXPECT_EQ(buffer[7], '#');
}

}  // namespace
}  // namespace lifelong
