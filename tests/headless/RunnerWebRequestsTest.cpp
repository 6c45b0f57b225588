// The game's GETs through the runner against the stand-in time service: each is answered, one
// turn each in the order asked, before the next command (or the next frame of a wait), so a
// script plays the same however slow the service is; the other requests still wait for `turn`
// and `answer`; `service` drives the stand-in and `device-date` moves the device's clock.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/HeadlessRunner.h"
#include "standin/TimeStandin.h"

namespace lifelong {
namespace {

// One answer as the game's callback saw it: the body and the game time at which it arrived.
struct Answered {
    std::string body;
    double gameSeconds = 0;
    // Times are compared exactly, without a tolerance, so a shift of a single frame fails a test.
    bool operator==(const Answered&) const = default;
};

// GoogleTest finds this by its name and argument types; the body is cut to 60 characters to keep
// failure messages short.
void PrintTo(const Answered& answered, std::ostream* out) {
    *out << "{" << answered.body.substr(0, 60) << " at " << answered.gameSeconds << " s}";
}

class RunnerOnService {
public:
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed start is
    // recorded and the test goes on.
    explicit RunnerOnService(std::string timeService) : service_(std::move(timeService)), runner_(Options(service_), out_, err_) {
        EXPECT_TRUE(runner_.Start()) << err_.str();
    }

    // A GET of the game on the time service's `path`, as the game builds its addresses.
    void Get(const std::string& path, double timeout = 2) {
        Services& services = runner_.Host().Platform();
        // The callback keeps this object's address, so the object must stay in place while a GET
        // is waiting.
        services.web->Get(services.timeService + path, timeout, [this, &services](const std::string& body) {
            answers.push_back({body, services.scheduler->NowSeconds()});
        });
    }
    // The command's output, or its error as "error: ...".
    std::string Run(const std::string& line) {
        out_.str("");
        auto problem = runner_.Execute(line);
        // When a command fails, whatever it printed is dropped in favour of the error.
        return problem ? "error: " + *problem : out_.str();
    }
    Services& Platform() { return runner_.Host().Platform(); }

    std::vector<Answered> answers;

private:
    // Static because it runs in the initialiser list, before runner_ exists.
    static RunnerOptions Options(const std::string& timeService) {
        RunnerOptions options;
        options.contentDir = LIFELONG_CONTENT_DIR;
        options.timeService = timeService;
        return options;
    }

    // Members are built in this order and runner_ needs the three above it: the options read
    // service_, and the runner is handed both streams. Keep runner_ last.
    std::string service_;
    std::ostringstream out_;
    std::ostringstream err_;
    HeadlessRunner runner_;
};

const std::string kDatePath(TimeStandin::kDatePath);

TEST(RunnerWebRequestsTest, AScriptPlaysTheSameHoweverSlowTheServiceAnswers) {
    struct Played {
        std::vector<Answered> answers;
        std::string output;
    };
    auto play = [](double delaySeconds) {
        TimeStandin standin;
        EXPECT_GT(standin.Start(), 0);
        standin.SetDelay(delaySeconds);
        RunnerOnService game(standin.BaseUrl());
        game.Get(kDatePath);
        // Two asked together by a timer in the middle of a wait.
        game.Platform().scheduler->CallOnce(1, [&game] {
            game.Get("/");
            game.Get(kDatePath);
        });
        Played played;
        for (const char* line : {"wait 2", "dump depth=1", "wait 1"}) played.output += game.Run(line);
        played.answers = game.answers;
        return played;
    };
    const Played quick = play(0);
    // The delay of 0.4 seconds stays under the 2 second timeout of Get, so slow answers still
    // arrive rather than turning into empty ones.
    const Played slow = play(0.4);
    const std::string date = TimeStandin::DateJson("2027-01-01");
    // The GET asked at time 0 is answered at 0.05, once the wait has begun; the timer's two are
    // answered while the clock still reads 1.
    EXPECT_EQ(quick.answers, (std::vector<Answered>{{date, 0.05}, {"ok\n", 1}, {date, 1}}))
        << "each is answered in the order asked, in the frame after it was asked";
    EXPECT_EQ(slow.answers, quick.answers);
    EXPECT_EQ(slow.output, quick.output);
    EXPECT_EQ(quick.output.find("request "), std::string::npos) << "a GET still waits after its command";
}

TEST(RunnerWebRequestsTest, AServiceThatCannotBeReachedIsAnEmptyAnswerBeforeTheNextCommand) {
    std::string closedBase;
    {
        // Started only to obtain an address, then destroyed at the end of the block, so that
        // nothing listens there any more.
        TimeStandin closed;
        ASSERT_GT(closed.Start(), 0);
        closedBase = closed.BaseUrl();
    }
    RunnerOnService game(closedBase);
    game.Get("/");
    EXPECT_EQ(game.Run("wait 0"), "");
    // The callback still runs, with an empty body, and "wait 0" leaves the clock at 0.
    EXPECT_EQ(game.answers, (std::vector<Answered>{{"", 0}}));
}

TEST(RunnerWebRequestsTest, OtherRequestsStillWaitForTurnAndAnswer) {
    TimeStandin standin;
    ASSERT_GT(standin.Start(), 0);
    RunnerOnService game(standin.BaseUrl());
    game.Run("turn");
    std::vector<std::string> opened;
    const RequestId open = game.Platform().requests->Post("openUrl", {{"url", "https://example.org/"}},
                                                           [&opened](const std::string& body) { opened.push_back(body); });
    game.Get("/");
    EXPECT_EQ(game.Run("wait 0"), "");
    ASSERT_EQ(game.answers.size(), 1u);
    // By now the GET has been answered, so the turn has only the openUrl request to show of the
    // two.
    const std::string turn = game.Run("turn");
    EXPECT_NE(turn.find("\"kind\":\"openUrl\""), std::string::npos) << turn;
    EXPECT_EQ(turn.find("\"kind\":\"get\""), std::string::npos) << "the runner answered the GET itself: " << turn;
    // Being told in a turn does not end a request: it stays in the dump until `answer` closes it.
    EXPECT_NE(game.Run("dump depth=0").find("request " + std::to_string(open) + " openUrl"), std::string::npos);
    EXPECT_EQ(game.Run("answer " + std::to_string(open) + " done"), "");
    EXPECT_EQ(opened, (std::vector<std::string>{"done"}));
}

TEST(RunnerWebRequestsTest, TheServiceCommandSetsWhatTheStandInAnswers) {
    TimeStandin standin;
    ASSERT_GT(standin.Start(), 0);
    // Get appends paths that start with a slash, so the base's own slash must not end up doubled.
    RunnerOnService game(standin.BaseUrl() + "/");  // a base given with its slash works the same
    EXPECT_EQ(game.Run("service date 2030-02-03"), "");
    game.Get(kDatePath);
    EXPECT_EQ(game.Run("wait 0"), "");
    EXPECT_EQ(game.Run("service answer http-500"), "");
    game.Get(kDatePath);
    EXPECT_EQ(game.Run("wait 0"), "");
    // The date set by the command comes back in the first body; an HTTP 500 reaches the game as an
    // empty body, just like a service out of reach.
    EXPECT_EQ(game.answers, (std::vector<Answered>{{TimeStandin::DateJson("2030-02-03"), 0}, {"", 0}}));

    for (const char* refused : {"service answer sometimes", "service delay forever", "service when 1", "service date"}) {
        // rfind with position 0 matches only at the very start, which makes it a "begins with"
        // test.
        EXPECT_NE(game.Run(refused).rfind("error: ", 0), std::string::npos) << refused;
    }
    RunnerOnService withoutService("");
    EXPECT_EQ(withoutService.Run("service date 2030-02-03"), "error: service needs a time service (--time-service URL)");
}

TEST(RunnerWebRequestsTest, DeviceDateMovesTheDeviceClockOnly) {
    RunnerOnService game("http://127.0.0.1:9");
    EXPECT_EQ(game.Run("device-date 2027-03-01"), "");
    EXPECT_EQ(game.Platform().today(), "2027-03-01");
    // In turn: no date, a word, a month without its leading zero, and a valid date with a
    // character after it.
    for (const char* refused : {"device-date", "device-date March", "device-date 2027-3-1", "device-date 2027-03-01x"}) {
        EXPECT_NE(game.Run(refused).rfind("error: ", 0), std::string::npos) << refused;
    }
    // The refused commands left the earlier date in force.
    EXPECT_EQ(game.Platform().today(), "2027-03-01");
}

}  // namespace
}  // namespace lifelong
