// Counted words agree with their number as each language counts: the form a number takes, the
// form a text gives for it, and the number written in the player's culture.
#include <gtest/gtest.h>

#include <string>

#include "goals/CountedText.h"

namespace lifelong {
namespace {

// These tests check three steps in wording a number: PluralFormOf picks a form's index,
// CountedText takes that form from a text whose forms are parted by "|" and writes the number over
// {n}, and FilledText puts several named numbers into one text. Each case pairs a language and a
// number with the zero-based index expected, which is also the form's place in the text: Russian 2
// gives 1, the second part. The forms of a text therefore have to be written in the order of these
// indexes.
struct FormCase {
    Language language;
    std::int64_t number;
    std::size_t form;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormCase. A failing case is then reported by its language and number instead of as the raw bytes
// of the struct.
void PrintTo(const FormCase& c, std::ostream* out) { *out << NameOf(c.language) << " " << c.number; }

class PluralFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(PluralFormTest, IsTheOneItsSpeakersUse) {
    EXPECT_EQ(PluralFormOf(GetParam().language, GetParam().number), GetParam().form);
}

// No name generator is given, so the cases are named by position, from 0 for English 1; one
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Languages, PluralFormTest,
                         ::testing::Values(FormCase{Language::English, 1, 0}, FormCase{Language::English, 0, 1},
                                           FormCase{Language::English, 21, 1}, FormCase{Language::Spanish, 1, 0},
                                           FormCase{Language::Spanish, 0, 1}, FormCase{Language::Spanish, 2, 1},
                                           // Brazilian Portuguese counts nothing as one: "0 cartão-postal".
                                           FormCase{Language::Portuguese, 0, 0}, FormCase{Language::Portuguese, 1, 0},
                                           FormCase{Language::Portuguese, 2, 1}, FormCase{Language::Turkish, 1, 0},
                                           FormCase{Language::Turkish, 20, 0},
                                           // Russian: 1, 21, 101 one; 2-4, 22-24 few; 5-20, 11-14, 111-114 many.
                                           FormCase{Language::Russian, 1, 0}, FormCase{Language::Russian, 21, 0},
                                           FormCase{Language::Russian, 101, 0}, FormCase{Language::Russian, 11, 2},
                                           FormCase{Language::Russian, 2, 1}, FormCase{Language::Russian, 24, 1},
                                           FormCase{Language::Russian, 12, 2}, FormCase{Language::Russian, 5, 2},
                                           FormCase{Language::Russian, 20, 2}, FormCase{Language::Russian, 0, 2},
                                           FormCase{Language::Russian, 112, 2},
                                           // Polish: only 1 is one; 21 is many, 22 few.
                                           FormCase{Language::Polish, 1, 0}, FormCase{Language::Polish, 21, 2},
                                           FormCase{Language::Polish, 22, 1}, FormCase{Language::Polish, 4, 1},
                                           FormCase{Language::Polish, 12, 2}, FormCase{Language::Polish, 5, 2},
                                           FormCase{Language::Polish, 0, 2}, FormCase{Language::Polish, 104, 1}));

TEST(CountedTextTest, TakesTheFormThatAgreesAndWritesTheNumberInTheCulture) {
    const NumberCulture russian = NumberCulture::FromTag("ru-RU");
    const std::string forms = "Соберите {n} открытку|Соберите {n} открытки|Соберите {n} открыток";
    EXPECT_EQ(CountedText(forms, Language::Russian, 21, russian), "Соберите 21 открытку");
    EXPECT_EQ(CountedText(forms, Language::Russian, 3, russian), "Соберите 3 открытки");
    EXPECT_EQ(CountedText(forms, Language::Russian, 20, russian), "Соберите 20 открыток");
    // 2000 ends in 00, so it takes the third form, as 20 does. The expected separator comes from
    // GroupDigits, so the line holds whichever character the culture groups with.
    EXPECT_EQ(CountedText(forms, Language::Russian, 2000, russian),
              "Соберите " + russian.GroupDigits("2000") + " открыток");
    const NumberCulture english = NumberCulture::FromTag("en-US");
    EXPECT_EQ(CountedText("Collect {n} postcard|Collect {n} postcards", Language::English, 1, english),
              "Collect 1 postcard");
    EXPECT_EQ(CountedText("Collect {n} postcard|Collect {n} postcards", Language::English, 1500, english),
              "Collect 1,500 postcards");
}

TEST(CountedTextTest, OneFormServesEveryNumberAndATextWithoutNumbersStaysAsItIs) {
    const NumberCulture turkish = NumberCulture::FromTag("tr-TR");
    EXPECT_EQ(CountedText("{n} kartpostal biriktir", Language::Turkish, 20, turkish), "20 kartpostal biriktir");
    // Russian 22 asks for index 1, yet the text has one form, so that form has to serve. The
    // language chooses the form and the culture only writes the digits, which is why the two may
    // differ here.
    EXPECT_EQ(CountedText("Reach level {n}", Language::Russian, 22, turkish), "Reach level 22");
    EXPECT_EQ(CountedText("Get married", Language::English, 1, turkish), "Get married");
    EXPECT_EQ(TextForms("a|b|c").size(), 3u);
    // An empty text still counts as one form, an empty one, so there is a first form even then.
    EXPECT_EQ(TextForms("").size(), 1u);
}

TEST(CountedTextTest, FillsEveryNamedNumber) {
    const NumberCulture polish = NumberCulture::FromTag("pl-PL");
    EXPECT_EQ(FilledText("{done} z {target}", {{"done", 2}, {"target", 3}}, polish), "2 z 3");
    EXPECT_EQ(FilledText("{done}/{target}, {done}", {{"done", 1500}, {"target", 20000}}, polish),
              polish.GroupDigits("1500") + "/" + polish.GroupDigits("20000") + ", " + polish.GroupDigits("1500"));
    // A mark with no value of its name keeps its braces, and a value that no mark uses is ignored.
    EXPECT_EQ(FilledText("{unknown} stays", {{"done", 1}}, polish), "{unknown} stays");
}

}  // namespace
}  // namespace lifelong
