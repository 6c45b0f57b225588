// The test games: the runner on the shipped content and a host on edited content.
#include "GameFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "headless/ScenePath.h"
#include "core/Bar.h"

namespace lifelong::test {

namespace {

// Runs the real game for tests in two ways behind one set of lookups and presses. TestGame reaches
// the game through the virtual Host and Store; RunnerGame answers them from a headless runner that
// it mostly drives with text commands, CustomGame from its own services and a GameHost. RunnerGame
// is started by its constructor. CustomGame only edits and parses the content there, so Start or
// TryStart must come before anything that needs Host, while its store can be used earlier.
constexpr double kFrameSeconds = 1.0 / 20.0;

// A final newline adds no empty line: "a\nb\n" gives two lines and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The runner's options for a fresh in-memory store on the shipped content.
RunnerOptions ShippedContent(std::string deviceLanguage) {
    RunnerOptions options;
    options.contentDir = LIFELONG_CONTENT_DIR;
    options.language = std::move(deviceLanguage);
    return options;
}

}  // namespace

TestGame::~TestGame() = default;

void TestGame::Fail(const std::string& problem) {
    ADD_FAILURE() << problem;
    throw std::runtime_error(problem);
}

void TestGame::Wait(double seconds) { Host().Advance(seconds, kFrameSeconds); }

SceneObject& TestGame::At(std::string_view path) {
    auto resolved = ResolveScenePath(GetScreen(), path);
    // The result holds either a problem or the object. Fail throws, so the line below is reached
    // only with an object.
    if (auto* problem = std::get_if<std::string>(&resolved)) Fail(*problem);
    return *std::get<SceneObject*>(resolved);
}

void TestGame::Click(std::string_view path) {
    if (!Host().Click(At(path))) Fail("the button " + std::string(path) + " refused the press");
}

Bar& TestGame::NeedBar(const std::string& name) {
    Bar* bar = At("%Bar:" + name).GetComponent<Bar>();
    if (!bar) Fail("no bar named " + name);
    return *bar;
}

// Two different defaults tell a stored value of the type from a missing or mistyped one.
std::int32_t TestGame::StoredInt(std::string_view key) {
    const std::int32_t value = Store().GetInt(key, 0);
    // A missing key reads as 0 and then 1, which differ, so it fails; a stored 0 reads as 0 both
    // times and passes.
    if (value != Store().GetInt(key, 1)) Fail("no int stored under " + std::string(key));
    return value;
}

float TestGame::StoredFloat(std::string_view key) {
    const float value = Store().GetFloat(key, 0);
    // A NaN read back also fails, being unequal to itself.
    if (value != Store().GetFloat(key, 1)) Fail("no float stored under " + std::string(key));
    return value;
}

std::string TestGame::StoredString(std::string_view key) {
    std::string value = Store().GetString(key, "");
    if (value != Store().GetString(key, "x")) Fail("no string stored under " + std::string(key));
    return value;
}

RunnerGame::RunnerGame(std::string deviceLanguage) : runner_(ShippedContent(std::move(deviceLanguage)), out_, err_) {
    if (!runner_.Start()) Fail("the runner did not start: " + err_.str());
}

void RunnerGame::Run(const std::string& line) {
    if (auto problem = runner_.Execute(line)) Fail(line + ": " + *problem);
}

std::optional<std::string> RunnerGame::TryRun(const std::string& line) { return runner_.Execute(line); }

std::string RunnerGame::Output(const std::string& line) {
    // Drops what earlier commands printed, including the leftovers of one that failed, so that
    // only this command's output is returned.
    out_.str("");
    Run(line);
    std::string printed = out_.str();
    out_.str("");
    return printed;
}

void RunnerGame::Load(const std::vector<std::string>& puts) {
    for (const std::string& put : puts) Run("put " + put);
    // The constructor has already started the game, so a screen exists that was built before these
    // values were stored; only a rebuilt one loads them from the beginning.
    if (!puts.empty()) Reload();
    Wait(3);
    // Called for their side effect after the wait, so clips and log lines from loading do not
    // reach the test's first check.
    Sounds();
    LogLines();
}

std::vector<std::string> RunnerGame::Sounds() { return Lines(Output("sounds")); }

std::vector<std::string> RunnerGame::LogLines() { return Lines(Output("log")); }

void RunnerGame::Wait(double seconds) {
    std::ostringstream line;
    // 17 significant digits carry any double exactly; the default of 6 would send 1234.5678 as
    // 1234.57.
    line.precision(17);
    line << "wait " << seconds;
    Run(line.str());
}

void ReplaceOnce(std::string& text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    // The second search starts one character after the first hit, so overlapping matches count
    // too: "aa" occurs twice in "aaa".
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
        ADD_FAILURE() << "the content does not hold exactly one " << from;
        throw std::runtime_error("content edit missed");
    }
    text.replace(at, from.size(), to);
}

CustomGame::CustomGame(const std::function<void(ContentFiles&)>& edit, std::string deviceLanguage) {
    std::string error;
    auto shipped = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!shipped) Fail("cannot read the content: " + error);
    ContentFiles files(shipped->Files().begin(), shipped->Files().end());
    edit(files);
    ContentSource source;
    for (auto& [path, text] : files) source.Add(path, std::move(text));
    auto parsed = Content::Parse(source);
    // Mistakes that parsing finds fail the test here, in the constructor; TryStart can return only
    // those the host reports on starting.
    if (auto* problem = std::get_if<ContentError>(&parsed)) Fail(problem->Message());
    content_ = std::make_unique<Content>(std::move(std::get<Content>(parsed)));

    // `audio_` is declared before `services_` and so is destroyed after it, which keeps this
    // pointer valid.
    services_.audio = &audio_;
    services_.UseTexts(content_->Resources());
    services_.systemLanguage = std::move(deviceLanguage);
}

CustomGame::~CustomGame() { host_.reset(); }

std::optional<ContentError> CustomGame::TryStart() {
    // The old host goes before the clock restarts and a new one is built, so two hosts never share
    // the services. The store belongs to `services_` and survives, which is what Restart relies
    // on.
    host_.reset();
    services_.RestartClock();
    host_ = std::make_unique<GameHost>(services_, *content_);
    // The host is kept even when this returns an error, so Host() still works after a failed
    // TryStart.
    return host_->Start();
}

void CustomGame::Start() {
    if (auto problem = TryStart()) Fail(problem->Message());
}

void CustomGame::Restart() { Start(); }

GameHost& CustomGame::Host() {
    if (!host_) Fail("the game has not been started");
    return *host_;
}

std::vector<std::string> CustomGame::Sounds() {
    std::vector<std::string> played;
    for (const PlayedClip& clip : audio_.TakePlayed()) played.push_back(clip.source + " " + clip.clip);
    return played;
}

std::vector<std::string> CustomGame::LogLines() {
    std::vector<std::string> lines;
    for (const LogLine& line : services_.log->TakeLines()) {
        lines.push_back(std::string(LogLevelName(line.level)) + ": " + line.text);
    }
    return lines;
}

}  // namespace lifelong::test
