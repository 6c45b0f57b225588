// A week of a full life in the runner on its virtual clock: married with two children, three
// pets, shares, coins and a company, and a trade, a meal and a night each hour. What the process
// holds on day 7 stays within a tenth of day 1, and the curve is printed.
//
// Natively this is the resident memory (/proc/self/statm) once malloc_trim has handed the free
// pages back. Under AddressSanitizer, whose quarantine keeps freed memory resident, it is the
// heap in use as the sanitizer's allocator counts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../support/GameFixture.h"
#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "family/Person.h"
#include "family/Pet.h"
#include "player/Food.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count (its allocator_interface.h, which g++ does not ship).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#include <unistd.h>
#endif

namespace lifelong {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMeasured = "heap in use (AddressSanitizer's count)";
std::size_t HeldBytes() { return __sanitizer_get_current_allocated_bytes(); }
#else
constexpr const char* kMeasured = "resident memory after malloc_trim";
std::size_t HeldBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif

constexpr int kDays = 7;

// The life of the week, from the shipped content's own entries.
struct Week {
    std::string spouse, stock, coin, food;
    std::vector<std::string> pets;
};

Week StartTheWeek(test::RunnerGame& game) {
    Week week{game.First<Person>().ContentName(), game.First<CompanyStock>().ContentName(),
              game.First<Cryptocurrency>().ContentName(), game.First<Food>().ContentName(), {}};
    for (const Pet* pet : game.GetScreen().All<Pet>()) {
        if (week.pets.size() < 3) week.pets.push_back(pet->ContentName());
    }
    std::vector<std::string> puts = {"playerName string Ada", "money float 50000000", "gem int 500", "level int 20",
                                     "love string " + week.spouse, "married string " + week.spouse,
                                     week.spouse + "_relation int 90", "childCount int 2", "child_0 string Leo",
                                     "child_0_sprite_id int 0", "child_1 string Mia", "child_1_sprite_id int 1",
                                     "companyName string Acme", "\"" + week.stock + "_stock\" int 50",
                                     "\"" + week.coin + "_stock\" int 50"};
    for (const std::string& pet : week.pets) puts.push_back(pet + "_slider float 80");
    game.Load(puts);
    return week;
}

// A share bought one hour and sold the next, a meal and a night.
void LiveAnHour(test::RunnerGame& game, const Week& week, int hour) {
    const std::string row = "%CompanyStock:" + week.stock;
    const std::string trade = hour % 2 ? "/BuyStock" : "/SellStock";
    game.Output("goto " + row + trade);
    game.Output("type \"" + row + "/CompanyValue\" 1");
    game.Output("click " + row + trade);
    game.Output("goto %Food:" + week.food + "/#2");
    game.Output("click %Food:" + week.food + "/#2");
    game.Output("goto >Sleep");
    game.Output("click >Sleep");
    game.Wait(3600 - 10);
}

TEST(SoakTest, AWeekOfALifeHoldsNoMoreMemoryThanItsFirstDay) {
    test::RunnerGame game;
    const Week week = StartTheWeek(game);
    ASSERT_EQ(game.StoredString("married"), week.spouse);
    ASSERT_EQ(game.StoredString("companyName"), "Acme");
    std::vector<std::size_t> byDay;
    std::string curve = std::string("soak: ") + kMeasured + ", KB";
    for (int hour = 1; hour <= kDays * 24; ++hour) {
        LiveAnHour(game, week, hour);
        if (hour == 1 || hour % 24 == 0) {
            const std::size_t held = HeldBytes();
            curve += (hour == 1 ? "\n  hour 1: " : "\n  day " + std::to_string(hour / 24) + ": ") +
                     std::to_string(held / 1024);
            if (hour % 24 == 0) byDay.push_back(held);
        }
    }
    std::printf("%s\n", curve.c_str());
    // The week was lived: the shares still moved, the family is whole, the clock went on.
    EXPECT_EQ(game.StoredInt(week.stock + "_stock"), 50);
    EXPECT_EQ(game.StoredInt("childCount"), 2);
    EXPECT_EQ(game.StoredString("married"), week.spouse);
    ASSERT_EQ(byDay.size(), static_cast<std::size_t>(kDays));
    EXPECT_LE(static_cast<double>(byDay.back()), 1.1 * static_cast<double>(byDay.front())) << curve;
}

}  // namespace
}  // namespace lifelong
