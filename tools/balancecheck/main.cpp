// lifelong-balance: the balance check. Three simulated players (a careful worker, a gambler, a
// family player), each on its own seed, live on a phone through the real game's buttons: see
// balance/Player.h. For each it prints the day and press of every milestone, the curve of each
// day, where the money came from and the longest stretch with nothing new; it fails, naming the
// player and the day, on broken money, an earning that did not count, a stall, a row no player
// reached, and (for a whole month) any target of the game's pace missed.
//
// Usage: lifelong-balance [--month | --days N] [--content DIR]
//   --days N  the first N days of each life (the short form the tests run; 2 unless told)
//   --month   the whole month of 30 days, and its targets; the last lines are the README's table
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "balancecheck/BalanceChecks.h"
#include "balancecheck/Player.h"
#include "career/House.h"
#include "career/Job.h"
#include "career/Room.h"
#include "career/Vacation.h"
#include "career/Vehicle.h"
#include "headless/HeadlessRunner.h"

namespace {

using namespace lifelong;
using namespace lifelong::balance;

constexpr int kMonth = 30;
constexpr int kShortDays = 2;

// The rows of the shipped screen that a player can reach.
bool ListReachable(const std::string& contentDir, Reachable& reachable) {
    std::ostringstream sink;
    RunnerOptions options;
    options.contentDir = contentDir;
    HeadlessRunner runner(options, sink, sink);
    if (!runner.Start()) {
        std::fprintf(stderr, "balance: the game did not start: %s\n", sink.str().c_str());
        return false;
    }
    runner.Execute("wait 3");
    Screen& screen = runner.Host().GetScreen();
    int topSalary = -1;
    for (Job* job : screen.All<Job>()) {
        reachable.jobs.push_back(job->_jobName);
        if (job->_salary > topSalary) topSalary = job->_salary, reachable.topJob = job->_jobName;
    }
    for (House* house : screen.All<House>()) reachable.houses.push_back(house->_name);
    for (Vehicle* vehicle : screen.All<Vehicle>()) reachable.vehicles.push_back(vehicle->_name);
    for (Room* room : screen.All<Room>()) {
        if (room->_price > 0) reachable.rooms.push_back(room->ContentName());
    }
    for (Vacation* trip : screen.All<Vacation>()) reachable.places.push_back(trip->_name);
    return true;
}

std::string Short(double money) {
    char text[32];
    if (money >= 1e6) std::snprintf(text, sizeof text, "%.2fM", money / 1e6);
    else std::snprintf(text, sizeof text, "%.0f", money);
    return text;
}

void PrintLife(const LifeReport& life) {
    std::printf("\n== %s (seed %llu): %d days, %d presses, %.0f minutes of play, level %d (most %d), money %s\n",
                life.style.c_str(), life.seed, life.days, life.presses, life.playSeconds / 60, life.level, life.mostLevel,
                Short(life.money).c_str());
    std::printf("milestones (day, press, minutes of play):\n");
    for (const Moment& m : life.milestones) {
        std::printf("  %-34s day %2d  press %6d  %7.1f min\n", m.name.c_str(), m.day, m.press, m.playMinutes);
    }
    std::printf("day %12s %6s %7s %9s %7s %7s %6s %4s\n", "money", "level", "hunger", "happiness", "energy", "presses",
                "happy", "new");
    for (const DayPoint& d : life.curve) {
        std::printf("%3d %12s %6d %7d %9d %7d %7d %6d %4d\n", d.day, Short(d.money).c_str(), d.level, d.hungerMax,
                    d.happinessMax, d.energyMax, d.presses, d.happyChoices, d.newThings);
    }
    std::printf("income %s (net of what the company, the markets and the dice cost):", Short(life.Income()).c_str());
    for (const auto& [source, amount] : life.income) {
        std::printf("  %s %s (%.1f %%)", source.c_str(), Short(life.Net(source)).c_str(), 100 * life.Share(source));
    }
    std::printf("\nspent:");
    for (const auto& [what, amount] : life.spent) std::printf("  %s %s", what.c_str(), Short(amount).c_str());
    std::printf("\npresses:");
    for (const auto& [action, count] : life.pressesBy) std::printf(" %s %d", action.c_str(), count);
    std::printf("\nlongest stretch with nothing new: %.1f minutes of play, from day %d (first two hours: %.1f)\n",
                life.longestQuietMinutes, life.longestQuietFromDay, life.longestQuietFirstTwoHours);
    std::printf("first purchase after %.0f s of play; company batch %s, first sale %s\n", life.firstPurchaseSeconds,
                Short(life.companyBatch).c_str(), Short(life.companyFirstSale).c_str());
}

// The README's table: one row a player.
void PrintTable(const std::vector<LifeReport>& lives) {
    std::printf("\n| player | level | money | top job | Castle | Rocket | company | bonus | jobs | longest quiet |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const LifeReport& life : lives) {
        const auto share = [&](const char* source) { return 100 * life.Share(source); };
        const auto day = [&](const std::string& name) {
            const int d = life.DayOf(name);
            return d < 0 ? std::string("-") : "day " + std::to_string(d);
        };
        std::string top = "-";
        for (auto it = life.milestones.rbegin(); it != life.milestones.rend(); ++it) {
            if (it->name.starts_with("first shift ")) { top = it->name.substr(12) + " (day " + std::to_string(it->day) + ")"; break; }
        }
        std::printf("| %s | %d | %s | %s | %s | %s | %s | %.0f %% | %.0f %% | %.0f min |\n", life.style.c_str(), life.mostLevel,
                    Short(life.money).c_str(), top.c_str(), day("house Castle").c_str(), day("vehicle Rocket").c_str(),
                    day("company founded").c_str(), share("bonus"), share("jobs"), life.longestQuietMinutes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int days = kShortDays;
    bool month = false;
    std::string contentDir = LIFELONG_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--month") month = true, days = kMonth;
        else if (arg == "--days" && i + 1 < argc) days = std::atoi(argv[++i]);
        else if (arg == "--content" && i + 1 < argc) contentDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: lifelong-balance [--month | --days N] [--content DIR]\n");
            return 2;
        }
    }
    Reachable reachable;
    if (days < 1 || !ListReachable(contentDir, reachable)) return 2;
    std::vector<LifeReport> lives;
    for (const auto& [style, seed] : {std::pair{Style::Careful, 1ull}, {Style::Gambler, 2ull}, {Style::Family, 3ull}}) {
        lives.push_back(PlayLife(contentDir, {style, seed, days}));
        PrintLife(lives.back());
        std::fflush(stdout);
    }
    std::vector<std::string> faults;
    for (const LifeReport& life : lives) {
        for (const std::string& fault : life.faults) faults.push_back(life.style + ", " + fault);
        if (life.mostMoney > 1e9) faults.push_back(life.style + ": money above 10^9");
    }
    if (month) {
        faults = PlayFaults(lives, reachable);
        for (const std::string& fault : MonthFaults(lives, reachable)) faults.push_back(fault);
    }
    for (const std::string& fault : FirstHoursFaults(lives.front())) faults.push_back(fault);
    PrintTable(lives);
    for (const std::string& fault : faults) std::printf("balance: FAILED: %s\n", fault.c_str());
    if (!faults.empty()) return 1;
    std::printf("balance: %s passed\n", month ? "the month" : "the first days");
    return 0;
}
