// Where the save goes, for the environments a desktop can give the game.
#include "platform/native/SavePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lifelong {
namespace {

// Sets an environment variable for the test and puts the old value back afterwards.
class ScopedVariable {
public:
    // The old value is copied into a string before Set runs, because the pointer getenv returns
    // may not survive a change to the environment. An empty optional removes the variable for the
    // test.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    // A variable that was unset before is unset again, since old_ is then empty.
    ~ScopedVariable() { Set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        // Unset and set to the empty string are different states, and the cases below use both.
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // The pointer is kept, not copied, so the name must outlive this object; the string literals
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

struct SavePathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(SavePathTest, FollowsTheDataFolderRules) {
    const SavePathCase cases[] = {
        {"data home wins", "/srv/data", "/home/ada", "/srv/data/lifelong/save.db"},
        {"trailing slash", "/srv/data/", "/home/ada", "/srv/data/lifelong/save.db"},
        {"data home is the root", "/", "/home/ada", "/lifelong/save.db"},
        {"data home unset", std::nullopt, "/home/ada", "/home/ada/.local/share/lifelong/save.db"},
        {"data home empty", "", "/home/ada", "/home/ada/.local/share/lifelong/save.db"},
        {"data home relative", "data", "/home/ada", "/home/ada/.local/share/lifelong/save.db"},
        {"home with slash", std::nullopt, "/home/ada/", "/home/ada/.local/share/lifelong/save.db"},
        {"nothing set", std::nullopt, std::nullopt, "./lifelong-save.db"},
        {"home empty", "relative", "", "./lifelong-save.db"},
    };
    for (const SavePathCase& item : cases) {
        SCOPED_TRACE(item.name);
        // Both variables are set or removed in each round, so the machine's own values can't
        // affect a case, and both are restored when the round ends.
        ScopedVariable dataHome("XDG_DATA_HOME", item.dataHome);
        ScopedVariable home("HOME", item.home);
        EXPECT_EQ(DefaultSavePath(), item.expected);
    }
}

}  // namespace
}  // namespace lifelong
