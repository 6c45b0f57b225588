// Older pages kept both the saved game and the game services' records in localStorage, each store
// under its own prefix. Neither prefix begins the other, so no key of one store is read as the other's.
#pragma once

#include <string_view>

namespace lifelong {

inline constexpr std::string_view kSavedGamePrefix = "lifelong:";
inline constexpr std::string_view kServicesRecordsPrefix = "lifelong-services:";

}  // namespace lifelong
