#include "headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace lifelong {
namespace {

namespace fs = std::filesystem;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("lifelong-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
    options_.storePath = (folder_ / "services.db").string();
    HeadlessRunner runner(options_, out_, err_);
    EXPECT_FALSE(runner.Start());
    EXPECT_NE(err_.str().find("services"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(HeadlessRunnerTest, ARestartThatCannotReopenTheSaveEndsTheInteractiveRun) {
    options_.storePath = (folder_ / "save.db").string();
    options_.interactive = true;
    HeadlessRunner runner(options_, out_, err_);
    ASSERT_TRUE(runner.Start()) << err_.str();
    std::istringstream first("wait 1\n");
    ASSERT_EQ(runner.Run(first), 0);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(options_.storePath + suffix);
    fs::create_directory(options_.storePath);  // nothing can be saved there any more

    std::istringstream rest("restart\nstore\ndump\n");
    EXPECT_EQ(runner.Run(rest), 2);
    EXPECT_NE(err_.str().find("cannot open the store"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace lifelong
