// The real game on an in-memory store, for unit tests: the headless runner on the shipped
// content, or a bare host on a copy of the content that a test has changed.
#pragma once

#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "core/GameManager.h"
#include "headless/HeadlessRunner.h"
#include "host/GameHost.h"
#include "platform/StandardServices.h"

namespace lifelong {
class Bar;
}  // namespace lifelong

namespace lifelong::test {

// What both kinds of test game offer. Lookups that find nothing fail the test and throw,
// so a test body never goes on with a null object.
class TestGame {
public:
    virtual ~TestGame();

    virtual GameHost& Host() = 0;
    virtual KeyValueStore& Store() = 0;
    // Clips played since the last call, each as "source clip" ("effects click").
    virtual std::vector<std::string> Sounds() = 0;
    // Log lines since the last call, each as "level: text".
    virtual std::vector<std::string> LogLines() = 0;
    // Moves the clock on in the runner's frames of 1/20 s; reloads happen between frames.
    virtual void Wait(double seconds);
    // A rebuilt screen on the same store and clock, as a language change does.
    void Reload() { Host().Reload(); }

    Screen& GetScreen() { return Host().GetScreen(); }
    GameManager& Manager() { return First<GameManager>(); }
    // An object by a runner path: "@moneyText", "%Bar:hunger", "//SoundText", "SleepButton".
    SceneObject& At(std::string_view path);
    // A press through the screen, as a player's; fails the test when the button refuses it.
    void Click(std::string_view path);

    // A need bar by its saved name: "hunger", "happiness", "energy".
    Bar& NeedBar(const std::string& name);

    template <class T>
    T& First() {
        T* found = GetScreen().template First<T>();
        if (!found) Fail("no " + std::string(T::kTypeName) + " on the screen");
        return *found;
    }

    std::int32_t StoredInt(std::string_view key);
    float StoredFloat(std::string_view key);
    std::string StoredString(std::string_view key);

protected:
    [[noreturn]] static void Fail(const std::string& problem);
};

// The headless runner with a fresh in-memory store, started on the shipped content.
class RunnerGame : public TestGame {
public:
    explicit RunnerGame(std::string deviceLanguage = "English");

    // One runner command; an error it reports fails the test.
    void Run(const std::string& line);
    // One runner command; what it reports is returned instead of failing the test.
    std::optional<std::string> TryRun(const std::string& line);
    // One runner command and what it printed.
    std::string Output(const std::string& line);
    // Saved state for the next load: runs each "put ..." line (and then reloads, so even the
    // first loads read it), lets the loading screen finish, and forgets the clips and log
    // lines so far.
    void Load(const std::vector<std::string>& puts = {});

    GameHost& Host() override { return runner_.Host(); }
    KeyValueStore& Store() override { return runner_.Store(); }
    KeyValueStore& Records() { return runner_.Records(); }
    std::vector<std::string> Sounds() override;
    std::vector<std::string> LogLines() override;
    void Wait(double seconds) override;

private:
    std::ostringstream out_;
    std::ostringstream err_;
    HeadlessRunner runner_;
};

// Content files by path ("core/screen.layout.json", "resources/Countries_English.txt").
using ContentFiles = std::map<std::string, std::string>;

// Replaces the one place `from` occurs in `text`; fails the test when it is not exactly one,
// so an edit that misses the content never passes silently.
void ReplaceOnce(std::string& text, std::string_view from, std::string_view to);

// A host on the shipped content after `edit` has changed its files. The store can be filled
// before `Start`, which builds the screen and runs the first loads.
class CustomGame : public TestGame {
public:
    explicit CustomGame(const std::function<void(ContentFiles&)>& edit, std::string deviceLanguage = "English");
    ~CustomGame() override;

    void Start();
    // Like Start, but a content mistake is returned instead of failing the test.
    std::optional<ContentError> TryStart();
    // Closes the game and opens it again on the same store: a new clock, a new screen.
    void Restart();

    GameHost& Host() override;
    KeyValueStore& Store() override { return *services_.store; }
    // The services the next Start hands the game (a test may take one away).
    StandardServices& Services() { return services_; }
    std::vector<std::string> Sounds() override;
    std::vector<std::string> LogLines() override;

private:
    RecordingAudioOutput audio_;
    std::unique_ptr<Content> content_;
    StandardServices services_;
    std::unique_ptr<GameHost> host_;
};

}  // namespace lifelong::test
