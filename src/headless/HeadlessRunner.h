// The headless runner: plays the real game (same core, content and store back ends) from a
// script, one command a line. Its command table is the one place a command is added.
//
// The game's GETs go out through a real web client, and a script never races the network: after
// each command (and between the frames of a wait) the runner waits, in real time and at most
// for the requests' own time-outs, until every GET in flight has come back, then answers them
// one turn each in the order they were asked, before anything else happens.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "host/GameHost.h"
#include "platform/AudioOutput.h"
#include "platform/KeyValueStore.h"
#include "platform/StandardServices.h"
#include "headless/RunnerWebGets.h"
#include "headless/TerminalSafeBuffer.h"

namespace lifelong {

struct RunnerOptions {
    std::string storePath;  // empty: a fresh in-memory store
    std::string contentDir;
    std::string language = "English";
    std::string culture = "en-US";
    std::uint64_t seed = 1;
    bool interactive = false;  // prompt, and print the screen after each command
    std::string today;         // the device's date for records, "YYYY-MM-DD"; empty: the real date
    // Services::timeService: where the web time is asked; empty: the content's public addresses.
    // A runner made in code (tests, the balance check, benchmarks) asks a closed port, which fails
    // at once, so nothing it plays ever reaches the internet; the command line's runner starts empty.
    static constexpr std::string_view kNoTimeService = "http://127.0.0.1:9";
    std::string timeService = std::string(kNoTimeService);
    std::string gamePage;  // Services::gamePage: the page the rating prompt opens; empty: the content's
    std::string boardsService;  // Services::boardsService: the world boards' service; empty: none
};

class HeadlessRunner {
public:
    HeadlessRunner(RunnerOptions options, std::ostream& out, std::ostream& err);
    ~HeadlessRunner();

    // Loads the content and starts the game; false (with the error printed) when it cannot.
    bool Start();
    // Runs every line of `in`; returns the exit code (0, or 2 after a failed command).
    int Run(std::istream& in);
    // One command line; returns an error text, or nothing on success.
    std::optional<std::string> Execute(const std::string& line);

    // A press and a finished edit as `click` and `type` make them, on an object a host driving
    // the game in code already holds (the balance check); the web's answers come before they return.
    bool Press(SceneObject& button);
    bool Type(SceneObject& input, const std::string& text);

    GameHost& Host() { return *host_; }
    KeyValueStore& Store() { return *services_.store; }
    KeyValueStore& Records() { return services_.Records(); }  // the game services' own store

private:
    using Command = std::function<std::optional<std::string>(const std::string& args)>;
    struct CommandEntry {
        std::string usage;
        Command run;
    };

    void AddCommands();
    bool OpenStore();
    bool StartGame();
    std::variant<SceneObject*, std::string> Resolve(const std::string& path);
    std::optional<std::string> GoTo(const std::string& path);
    std::string PendingRequests() const;
    std::optional<std::string> Ad(const std::string& args);
    std::string ShowingBreak();
    // Moves the game's clock frame by frame, answering the GETs asked on the way.
    void AdvanceFrames(double seconds);
    // Takes the requests the game posted: GETs go to the web client, the others wait for `turn`.
    void TakeRequests();
    // Waits for every GET in flight and answers them (see above), until none is left.
    void AnswerWebRequests();
    std::optional<std::string> Service(const std::string& args);
    std::optional<std::string> DeviceDate(const std::string& args);

    RunnerOptions options_;
    // Everything the runner prints goes through these, control characters written out.
    TerminalSafeBuffer outBuffer_;
    TerminalSafeBuffer errBuffer_;
    std::ostream out_;
    std::ostream err_;
    std::map<std::string, CommandEntry> commands_;

    std::unique_ptr<Content> content_;
    std::unique_ptr<KeyValueStore> store_;    // a save file; without one the services' memory store
    std::unique_ptr<KeyValueStore> records_;  // the game services' own file beside it
    RecordingAudioOutput audio_;
    StandardServices services_;
    std::unique_ptr<GameHost> host_;
    RunnerWebGets webGets_;
    std::vector<OutsideRequest> forTurn_;  // requests taken, not yet shown by `turn`
};

}  // namespace lifelong
