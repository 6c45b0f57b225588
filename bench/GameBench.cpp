// How long the game takes to load its data (on the shipped content and on every catalogue copied
// many times), to play an action with its SQLite save, to step the market's prices with their
// saves, and to format money.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "business/CompanyStock.h"
#include "business/Cryptocurrency.h"
#include "career/Job.h"
#include "content/Content.h"
#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "headless/HeadlessRunner.h"
#include "headless/ScenePath.h"
#include "host/GameHost.h"
#include "platform/MemoryStore.h"
#include "platform/StandardServices.h"
#include "platform/TurnWriter.h"
#include "core/Bar.h"
#include "player/Food.h"

namespace {

using namespace lifelong;
using Json = nlohmann::json;

std::unique_ptr<HeadlessRunner> StartRunner(const std::string& store, std::ostringstream& sink) {
    RunnerOptions options;
    options.contentDir = LIFELONG_CONTENT_DIR;
    options.storePath = store;
    auto runner = std::make_unique<HeadlessRunner>(options, sink, sink);
    if (!runner->Start()) return nullptr;
    runner->Execute("wait 3");
    return runner;
}

// A started life on the main screen, past the start panel.
std::unique_ptr<HeadlessRunner> StartLife(const std::string& store, std::ostringstream& sink) {
    auto runner = StartRunner(store, sink);
    for (const char* line : {"type @nameInput Ada", "select @countriesDropdown 1", "click >StartGame", "wait 1"}) {
        if (runner && runner->Execute(line)) return nullptr;
    }
    return runner;
}

void BM_LoadDatas(benchmark::State& state) {
    std::ostringstream sink;
    auto runner = StartRunner("", sink);
    if (!runner) return state.SkipWithError("the game did not start");
    auto* manager = runner->Host().GetScreen().First<GameManager>();
    for (auto _ : state) manager->LoadDatas();
}
BENCHMARK(BM_LoadDatas)->Unit(benchmark::kMicrosecond);

void BM_BuildScreenAndStart(benchmark::State& state) {
    std::ostringstream sink;
    auto runner = StartRunner("", sink);
    if (!runner) return state.SkipWithError("the game did not start");
    for (auto _ : state) runner->Host().Reload();
}
BENCHMARK(BM_BuildScreenAndStart)->Unit(benchmark::kMicrosecond);

// ---- The content with every catalogue entry copied ----------------------------------------

// The field that names a catalogue entry, as the content loader tells it.
bool IsNameField(const std::string& key) {
    return key == "_name" || (key.size() > 5 && key[0] == '_' && key.ends_with("Name"));
}

// The fields that number an entry within its catalogue instead of a name: a room's within its
// kind, a daily reward's slot. Both are 8 bits.
bool IsNumberField(const std::string& key) { return key == "_index" || key == "index"; }

// An achievement's counter is one of the game's own counts ("postcards"), never an entry, even
// where an entry of another catalogue (a goal) has the same name.
bool IsBuiltInName(const std::string& key) { return key == "_counter"; }

// Each copy renames its entries ("Apple 2") and the references between them (a job's skills,
// the row a lock covers, a hobby's item, a trip's language), so each copy refers to its own. An
// entry named by its number takes the next numbers.
Json CopyOfEntry(const Json& entry, int copy, std::size_t originals, const std::set<std::string>& names) {
    const std::string suffix = " " + std::to_string(copy);
    auto renamed = [&](const Json& value) {
        return value.is_string() && names.count(value.get<std::string>()) ? Json(value.get<std::string>() + suffix) : value;
    };
    Json copied = entry;
    for (auto& [key, value] : copied.items()) {
        if (IsNumberField(key) && value.is_number_integer()) {
            value = value.get<std::int64_t>() + static_cast<std::int64_t>((copy - 1) * originals);
        } else if (IsBuiltInName(key)) {
            continue;
        } else if (value.is_array()) {
            for (Json& item : value) item = renamed(item);
        } else {
            value = renamed(value);
        }
    }
    return copied;
}

// An entry's number is 8 bits: entries named by number are copied while they fit.
bool Fits(const Json& copied) {
    for (const auto& [key, value] : copied.items()) {
        if (IsNumberField(key) && value.is_number_integer() && value.get<std::int64_t>() > 255) return false;
    }
    return true;
}

constexpr const char* kServiceIds = "resources/GameServicesIds.txt";

ContentSource ScaledContent(int copies, std::string& error) {
    auto shipped = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!shipped) return {};
    std::map<std::string, Json> catalogues;
    std::set<std::string> names;
    for (const auto& [path, text] : shipped->Files()) {
        if (path.find("/catalogue/") == std::string::npos) continue;
        Json& document = catalogues[path] = Json::parse(text);
        for (const Json& entry : document["entries"]) {
            for (const auto& [key, value] : entry.items()) {
                if (IsNameField(key) && value.is_string()) names.insert(value.get<std::string>());
            }
        }
    }
    ContentSource scaled = *shipped;
    for (auto& [path, document] : catalogues) {
        const Json originals = document["entries"];
        for (int copy = 2; copy <= copies; ++copy) {
            for (const Json& entry : originals) {
                Json copied = CopyOfEntry(entry, copy, originals.size(), names);
                if (Fits(copied)) document["entries"].push_back(std::move(copied));
            }
        }
        scaled.Add(path, document.dump());
    }
    // Copied achievements have service identifiers of their own.
    if (const std::string* ids = shipped->Find(kServiceIds)) {
        std::string copiedIds = *ids;
        std::istringstream lines(*ids);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos || !names.count(line.substr(0, equals))) continue;
            for (int copy = 2; copy <= copies; ++copy) {
                const std::string suffix = std::to_string(copy);
                copiedIds += "\n" + line.substr(0, equals) + " " + suffix + "=" + line.substr(equals + 1) + "_" + suffix;
            }
        }
        scaled.Add(kServiceIds, copiedIds + "\n");
    }
    return scaled;
}

// The game on an in-memory store, built from content held in memory.
// The game on the services every host starts from, with the scaled content's resources.
struct ScaledGame {
    explicit ScaledGame(std::unique_ptr<Content> parsed) : content(std::move(parsed)) {
        services.UseTexts(content->Resources());
        services.culture = NumberCulture::FromTag("en-US");
        host = std::make_unique<GameHost>(services, *content);
    }

    std::unique_ptr<Content> content;
    StandardServices services;
    std::unique_ptr<GameHost> host;
};

void BM_BuildAndLoadScaled(benchmark::State& state) {
    std::string error;
    ContentSource source = ScaledContent(static_cast<int>(state.range(0)), error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    auto parsed = Content::Parse(source);
    if (auto* problem = std::get_if<ContentError>(&parsed)) return state.SkipWithError(problem->Message().c_str());
    ScaledGame game(std::make_unique<Content>(std::move(std::get<Content>(parsed))));
    for (auto _ : state) {
        // The previous screen goes outside the timing: this is the build, start and load.
        state.PauseTiming();
        game.host = std::make_unique<GameHost>(game.services, *game.content);
        state.ResumeTiming();
        if (auto problem = game.host->Start()) return state.SkipWithError(problem->Message().c_str());
        GameManager* manager = game.host->GetScreen().First<GameManager>();
        if (!manager) return state.SkipWithError("no game controller");
        manager->LoadDatas();
        game.services.log->TakeLines();
    }
    state.counters["foods"] = static_cast<double>(game.host->GetScreen().All<Food>().size());
}
BENCHMARK(BM_BuildAndLoadScaled)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// ---- The page's start, step by step ----------------------------------------------------------
// The steps the page runs in separate tasks (src/web/WebMain.cpp), each timed on its own on the
// shipped content: the content parsed, the screen built, the screen started, the first turn written.

std::unique_ptr<Content> ShippedContent(benchmark::State& state) {
    std::string error;
    auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!source) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto parsed = Content::Parse(*source);
    if (auto* problem = std::get_if<ContentError>(&parsed)) {
        state.SkipWithError(problem->Message().c_str());
        return nullptr;
    }
    return std::make_unique<Content>(std::move(std::get<Content>(parsed)));
}

void BM_StartReadContent(benchmark::State& state) {
    std::string error;
    auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!source) return state.SkipWithError(error.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(Content::Parse(*source));
}
BENCHMARK(BM_StartReadContent)->Unit(benchmark::kMillisecond);

// step 1: the screen built in its parts; 2: the built screen started; 3: the first turn written.
void BM_StartStep(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    auto content = ShippedContent(state);
    if (!content) return;
    ScaledGame game(std::move(content));
    // Only the step asked for runs inside the timing; the others are paused around.
    auto timed = [&](int which, const std::function<void()>& run) {
        if (which == step) state.ResumeTiming();
        run();
        if (which == step) state.PauseTiming();
    };
    for (auto _ : state) {
        state.PauseTiming();
        game.host = std::make_unique<GameHost>(game.services, *game.content);
        game.host->BeginBuild();
        timed(1, [&] {
            while (game.host->BuildStep()) {
            }
        });
        if (auto problem = game.host->BuildError()) return state.SkipWithError(problem->Message().c_str());
        timed(2, [&] { game.host->StartScreen(); });
        Screen& screen = game.host->GetScreen();
        timed(3, [&] { benchmark::DoNotOptimize(WriteTurn(screen, screen.Changes().Take(), -1.0, false)); });
        game.services.log->TakeLines();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartStep)->ArgName("step")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// ---- One action with its save ---------------------------------------------------------------

constexpr int kActions = 10000;

// Plays `kActions` presses of one button on a SQLite save, each after a frame of the clock as
// between a player's taps, and reports the time of a press: median, 99.9th percentile, worst.
void PlayActions(benchmark::State& state, const std::function<SceneObject*(HeadlessRunner&)>& prepare,
                 const std::function<void(GameManager&, int)>& beforeEach) {
    const auto folder = std::filesystem::temp_directory_path() / "lifelong-bench";
    std::filesystem::remove_all(folder);
    std::ostringstream sink;
    auto runner = StartLife((folder / "save.db").string(), sink);
    if (!runner) return state.SkipWithError("the game did not start");
    GameHost& host = runner->Host();
    GameManager* manager = host.GetScreen().First<GameManager>();
    SceneObject* button = prepare(*runner);
    if (!manager || !button) return state.SkipWithError("the button is not on the screen");
    // Small enough that every price and salary still changes a float's value.
    manager->SetMoney(1e6f);
    std::vector<double> micros;
    micros.reserve(kActions);
    const std::uint64_t writesBefore = runner->Store().Writes();
    for (auto _ : state) {
        for (int i = 0; i < kActions; ++i) {
            beforeEach(*manager, i);
            const auto start = std::chrono::steady_clock::now();
            const bool pressed = host.Click(*button);
            const auto end = std::chrono::steady_clock::now();
            if (!pressed) return state.SkipWithError("the button refused the press");
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            host.Advance(0.05, 0.05);
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99.9_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
    state.counters["writes/action"] = static_cast<double>(runner->Store().Writes() - writesBefore) / kActions;
    runner.reset();
    std::filesystem::remove_all(folder);
}

SceneObject* Resolved(HeadlessRunner& runner, const std::string& path) {
    auto found = ResolveScenePath(runner.Host().GetScreen(), path);
    SceneObject* const* object = std::get_if<SceneObject*>(&found);
    return object ? *object : nullptr;
}

void BM_EatWithItsSave(benchmark::State& state) {
    auto prepare = [](HeadlessRunner& runner) -> SceneObject* {
        runner.Execute("click >OpenPanel:FoodPanel");
        for (Food* food : runner.Host().GetScreen().All<Food>()) {
            if (food->_foodPrice > 0) return Resolved(runner, "%Food:" + food->_foodName + "/EatButton");
        }
        return nullptr;
    };
    // Always hungry, so every meal goes through; never the same hunger twice, so it is saved.
    PlayActions(state, prepare, [](GameManager& manager, int i) { manager.hunger->_value = i % 2; });
}
BENCHMARK(BM_EatWithItsSave)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShiftWithItsSave(benchmark::State& state) {
    auto prepare = [](HeadlessRunner& runner) -> SceneObject* {
        runner.Execute("click >OpenPanel:JobsPanel");
        for (Job* job : runner.Host().GetScreen().All<Job>()) {
            if (job->_skills.empty()) return Resolved(runner, "%Job:" + job->_jobName + "/JobButton");
        }
        return nullptr;
    };
    // Always rested and fed, so every shift is worked; the bars end apart from the last shift's.
    PlayActions(state, prepare, [](GameManager& manager, int i) {
        for (Bar* bar : {manager.hunger, manager.happiness, manager.energy}) bar->_value = bar->_maxValue - i % 2;
    });
}
BENCHMARK(BM_ShiftWithItsSave)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- The market -----------------------------------------------------------------------------

// Every share and coin steps its price every 5 s and saves it: one step of them all, with its
// SQLite commit, timed from the frame it falls in; `kSteps` steps, median, 99.9th percentile, worst.
void BM_PriceStepWithItsSaves(benchmark::State& state) {
    constexpr int kSteps = 2000;
    const auto folder = std::filesystem::temp_directory_path() / "lifelong-bench-market";
    std::filesystem::remove_all(folder);
    std::ostringstream sink;
    auto runner = StartLife((folder / "save.db").string(), sink);
    if (!runner) return state.SkipWithError("the game did not start");
    GameHost& host = runner->Host();
    const std::size_t entries =
        host.GetScreen().All<CompanyStock>().size() + host.GetScreen().All<Cryptocurrency>().size();
    const MarketEntry* first = host.GetScreen().First<CompanyStock>();
    if (!first) return state.SkipWithError("the market has no shares");
    constexpr double kFrame = 0.05;
    std::vector<double> micros;
    micros.reserve(kSteps);
    std::uint64_t writes = 0;
    // Up to the frame just after a step: each next one falls a whole period of frames later (the
    // writes per step below show the frames timed are the steps).
    const std::size_t steps = first->RecentPrices().size();
    while (first->RecentPrices().size() == steps) host.Advance(kFrame, kFrame);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            host.Advance(MarketEntry::kStepSeconds - kFrame, kFrame);
            const std::uint64_t before = runner->Store().Writes();
            const auto start = std::chrono::steady_clock::now();
            host.Advance(kFrame, kFrame);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            writes += runner->Store().Writes() - before;
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99.9_us"] = micros[micros.size() * 999 / 1000];
    state.counters["max_us"] = micros.back();
    state.counters["writes/step"] = static_cast<double>(writes) / kSteps;
    runner.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PriceStepWithItsSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

// An hour of a player looking at the market and doing nothing else, played by the runner's own
// commands on a SQLite save: the store's writes per second and the time of the whole hour.
void BM_HourOnTheMarket(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "lifelong-bench-hour";
    std::filesystem::remove_all(folder);
    std::ostringstream sink;
    auto runner = StartLife((folder / "save.db").string(), sink);
    if (!runner) return state.SkipWithError("the game did not start");
    if (runner->Execute("goto StockList/#0/BuyStock")) return state.SkipWithError("the market is not reachable");
    const std::uint64_t before = runner->Store().Writes();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (runner->Execute("wait 3600")) return state.SkipWithError("the hour did not pass");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["writes/s"] = static_cast<double>(runner->Store().Writes() - before) / 3600;
    state.counters["hour_ms"] = seconds * 1000;
    state.counters["steps"] = 3600 / MarketEntry::kStepSeconds;
    runner.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HourOnTheMarket)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MoneyFormat(benchmark::State& state) {
    const NumberCulture culture = NumberCulture::FromTag("en-US");
    float value = 1234.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoneyText(value, culture));
        value = value * 1.7f + 3;
        if (value > 3e9f) value = 1234.5f;
    }
}
BENCHMARK(BM_MoneyFormat)->Unit(benchmark::kNanosecond);

}  // namespace

// Like the library's own main, but a benchmark that stops with an error fails the run, so the
// tests that run each benchmark once catch one that no longer works.
class ErrorsCounted : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorsCounted reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors == 0 ? 0 : 1;
}
