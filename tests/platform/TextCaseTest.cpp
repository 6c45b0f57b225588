// Upper and lower case in the game's six languages: the completed labels and bought items, the
// accented letters of each alphabet, Turkish dotted and dotless i, and text that has no letter to change.
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
        // Names of things bought, as the purchase message shows them.
        {"Sports Car", Language::English, "sports car"},
        {"Kiralık Oda", Language::Turkish, "kiralık oda"},
        {"Casa de Praia", Language::Portuguese, "casa de praia"},
        {"Дом у моря", Language::Russian, "дом у моря"},
        {"Samochód Sportowy", Language::Polish, "samochód sportowy"},
        {"Mansión", Language::Spanish, "mansión"},
        // Item names as a warning names them.
        {"Running Shoes", Language::English, "running shoes"},
        {"Koşu Ayakkabısı", Language::Turkish, "koşu ayakkabısı"},
        {"Câmera Fotográfica", Language::Portuguese, "câmera fotográfica"},
        {"Телескоп", Language::Russian, "телескоп"},
        {"Wędka", Language::Polish, "wędka"},
        {"Caña de Pescar", Language::Spanish, "caña de pescar"},
        // Turkish: I loses its dot-less form only in Turkish; İ is i everywhere.
        {"ISPARTA", Language::Turkish, "ısparta"},
        {"ISPARTA", Language::English, "isparta"},
        {"İSTANBUL", Language::Turkish, "istanbul"},
        {"ÇĞIÖŞÜ", Language::Turkish, "çğıöşü"},
        {"AÇÃO À VISTA, PÃO, AVÔ, VOCÊ, PÕE", Language::Portuguese, "ação à vista, pão, avô, você, põe"},
        {"¡QUÉ SEÑOR! PINGÜINO, ÁRBOL, ÚTIL, ÍNDICE", Language::Spanish, "¡qué señor! pingüino, árbol, útil, índice"},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", Language::Polish, "zażółć gęślą jaźń"},
        // Cyrillic: both halves of the upper-case block and Ё, which sits outside them.
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", Language::Russian, "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        // Nothing to lower: kept byte for byte, cut sequences too.
        {"", Language::English, ""},
        {"çğıöşü", Language::Turkish, "çğıöşü"},
        {"🏰 100% #2!", Language::English, "🏰 100% #2!"},
        {"A\xD0", Language::Russian, "a\xD0"},
        {"\xC3", Language::Portuguese, "\xC3"},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.language)) + ": " + c.text);
        EXPECT_EQ(LowerCase(c.text, c.language), c.expected);
    }
}

// Lower case undoes upper case wherever a language's letters have both forms.
TEST(LowerCaseTest, UndoesUpperCase) {
    const std::pair<const char*, Language> texts[] = {
        {"istanbul ılık", Language::Turkish}, {"zażółć gęślą jaźń", Language::Polish},
        {"ёлка и ящик", Language::Russian},   {"ação e pão", Language::Portuguese},
    };
    for (const auto& [text, language] : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LowerCase(UpperCase(text, language), language), text);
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
