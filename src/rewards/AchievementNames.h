// Achievements that an event of the game earns rather than a count (a room bought, a wedding):
// the one place the code spells them. Counted achievements are found through their counter
// (AchievementCounter.h) and are not spelled in code at all.
#pragma once

#include <string_view>

namespace lifelong::achievement {

inline constexpr std::string_view kHouseDesigner = "house_designer";      // a room bought
inline constexpr std::string_view kExpensiveHouse = "expensive_house";    // the Castle bought
inline constexpr std::string_view kExpensiveVehicle = "expensive_vehicle";  // the Rocket bought
inline constexpr std::string_view kBusinessOwner = "business_owner";      // a company founded with money
inline constexpr std::string_view kHappyFamily = "happy_family";          // a wedding
inline constexpr std::string_view kChild = "child";                       // a newborn named

inline constexpr std::string_view kByEvent[] = {kHouseDesigner, kExpensiveHouse, kExpensiveVehicle,
                                                kBusinessOwner, kHappyFamily,   kChild};

}  // namespace lifelong::achievement
