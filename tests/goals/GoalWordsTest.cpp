// A goal's counted words agree with their number as each language counts, and the number is
// written in the player's culture.
#include <gtest/gtest.h>

#include <string>

#include "goals/GoalWords.h"

namespace lifelong {
namespace {

// CountedWords is given a text with its forms parted by "|", a language that decides which form
// agrees, and a culture that writes the number over {n}. For Russian, 21 takes the first form, 3
// the second and 20 the third, so the order of the parts matters.
TEST(GoalWordsTest, TakesTheFormThatAgreesAndWritesTheNumberInTheCulture) {
    const NumberCulture russian = NumberCulture::FromTag("ru-RU");
    const std::string forms = "Соберите {n} открытку|Соберите {n} открытки|Соберите {n} открыток";
    EXPECT_EQ(CountedWords(forms, Language::Russian, 21, russian), "Соберите 21 открытку");
    EXPECT_EQ(CountedWords(forms, Language::Russian, 3, russian), "Соберите 3 открытки");
    EXPECT_EQ(CountedWords(forms, Language::Russian, 20, russian), "Соберите 20 открыток");
    EXPECT_EQ(CountedWords(forms, Language::Russian, 2000, russian),
              "Соберите " + russian.GroupDigits("2000") + " открыток");
    const NumberCulture english = NumberCulture::FromTag("en-US");
    EXPECT_EQ(CountedWords("Collect {n} postcard|Collect {n} postcards", Language::English, 1, english),
              "Collect 1 postcard");
    // 1500 takes the second English form, and the grouping comma is spelled out here, so this line
    // pins the separator itself.
    EXPECT_EQ(CountedWords("Collect {n} postcard|Collect {n} postcards", Language::English, 1500, english),
              "Collect 1,500 postcards");
}

TEST(GoalWordsTest, OneFormServesEveryNumberAndATextWithoutNumbersStaysAsItIs) {
    const NumberCulture turkish = NumberCulture::FromTag("tr-TR");
    EXPECT_EQ(CountedWords("{n} kartpostal biriktir", Language::Turkish, 20, turkish), "20 kartpostal biriktir");
    // 22 would take the second of three Russian forms; with a single form given, that one is used.
    EXPECT_EQ(CountedWords("Reach level {n}", Language::Russian, 22, turkish), "Reach level 22");
    EXPECT_EQ(CountedWords("Get married", Language::English, 1, turkish), "Get married");
    EXPECT_EQ(TextForms("a|b|c").size(), 3u);
    EXPECT_EQ(TextForms("").size(), 1u);
}

TEST(GoalWordsTest, FillsEveryNamedNumber) {
    const NumberCulture polish = NumberCulture::FromTag("pl-PL");
    EXPECT_EQ(FilledText("{done} z {target}", {{"done", 2}, {"target", 3}}, polish), "2 z 3");
    // The mark {done} stands twice and both are filled; each number is grouped on its own, so the
    // slash and comma between them stay untouched.
    EXPECT_EQ(FilledText("{done}/{target}, {done}", {{"done", 1500}, {"target", 20000}}, polish),
              polish.GroupDigits("1500") + "/" + polish.GroupDigits("20000") + ", " + polish.GroupDigits("1500"));
    EXPECT_EQ(FilledText("{unknown} stays", {{"done", 1}}, polish), "{unknown} stays");
}

}  // namespace
}  // namespace lifelong
