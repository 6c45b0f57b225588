// lifelong-serve's command line: the defaults, each option in both spellings, and the
// mistakes that must stop it with a message rather than serve the wrong thing.
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifelong {
namespace {

TEST(ServerOptionsTest, Defaults) {
    const ParsedServerOptions parsed = ServerOptions::Parse({});
    // The options are empty when parsing failed, so this stops the test before they are read and
    // prints the parser's message.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "127.0.0.1");
    EXPECT_EQ(parsed.options->port, 8080);
    EXPECT_EQ(parsed.options->dir, "dist");
    EXPECT_FALSE(parsed.options->timeUrlOnly);
    EXPECT_EQ(parsed.options->timeFile, "");
    EXPECT_FALSE(parsed.helpWanted);
}

// The same settings are given as separate arguments and as name=value, in a different order each
// time, and must parse alike. The flag --time-url-only takes no value in either spelling.
TEST(ServerOptionsTest, EveryOption) {
    const std::vector<std::vector<std::string>> spellings = {
        {"--host", "0.0.0.0", "--port", "9000", "--dir", "build/web", "--time-url-only", "--time-file", "t/date"},
        {"--time-url-only", "--dir=build/web", "--time-file=t/date", "--port=9000", "--host=0.0.0.0"},
    };
    for (const std::vector<std::string>& args : spellings) {
        const ParsedServerOptions parsed = ServerOptions::Parse(args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->host, "0.0.0.0");
        EXPECT_EQ(parsed.options->port, 9000);
        EXPECT_EQ(parsed.options->dir, "build/web");
        EXPECT_TRUE(parsed.options->timeUrlOnly);
        EXPECT_EQ(parsed.options->timeFile, "t/date");
    }
}

TEST(ServerOptionsTest, PortRange) {
    // Port 0 must be accepted: it asks the system for a free port, which is how RunningServer
    // binds.
    EXPECT_EQ(ServerOptions::Parse({"--port", "0"}).options->port, 0);
    EXPECT_EQ(ServerOptions::Parse({"--port", "65535"}).options->port, 65535);
    // A leading zero does not make the number octal, and below, the last of two ports wins.
    EXPECT_EQ(ServerOptions::Parse({"--port", "08080"}).options->port, 8080);
    EXPECT_EQ(ServerOptions::Parse({"--port", "1", "--port", "2"}).options->port, 2);
}

// Asking for help leaves the options empty although the port before it is valid, so a caller must
// look at helpWanted before it treats empty options as a mistake.
TEST(ServerOptionsTest, HelpAsked) {
    for (const char* flag : {"--help", "-h"}) {
        const ParsedServerOptions parsed = ServerOptions::Parse({"--port", "1", flag});
        EXPECT_TRUE(parsed.helpWanted) << flag;
        EXPECT_FALSE(parsed.options) << flag;
    }
    EXPECT_NE(ServerOptions::Usage().find("--time-url-only"), std::string::npos);
}

struct MistakeCase {
    std::vector<std::string> args;
    // Either the option or the bad value, searched for as a substring of the message.
    std::string errorNames;  // what the message must mention
};

TEST(ServerOptionsTest, MistakesAreRefusedWithAMessage) {
    // For a missing or empty value the message names the option; for a bad port it names the text
    // as typed. The port must be digits alone, so a sign, a space or a trailing letter is refused.
    // 65536 is one past the range, and the twenty nines do not fit in 64 bits, so they must be
    // refused rather than wrap round to some valid port.
    const MistakeCase cases[] = {
        {{"--port"}, "--port"},
        {{"--host"}, "--host"},
        {{"--dir"}, "--dir"},
        {{"--dir", ""}, "--dir"},
        {{"--time-file"}, "--time-file"},
        {{"--time-file="}, "--time-file"},
        {{"--host="}, "--host"},
        {{"--port", "65536"}, "65536"},
        {{"--port", "-1"}, "-1"},
        {{"--port", "+80"}, "+80"},
        {{"--port", "80x"}, "80x"},
        {{"--port", "8 0"}, "8 0"},
        {{"--port", "99999999999999999999"}, "99999999999999999999"},
        {{"--port", "http"}, "http"},
        {{"--verbose"}, "--verbose"},
        {{"dist"}, "dist"},
        {{"--time-url-only=yes"}, "--time-url-only"},
        {{"--dir", "web", "--colour"}, "--colour"},
    };
    for (const MistakeCase& c : cases) {
        const ParsedServerOptions parsed = ServerOptions::Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.errorNames;
        EXPECT_FALSE(parsed.helpWanted) << c.errorNames;
        EXPECT_NE(parsed.error.find(c.errorNames), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace lifelong
