// The device's language and number culture as a terminal gives them (LC_ALL, then LC_MESSAGES or
// LC_NUMERIC, then LANG: "tr_TR.UTF-8"), read the way the page reads the browser's languages.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lifelong {

struct DeviceLocale {
    // Our name of the language ("Turkish"), or "Other" for one the game does not speak; empty
    // when the device names none ("C", "POSIX", nothing set).
    std::string language;
    // The number culture's tag ("tr-TR"); empty when the device names none.
    std::string culture;
};

// `variable` reads one environment variable (null when unset), as std::getenv does.
DeviceLocale DeviceLocaleOf(const std::function<const char*(const char*)>& variable);

}  // namespace lifelong
