// The form each language's counted words take with a whole number.
#include "platform/PluralForm.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

// The sign plays no part: -1 counts as 1 in English and -3 as 3 in Russian. Zero differs by
// language: One in Portuguese, Other in English, Many in Russian and Polish.
TEST(PluralFormTest, EachLanguageCountsAsItsSpeakersDo) {
    struct Case {
        Language language;
        std::int64_t count;
        PluralForm form;
    };
    using enum PluralForm;
    // Russian looks at the last digit unless the last two are 11 to 14: 21 and 101 are One, 22 is
    // Few, 11 and 111 are Many. Polish has the same Few, as in 24 and 122, but One is for 1 alone,
    // so 21 and 1001 are Many.
    const Case cases[] = {
        {Language::English, 1, One},      {Language::English, 0, Other},    {Language::English, 2, Other},
        {Language::English, 21, Other},   {Language::English, -1, One},     {Language::Turkish, 1, One},
        {Language::Turkish, 250, Other},  {Language::Portuguese, 1, One},   {Language::Portuguese, 0, One},   {Language::Portuguese, 2, Other},
        {Language::Spanish, 1, One},      {Language::Spanish, 1000000, Other},
        {Language::Russian, 1, One},      {Language::Russian, 21, One},     {Language::Russian, 101, One},
        {Language::Russian, 11, Many},    {Language::Russian, 111, Many},   {Language::Russian, 2, Few},
        {Language::Russian, 4, Few},      {Language::Russian, 22, Few},     {Language::Russian, 12, Many},
        {Language::Russian, 14, Many},    {Language::Russian, 5, Many},     {Language::Russian, 0, Many},
        {Language::Russian, 250, Many},   {Language::Russian, -3, Few},
        {Language::Polish, 1, One},       {Language::Polish, 21, Many},     {Language::Polish, 2, Few},
        {Language::Polish, 24, Few},      {Language::Polish, 12, Many},     {Language::Polish, 5, Many},
        {Language::Polish, 0, Many},      {Language::Polish, 122, Few},     {Language::Polish, 1001, Many},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PluralFormOf(c.language, c.count), c.form) << NameOf(c.language) << " " << c.count;
    }
}

TEST(PluralFormTest, ALanguageAsksForTheFormsItUses) {
    for (const LanguageRow& row : kLanguages) {
        SCOPED_TRACE(row.name);
        const bool slavic = row.language == Language::Russian || row.language == Language::Polish;
        // Russian and Polish ask for four forms, although the whole numbers in the table above use
        // only three of them.
        EXPECT_EQ(PluralFormsOf(row.language).size(), slavic ? 4u : 2u);
        // Numbers up to 199 pass the exceptions at 11 to 14 twice, the second time as 111 to 114.
        for (std::int64_t n = 0; n < 200; ++n) {
            const PluralForm form = PluralFormOf(row.language, n);
            const auto forms = PluralFormsOf(row.language);
            EXPECT_NE(std::find(forms.begin(), forms.end(), form), forms.end()) << n;
        }
    }
    for (const char* name : {"one", "few", "many", "other"}) {
        // The result is dereferenced on the next line, so a name that is not found has to end the
        // test here.
        ASSERT_TRUE(FindPluralFormNamed(name));
        EXPECT_EQ(NameOf(*FindPluralFormNamed(name)), name);
    }
    EXPECT_FALSE(FindPluralFormNamed("two"));
}

}  // namespace
}  // namespace lifelong
