// Upper and lower case in the game's six languages: the completed labels and item names, the
// accented letters of each alphabet, Turkish dotted and dotless i, and text that is not a letter
// of the case being changed at all.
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

TEST(LowerCaseTest, EachLanguageLowerCasesItsOwnLetters) {
    const CaseCase cases[] = {
        // Item names as a warning names them.
        {"Running Shoes", Language::English, "running shoes"},
        {"Koşu Ayakkabısı", Language::Turkish, "koşu ayakkabısı"},
        {"Câmera Fotográfica", Language::Portuguese, "câmera fotográfica"},
        {"Телескоп", Language::Russian, "телескоп"},
        {"Wędka", Language::Polish, "wędka"},
        {"Caña de Pescar", Language::Spanish, "caña de pescar"},
        // Turkish: I loses its dot-less form only in Turkish, İ keeps its dot as i.
        {"IRMAK", Language::Turkish, "ırmak"},
        {"IRMAK", Language::English, "irmak"},
        {"İSTANBUL", Language::Turkish, "istanbul"},
        {"ÇĞIÖŞÜ", Language::Turkish, "çğıöşü"},
        {"AÇÃO À VISTA, PÃO, AVÔ, VOCÊ, PÕE", Language::Portuguese, "ação à vista, pão, avô, você, põe"},
        {"¡QUÉ SEÑOR! ÁRBOL, ÚTIL, ÍNDICE", Language::Spanish, "¡qué señor! árbol, útil, índice"},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", Language::Polish, "zażółć gęślą jaźń"},
        // Cyrillic: both halves of the upper-case block, whose lower forms start two lead bytes,
        // and Ё outside them.
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", Language::Russian, "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + ": " + c.text);
        EXPECT_EQ(LowerCase(c.text, c.language), c.expected);
    }
}

TEST(LowerCaseTest, TextWithoutUpperCaseLettersIsKeptByteForByte) {
    const CaseCase cases[] = {
        {"", Language::English, ""},
        {"çğıiöşü", Language::Turkish, "çğıiöşü"},
        {"абвёя", Language::Russian, "абвёя"},
        {"100% <3 #2!", Language::English, "100% <3 #2!"},
        {"🎉🇹🇷👨‍🍳", Language::Turkish, "🎉🇹🇷👨‍🍳"},
        {"Ā ẞ Ѐ", Language::English, "Ā ẞ Ѐ"},
        {"A\xD0", Language::Russian, "a\xD0"},
        {"x\xFF\xFEY", Language::English, "x\xFF\xFEy"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + ": " + c.text);
        EXPECT_EQ(LowerCase(c.text, c.language), c.expected);
    }
}

}  // namespace
}  // namespace lifelong
