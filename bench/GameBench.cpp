// How long the game takes to load its data, to eat (with the SQLite write) and to format money.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "headless/HeadlessRunner.h"
#include "player/Bar.h"
#include "player/Food.h"

namespace {

using namespace lifelong;

std::unique_ptr<HeadlessRunner> StartRunner(const std::string& store, std::ostringstream& sink) {
    RunnerOptions options;
    options.contentDir = LIFELONG_CONTENT_DIR;
    options.storePath = store;
    auto runner = std::make_unique<HeadlessRunner>(options, sink, sink);
    if (!runner->Start()) return nullptr;
    runner->Execute("wait 3");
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

void BM_EatWithSqliteWrite(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "lifelong-bench";
    std::filesystem::remove_all(folder);
    std::ostringstream sink;
    auto runner = StartRunner((folder / "save.db").string(), sink);
    if (!runner) return state.SkipWithError("the game did not start");
    Screen& screen = runner->Host().GetScreen();
    auto* manager = screen.First<GameManager>();
    Food* food = screen.All<Food>().front();
    manager->SetMoney(1e9f);
    for (auto _ : state) {
        manager->hunger->_value = 0;  // always hungry, so every meal goes through and saves
        manager->Eat(*food);
    }
    runner.reset();
    std::filesystem::remove_all(folder);
}
// Repeated, so the report carries the median the target is set on.
BENCHMARK(BM_EatWithSqliteWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

BENCHMARK_MAIN();
