// The road of an outside request through the runner, as the page takes it: the turn carries
// the new request, the dump lists it while it waits, `answer` runs its answer in a turn of its
// own, and a late, repeated or unknown answer, or one after a reload, changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/GameFixture.h"

namespace lifelong {
namespace {

using Json = nlohmann::json;

// A request of a kind the game does not have, asked by a test on the running game; its answer
// writes the body into the money text, where the next turn shows it.
struct AskedGame {
    test::RunnerGame game;
    std::vector<std::string> bodies;

    RequestId Ask(const std::string& question) {
        return game.Host().Platform().requests->Post("testKind", {{"question", question}}, [this](const std::string& body) {
            bodies.push_back(body);
            game.At("@moneyText").SetText(body);
        });
    }
    Json Turn() { return Json::parse(game.Output("turn")); }
};

TEST(OutsideRequestsRoadTest, TheTurnCarriesTheRequestAndTheAnswerComesBackInATurnOfItsOwn) {
    AskedGame asked;
    asked.game.Load();
    asked.Turn();
    const RequestId id = asked.Ask("what \"time\" is it?");

    const Json turn = asked.Turn();
    ASSERT_TRUE(turn.contains("requests")) << turn.dump();
    EXPECT_EQ(turn["requests"], Json::parse(R"([{"id": )" + std::to_string(id) +
                                            R"(, "kind": "testKind", "question": "what \"time\" is it?"}])"));
    EXPECT_FALSE(asked.Turn().contains("requests")) << "a request is told to the host once";
    const std::string waiting = "request " + std::to_string(id) + " testKind question=\"what \\\"time\\\" is it?\"\n";
    EXPECT_NE(asked.game.Output("dump").find(waiting), std::string::npos);

    EXPECT_EQ(asked.game.Output("answer " + std::to_string(id) + " \"12:00\""), "");
    EXPECT_EQ(asked.bodies, (std::vector<std::string>{"12:00"}));
    const std::string answered = asked.Turn().dump();
    EXPECT_NE(answered.find("\"value\":\"12:00\""), std::string::npos) << answered;
    // The game's own web time requests may still wait; this one does not.
    EXPECT_EQ(asked.game.Output("dump").find(waiting), std::string::npos) << "an answered request still waits";
}

TEST(OutsideRequestsRoadTest, AnswersThatAreNotWaitedForChangeNothing) {
    struct Case {
        const char* name;
        bool reloadFirst;
        bool answerTwice;
        int idOffset;
    };
    const Case cases[] = {
        {"an answer given twice", false, true, 0},
        {"an id the game never gave", false, false, 50},
        {"an answer after the screen was rebuilt", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AskedGame asked;
        asked.game.Load();
        const RequestId id = asked.Ask("q");
        if (c.reloadFirst) asked.game.Run("reload");
        if (c.answerTwice) asked.game.Run("answer " + std::to_string(id) + " first");
        const std::string target = std::to_string(id + c.idOffset);
        EXPECT_EQ(asked.game.Output("answer " + target + " late"), "request " + target + " is not waiting\n");
        EXPECT_EQ(asked.bodies, c.answerTwice ? std::vector<std::string>{"first"} : std::vector<std::string>{});
    }
}

TEST(OutsideRequestsRoadTest, TheAnswerCommandRefusesWhatIsNotAnId) {
    test::RunnerGame game;
    for (const char* line : {"answer", "answer x", "answer 0", "answer -3 body", "answer 4294967296"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(game.Output("refused " + std::string(line)).empty());
    }
}

}  // namespace
}  // namespace lifelong
