// The terminal game's language and number culture from the device's locale variables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "headless/DeviceLocale.h"

namespace lifelong {
namespace {

TEST(DeviceLocaleTest, LanguageAndCultureComeFromTheLocaleVariablesInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> variables;
        const char* language;
        const char* culture;
    };
    // Language and culture are looked up separately. LC_ALL decides both when it names a locale,
    // as es_ES does over ru_RU and en_US; otherwise LC_MESSAGES gives the language and LC_NUMERIC
    // the culture, so ru_RU with tr_TR yields Russian and tr-TR. A language outside the game's own
    // becomes Other but keeps its culture, as de_DE does.
    const Case cases[] = {
        {{{"LANG", "tr_TR.UTF-8"}}, "Turkish", "tr-TR"},
        {{{"LANG", "pt_BR.UTF-8@x"}}, "Portuguese", "pt-BR"},
        {{{"LANG", "pl"}}, "Polish", "pl"},
        {{{"LANG", "de_DE.UTF-8"}}, "Other", "de-DE"},
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "Spanish", "es-ES"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_NUMERIC", "tr_TR.UTF-8"}}, "Russian", "tr-TR"},
        {{{"LANG", "C.UTF-8"}}, "", ""},
        {{{"LC_ALL", "POSIX"}}, "", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        SCOPED_TRACE(shown);
        // Answers as getenv does, with null for an unset variable. The pointer refers into the
        // case's map, which outlives the call.
        const DeviceLocale device = DeviceLocaleOf([&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(device.language, c.language);
        EXPECT_EQ(device.culture, c.culture);
    }
}

}  // namespace
}  // namespace lifelong
