// Upper case in the game's six languages: the completed labels, the accented letters of each
// alphabet, Turkish dotted and dotless i, and text that is not a lower-case letter at all.
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

struct CaseCase {
    const char* text;
    const char* language;
    const char* expected;
};

TEST(UpperCaseTest, EachLanguageUpperCasesItsOwnLetters) {
    const CaseCase cases[] = {
        // The completed labels of a finished language row.
        {"Completed", "English", "COMPLETED"},
        {"Tamamlandı", "Turkish", "TAMAMLANDI"},
        {"Concluído", "Portuguese", "CONCLUÍDO"},
        {"Завершено", "Russian", "ЗАВЕРШЕНО"},
        {"Ukończono", "Polish", "UKOŃCZONO"},
        {"Completado", "Spanish", "COMPLETADO"},
        // Turkish: i has a dot in upper case too, ı has none.
        {"istanbul", "Turkish", "İSTANBUL"},
        {"istanbul", "English", "ISTANBUL"},
        {"ıi", "Turkish", "Iİ"},
        {"ıi", "Spanish", "II"},
        {"çğıöşü", "Turkish", "ÇĞIÖŞÜ"},
        {"Bilgisayar Mühendisliği", "Turkish", "BİLGİSAYAR MÜHENDİSLİĞİ"},
        // Portuguese and Spanish accents, tildes and the cedilla.
        {"ação à vista, pão, avô, você, põe", "Portuguese", "AÇÃO À VISTA, PÃO, AVÔ, VOCÊ, PÕE"},
        {"¡qué señor! pingüino, árbol, útil, índice", "Spanish", "¡QUÉ SEÑOR! PINGÜINO, ÁRBOL, ÚTIL, ÍNDICE"},
        // Polish: every letter with an ogonek, acute, stroke or dot.
        {"zażółć gęślą jaźń", "Polish", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        // Cyrillic: both halves of the lower-case block and ё, which sits outside them.
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "Russian", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        EXPECT_EQ(UpperCase(c.text, c.language), c.expected);
    }
}

TEST(UpperCaseTest, TextWithoutLowerCaseLettersIsKeptByteForByte) {
    const CaseCase cases[] = {
        {"", "English", ""},
        {"ÇĞİÖŞÜ", "Turkish", "ÇĞİÖŞÜ"},
        {"АБВЁЯ", "Russian", "АБВЁЯ"},
        {"ĄĆĘŁŃÓŚŹŻ", "Polish", "ĄĆĘŁŃÓŚŹŻ"},
        {"100% <3 #2!", "English", "100% <3 #2!"},
        {"🎉🇹🇷👨‍🍳", "Turkish", "🎉🇹🇷👨‍🍳"},
        {"日本語", "English", "日本語"},
        // Letters of no game language keep their case rather than turning into something else.
        {"ā ß ѐ", "English", "ā ß ѐ"},
        // A sequence cut short at the end is left as it is.
        {"a\xD0", "Russian", "A\xD0"},
        {"\xD1", "Russian", "\xD1"},
        {"\xC3", "Portuguese", "\xC3"},
        {"x\xFF\xFEy", "English", "X\xFF\xFEY"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        EXPECT_EQ(UpperCase(c.text, c.language), c.expected);
    }
}

}  // namespace
}  // namespace lifelong
