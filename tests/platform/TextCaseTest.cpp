// Upper case in the game's six languages: the completed labels, the accented letters of each
// alphabet, Turkish dotted and dotless i, and text that is not a lower-case letter at all.
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

struct CaseCase {
    const char* text;
    Language language;
    const char* expected;
};

TEST(UpperCaseTest, EachLanguageUpperCasesItsOwnLetters) {
    const CaseCase cases[] = {
        // The completed labels of a finished language row.
        {"Completed", Language::English, "COMPLETED"},
        {"Tamamlandı", Language::Turkish, "TAMAMLANDI"},
        {"Concluído", Language::Portuguese, "CONCLUÍDO"},
        {"Завершено", Language::Russian, "ЗАВЕРШЕНО"},
        {"Ukończono", Language::Polish, "UKOŃCZONO"},
        {"Completado", Language::Spanish, "COMPLETADO"},
        // Turkish: i has a dot in upper case too, ı has none.
        {"istanbul", Language::Turkish, "İSTANBUL"},
        {"istanbul", Language::English, "ISTANBUL"},
        {"ıi", Language::Turkish, "Iİ"},
        {"ıi", Language::Spanish, "II"},
        {"çğıöşü", Language::Turkish, "ÇĞIÖŞÜ"},
        {"Bilgisayar Mühendisliği", Language::Turkish, "BİLGİSAYAR MÜHENDİSLİĞİ"},
        // Portuguese and Spanish accents, tildes and the cedilla.
        {"ação à vista, pão, avô, você, põe", Language::Portuguese, "AÇÃO À VISTA, PÃO, AVÔ, VOCÊ, PÕE"},
        {"¡qué señor! pingüino, árbol, útil, índice", Language::Spanish, "¡QUÉ SEÑOR! PINGÜINO, ÁRBOL, ÚTIL, ÍNDICE"},
        // Polish: every letter with an ogonek, acute, stroke or dot.
        {"zażółć gęślą jaźń", Language::Polish, "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        // Cyrillic: both halves of the lower-case block and ё, which sits outside them.
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", Language::Russian, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + ": " + c.text);
        EXPECT_EQ(UpperCase(c.text, c.language), c.expected);
    }
}

TEST(UpperCaseTest, TextWithoutLowerCaseLettersIsKeptByteForByte) {
    const CaseCase cases[] = {
        {"", Language::English, ""},
        {"ÇĞİÖŞÜ", Language::Turkish, "ÇĞİÖŞÜ"},
        {"АБВЁЯ", Language::Russian, "АБВЁЯ"},
        {"ĄĆĘŁŃÓŚŹŻ", Language::Polish, "ĄĆĘŁŃÓŚŹŻ"},
        {"100% <3 #2!", Language::English, "100% <3 #2!"},
        {"🎉🇹🇷👨‍🍳", Language::Turkish, "🎉🇹🇷👨‍🍳"},
        {"日本語", Language::English, "日本語"},
        // Letters of no game language keep their case rather than turning into something else.
        {"ā ß ѐ", Language::English, "ā ß ѐ"},
        // A sequence cut short at the end is left as it is.
        {"a\xD0", Language::Russian, "A\xD0"},
        {"\xD1", Language::Russian, "\xD1"},
        {"\xC3", Language::Portuguese, "\xC3"},
        {"x\xFF\xFEy", Language::English, "X\xFF\xFEY"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + ": " + c.text);
        EXPECT_EQ(UpperCase(c.text, c.language), c.expected);
    }
}

}  // namespace
}  // namespace lifelong
