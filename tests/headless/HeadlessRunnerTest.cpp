/*
 * Drives a whole HeadlessRunner in process and checks what it prints, what it refuses and what it
 * leaves on disk. The fixture holds the options and two string streams; a test adjusts the
 * options, builds a runner over them, calls Start and then feeds it commands, through Run for a
 * stream of lines ending in an exit code, or through Execute for one line that gives back a
 * problem or nothing. The streams live longer than the runner and gather text from every command,
 * so a test that compares exact output empties the stream first.
 */
#include "headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace lifelong {
namespace {

namespace fs = std::filesystem;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not touch each other's files.
        folder_ = fs::temp_directory_path() /
                  ("lifelong-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // TearDown does not run after a crash, so leftovers of an earlier run go first; the check
        // for an empty folder depends on it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        options_.contentDir = LIFELONG_CONTENT_DIR;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    RunnerOptions options_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(HeadlessRunnerTest, ASaveNamedLikeTheServicesRecordsIsRefusedBeforeAnythingIsWritten) {
    // The services' records live in services.db beside the save, as the next test shows, so a save
    // of that name would be the same file.
    options_.storePath = (folder_ / "services.db").string();
    HeadlessRunner runner(options_, out_, err_);
    EXPECT_FALSE(runner.Start());
    EXPECT_NE(err_.str().find("services"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::is_empty(folder_));
}

// A store that cannot be opened is named, the save or the services' records, with the reason.
TEST_F(HeadlessRunnerTest, AStoreThatCannotBeOpenedIsNamedWithWhy) {
    // The save path is save.db in both rounds and only the blocked file changes, so the second
    // round shows that the records are opened next to the save.
    for (const char* blocked : {"save.db", "services.db"}) {
        SCOPED_TRACE(blocked);
        const fs::path folder = folder_ / (std::string("for-") + blocked);
        fs::create_directories(folder / blocked);  // a folder where the file should be
        options_.storePath = (folder / "save.db").string();
        // Emptied so that the first round's message cannot satisfy the second round's search.
        err_.str("");
        HeadlessRunner runner(options_, out_, err_);
        EXPECT_FALSE(runner.Start());
        // Both stores get the same wording; the path alone tells them apart, ending in
        // for-save.db/save.db or for-services.db/services.db.
        const std::string expected = "cannot open the save " + (folder / blocked).string() + ": it is a folder, not a file";
        EXPECT_NE(err_.str().find(expected), std::string::npos) << err_.str();
    }
}

TEST_F(HeadlessRunnerTest, ARestartThatCannotReopenTheSaveEndsTheInteractiveRun) {
    options_.storePath = (folder_ / "save.db").string();
    options_.interactive = true;
    HeadlessRunner runner(options_, out_, err_);
    ASSERT_TRUE(runner.Start()) << err_.str();
    std::istringstream first("wait 1\n");
    ASSERT_EQ(runner.Run(first), 0);
    // The side files go with the main one; fs::remove merely returns false for a file that is not
    // there, so either may be missing.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(options_.storePath + suffix);
    fs::create_directory(options_.storePath);  // nothing can be saved there any more

    std::istringstream rest("restart\nstore\ndump\n");
    // The same runner returned 0 for its first stream; a failed reopening shows as exit code 2
    // although more commands follow it.
    EXPECT_EQ(runner.Run(rest), 2);
    EXPECT_NE(err_.str().find("cannot open the store"), std::string::npos) << err_.str();
}

// The lines of a dump at each depth: how many, and how deep the deepest goes.
struct DumpShape {
    int lines = 0;
    // Counted in spaces, two to a level, so 2 means direct children only.
    std::size_t deepestIndent = 0;
};

DumpShape ShapeOf(const std::string& dump) {
    DumpShape shape;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        ++shape.lines;
        // Every line must hold something besides spaces: for a blank one the search gives npos,
        // which would win the maximum.
        shape.deepestIndent = std::max(shape.deepestIndent, line.find_first_not_of(' '));
    }
    return shape;
}

// A wait is a number of seconds from none to a day of game time; anything else is refused
// before the clock moves.
TEST_F(HeadlessRunnerTest, WaitTakesUpToADay) {
    struct Case {
        const char* command;
        bool accepted;
    };
    // A day is 24 * 60 * 60 = 86400 seconds, so 86400.5 is just past the limit; inf and nan parse
    // as numbers in the standard library yet must be refused too.
    const Case cases[] = {
        {"wait 0", true},      {"wait 2.5", true},     {"wait 86400.5", false},
        {"wait 1e9", false},   {"wait -1", false},     {"wait inf", false},
        {"wait nan", false},   {"wait soon", false},
    };
    HeadlessRunner runner(options_, out_, err_);
    ASSERT_TRUE(runner.Start()) << err_.str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::optional<std::string> problem = runner.Execute(c.command);
        EXPECT_EQ(!problem.has_value(), c.accepted) << problem.value_or("");
    }
}

TEST_F(HeadlessRunnerTest, DumpTakesADepthBeforeThePath) {
    HeadlessRunner runner(options_, out_, err_);
    ASSERT_TRUE(runner.Start()) << err_.str();
    ASSERT_EQ(runner.Execute("wait 3"), std::nullopt);
    // Returns what this one command printed, without the text of those before it.
    auto printed = [&](const std::string& command) {
        out_.str("");
        const std::optional<std::string> problem = runner.Execute(command);
        EXPECT_EQ(problem, std::nullopt) << command;
        return out_.str();
    };
    EXPECT_EQ(printed("dump depth=0 @errorObject"), "ErrorObject inactive\n");
    const std::string whole = printed("dump @errorObject");
    // A depth beyond the bottom of the tree cuts nothing off.
    EXPECT_EQ(printed("dump depth=99 @errorObject"), whole);
    const DumpShape one = ShapeOf(printed("dump depth=1 @errorObject"));
    EXPECT_EQ(one.deepestIndent, 2u);
    EXPECT_GT(one.lines, 1);
    // Fewer lines than the whole dump proves that the depth really cut something under this
    // object.
    EXPECT_LT(one.lines, ShapeOf(whole).lines);
    EXPECT_EQ(ShapeOf(printed("dump depth=1")).deepestIndent, 2u);

    for (const char* refused : {"dump depth=-1 @errorObject", "dump depth=x @errorObject", "dump depth= @errorObject",
                                "dump depth=0 NoSuchObject"}) {
        SCOPED_TRACE(refused);
        out_.str("");
        EXPECT_TRUE(runner.Execute(refused).has_value());
        // A refusal must leave no half-written dump behind.
        EXPECT_EQ(out_.str(), "");
    }
}

// Lines and clips nobody asks for (a week of a terminal game) are kept to the latest; the
// next `log` or `sounds` says how many went.
TEST_F(HeadlessRunnerTest, LogAndSoundsKeepTheLatestAndSayHowManyWent) {
    HeadlessRunner runner(options_, out_, err_);
    ASSERT_TRUE(runner.Start()) << err_.str();
    ASSERT_EQ(runner.Execute("wait 3"), std::nullopt);
    // Printing also empties the list, so these two calls clear what the start and the wait
    // produced and the counts below begin at zero.
    ASSERT_EQ(runner.Execute("log"), std::nullopt);
    ASSERT_EQ(runner.Execute("sounds"), std::nullopt);
    Services& services = runner.Host().Platform();
    const std::size_t extra = 5;
    // With 1000 kept, i runs from 0 to 1004: entries 0 to 4 are dropped and 5 to 1004 stay. The
    // expected strings below spell these numbers out, so they must change along with kMostKept.
    for (std::size_t i = 0; i < Log::kMostKept + extra; ++i) {
        services.log->Info("line " + std::to_string(i));
        services.audio->PlayOnce("effects", "clip " + std::to_string(i));
    }
    for (const auto& [command, first, last, dropped] :
         {std::tuple{"log", "info: line 5", "info: line 1004", "(5 earlier lines not kept)"},
          std::tuple{"sounds", "effects clip 5", "effects clip 1004", "(5 earlier clips not kept)"}}) {
        SCOPED_TRACE(command);
        out_.str("");
        ASSERT_EQ(runner.Execute(command), std::nullopt);
        std::vector<std::string> lines;
        std::istringstream printed(out_.str());
        for (std::string line; std::getline(printed, line);) lines.push_back(line);
        // The extra line is the note about dropped entries, which comes first.
        ASSERT_EQ(lines.size(), Log::kMostKept + 1);
        EXPECT_EQ(lines[0], dropped);
        EXPECT_EQ(lines[1], first);
        EXPECT_EQ(lines.back(), last);
        out_.str("");
        ASSERT_EQ(runner.Execute(command), std::nullopt);
        EXPECT_EQ(out_.str(), "");
    }
}

}  // namespace
}  // namespace lifelong
