// Locale names ("pt_BR.UTF-8@euro") cut to their language and region.
#include "headless/DeviceLocale.h"

#include <initializer_list>
#include <string_view>

#include "platform/Language.h"

namespace lifelong {

namespace {

// The first of the variables that is set and not empty, as the C library picks a category's locale.
std::string FirstSet(const std::function<const char*(const char*)>& variable, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = variable(name);
        if (value && *value) return value;
    }
    return {};
}

// "tr_TR.UTF-8" -> "tr-TR"; "C", "POSIX" and anything without a language -> "".
std::string TagOf(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    for (char& c : locale) {
        if (c == '_') c = '-';
    }
    return locale;
}

}  // namespace

DeviceLocale DeviceLocaleOf(const std::function<const char*(const char*)>& variable) {
    DeviceLocale device;
    const std::string words = TagOf(FirstSet(variable, {"LC_ALL", "LC_MESSAGES", "LANG"}));
    if (!words.empty()) {
        const auto spoken = FindLanguageCoded(std::string_view(words).substr(0, words.find('-')));
        device.language = spoken ? std::string(NameOf(*spoken)) : std::string("Other");
    }
    device.culture = TagOf(FirstSet(variable, {"LC_ALL", "LC_NUMERIC", "LANG"}));
    return device;
}

}  // namespace lifelong
