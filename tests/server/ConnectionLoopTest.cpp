// lifelong-serve's connections over loopback, byte for byte: kept alive for a whole visit,
// pipelined, closed when asked, HEADs, bodies dropped or refused, malformed and oversized heads
// refused (a 50 MB header flood answered 431 with memory flat), ranges that never cost more
// than the file, and each cap and deadline of ServerLimits holding on its own.
#include "server/ConnectionLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "RawClient.h"
#include "RunningServer.h"
#include "TestSite.h"

namespace lifelong {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The usual bound on waiting for an answer or a close.
constexpr auto kPatience = 2000ms;

// Each extra field must bring its own line end, because the blank line that closes the head is
// added directly after them.
std::string GetOf(const std::string& target, const std::string& fields = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "\r\n";
}

// Reads Linux's statm, which counts in pages, hence the multiplication by the page size. The
// figure covers the whole test process, client buffers included.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    // The first number is the total program size and is read only to reach the second, the
    // resident pages.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

class ConnectionLoopTest : public ::testing::Test {
protected:
    TestSite site_;
    // Must stay below site_: members are built in order, and the server needs the site's root.
    // They are destroyed in reverse, so the server ends before its files do.
    RunningServer server_{site_.Root()};
    std::string File(const std::string& relative) const { return TestSite::Read(site_.Root() / relative); }
};

// A first visit's requests all go down one connection, which the server keeps.
TEST_F(ConnectionLoopTest, OneConnectionServesAWholeVisit) {
    ASSERT_TRUE(server_.Bound());
    RawClient client(server_.Port());
    for (int i = 0; i < 60; ++i) {
        // Takes the three files in turn, so each is served 20 times in the 60 requests.
        const std::string file = i % 3 == 0 ? "index.html" : i % 3 == 1 ? "game.js" : "game.0123456789ab.wasm";
        ASSERT_TRUE(client.Send(GetOf("/" + file)));
        const std::optional<RawAnswer> answer = client.Read(kPatience);
        ASSERT_TRUE(answer) << "request " << i;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, File(file));
        // HTTP/1.1 keeps a connection open unless told otherwise, so a kept connection needs no
        // such field.
        EXPECT_EQ(answer->Field("Connection"), "");
    }
    EXPECT_FALSE(client.IsClosed());
}

TEST_F(ConnectionLoopTest, PipelinedRequestsAreAnsweredInOrder) {
    RawClient client(server_.Port());
    // All four requests leave in one send, before any answer is read. Their answers differ in
    // kind, a file, a 404, a head alone and a part, so a swapped order cannot go unnoticed.
    ASSERT_TRUE(client.Send(GetOf("/game.js") + GetOf("/missing") + "HEAD /index.html HTTP/1.1\r\n\r\n" +
                            GetOf("/digits.txt", "Range: bytes=-1\r\n")));
    const std::optional<RawAnswer> script = client.Read(kPatience);
    const std::optional<RawAnswer> missing = client.Read(kPatience);
    // The flag says that this answers a HEAD. Its Content-Length is that of the file but no body
    // follows, and a reader that waited for one would swallow the next answer.
    const std::optional<RawAnswer> head = client.Read(kPatience, true);
    const std::optional<RawAnswer> part = client.Read(kPatience);
    ASSERT_TRUE(script && missing && head && part);
    EXPECT_EQ(script->body, File("game.js"));
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->Field("Content-Length"), std::to_string(File("index.html").size()));
    EXPECT_EQ(part->status, 206);
    // A range of -1 asks for the last byte, and digits.txt holds 0123456789.
    EXPECT_EQ(part->body, "9");
}

TEST_F(ConnectionLoopTest, AHeadAnswerHasNoBodyAndTheConnectionGoesOn) {
    RawClient client(server_.Port());
    ASSERT_TRUE(client.Send("HEAD /game.wasm HTTP/1.1\r\n\r\n"));
    const std::optional<RawAnswer> head = client.Read(kPatience, true);
    ASSERT_TRUE(head);
    // The length is the one a GET would have given, although no byte of the file is sent.
    EXPECT_EQ(head->Field("Content-Length"), std::to_string(File("game.wasm").size()));
    ASSERT_TRUE(client.Send(GetOf("/digits.txt")));
    const std::optional<RawAnswer> next = client.Read(kPatience);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "0123456789");  // nothing of the wasm came before it
}

TEST_F(ConnectionLoopTest, ClosingWhenAskedAndForHttp10) {
    // The two ways to end a connection after one answer: the field in HTTP/1.1, and HTTP/1.0,
    // where closing is the default.
    for (const std::string& request : {GetOf("/digits.txt", "Connection: close\r\n"),
                                      std::string("GET /digits.txt HTTP/1.0\r\n\r\n")}) {
        RawClient client(server_.Port());
        ASSERT_TRUE(client.Send(request));
        const std::optional<RawAnswer> answer = client.Read(kPatience);
        ASSERT_TRUE(answer) << request;
        EXPECT_EQ(answer->body, "0123456789");
        EXPECT_EQ(answer->Field("Connection"), "close");
        EXPECT_TRUE(client.ClosedWithin(kPatience)) << request;
    }
}

// Bodies are never wanted: a small one is read and dropped and the connection goes on, a large
// or chunked one is refused and ends it.
TEST_F(ConnectionLoopTest, RequestBodies) {
    RawClient client(server_.Port());
    // The five body bytes, x=1&y, run straight into the next request. The server has to drop
    // exactly those five: one more or one fewer would spoil the word GET.
    ASSERT_TRUE(client.Send("POST /index.html HTTP/1.1\r\nContent-Length: 5\r\n\r\nx=1&yGET /digits.txt HTTP/1.1\r\n\r\n"));
    const std::optional<RawAnswer> refused = client.Read(kPatience);
    const std::optional<RawAnswer> next = client.Read(kPatience);
    ASSERT_TRUE(refused && next);
    EXPECT_EQ(refused->status, 405);
    EXPECT_EQ(refused->Field("Allow"), "GET, HEAD");
    EXPECT_EQ(next->body, "0123456789");

    struct Case {
        std::string request;
        int status;
    };
    // Each of these ends the connection, the 200 included. Two different lengths leave it unclear
    // where the body ends, hence 400. The last case announces ten bytes and never sends them, so a
    // server that waited for them before answering would run past kPatience.
    const Case cases[] = {
        {"POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", 405},
        {"GET / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n", 200},
    };
    for (const Case& c : cases) {
        // A new client for each case, since the one before has been closed by the server.
        RawClient each(server_.Port());
        ASSERT_TRUE(each.Send(c.request));
        const std::optional<RawAnswer> answer = each.Read(kPatience);
        ASSERT_TRUE(answer) << c.request;
        EXPECT_EQ(answer->status, c.status) << c.request;
        EXPECT_EQ(answer->Field("Connection"), "close") << c.request;
        EXPECT_TRUE(each.ClosedWithin(kPatience)) << c.request;
    }
}

TEST_F(ConnectionLoopTest, MalformedAndOversizedHeadsAreRefusedAndTheConnectionEnds) {
    struct Case {
        std::string request;
        int status;
    };
    // The long parts decide the status: 9000 characters in the target give 414, while 20000 in a
    // header field give 431. A request line without a version is malformed, and one with an
    // unsupported version gets 505.
    const Case cases[] = {
        {"GET /\r\n\r\n", 400},
        {"GET / HTTP/3\r\n\r\n", 505},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"GET / HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        RawClient client(server_.Port());
        ASSERT_TRUE(client.Send(c.request));
        const std::optional<RawAnswer> answer = client.Read(kPatience);
        ASSERT_TRUE(answer) << c.status;
        EXPECT_EQ(answer->status, c.status);
        // Refusals made before a file is even looked up carry the security headers too.
        EXPECT_NE(answer->Field("Content-Security-Policy"), "") << c.status;
        EXPECT_TRUE(client.ClosedWithin(kPatience)) << c.status;
    }
}

// The server stops reading at the head's bound, answers 431 and closes: the flood's bytes are
// dropped as they come, never kept.
TEST_F(ConnectionLoopTest, AHeaderFloodIsAnswered431WithMemoryFlat) {
    // Measured before the client exists, so whatever the exchange costs on either side counts as
    // growth.
    const std::size_t before = ResidentBytes();
    RawClient client(server_.Port());
    // The blank line that would end the head is never sent, so to the server every flood line is
    // one more header field.
    ASSERT_TRUE(client.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // Each line is 1011 bytes, 9 of name, 1000 of value and 2 of line end, so 65 of them make a
    // chunk of 65715 bytes.
    const std::string line = "X-Flood: " + std::string(1000, 'a') + "\r\n";
    std::string chunk;
    while (chunk.size() < 64 * 1024) chunk += line;
    std::size_t sent = 0;
    std::optional<RawAnswer> answer;
    const Clock::time_point until = Clock::now() + 20s;
    // Stops at the first of three: 50 MB sent, an answer in hand, or 20 seconds gone. The last
    // keeps a server that reads very slowly from holding up the run.
    while (sent < 50u * 1024 * 1024 && !answer && Clock::now() < until) {
        // A failed send may only mean that the server has closed its side; the 431 can still be
        // waiting to be read, which is why the read after the loop follows.
        if (!client.SendSome(chunk)) break;
        sent += chunk.size();
        // A very short look for an answer between chunks, so that the flood goes on nearly without
        // pause.
        answer = client.Read(1ms);
    }
    if (!answer) answer = client.Read(kPatience);
    ASSERT_TRUE(answer) << "no answer after " << sent << " bytes";
    EXPECT_EQ(answer->status, 431);
    const std::size_t grown = ResidentBytes() - std::min(before, ResidentBytes());
    // The bound is far below the 50 MB that may be sent, so a server that kept a long flood would
    // go over it.
    EXPECT_LT(grown, 8u * 1024 * 1024) << "memory grew by " << grown << " bytes";
    EXPECT_TRUE(client.ClosedWithin(5000ms));

    // The flood must cost only its own connection: a new client is still served.
    RawClient after(server_.Port());
    ASSERT_TRUE(after.Send(GetOf("/digits.txt")));
    ASSERT_TRUE(after.Read(kPatience));
}

// However the ranges are asked, an answer is never longer than the file.
TEST_F(ConnectionLoopTest, RangesNeverCostMoreThanTheFile) {
    // Grows to 7001 bytes, which is 2332 ranges of the whole file. Served one by one they would
    // turn a file of 10 bytes into more than 23000.
    std::string overlapping = "bytes=0-";
    while (overlapping.size() < 7000) overlapping += ",0-";
    struct Case {
        std::string range;
        int status;
        std::string body;
    };
    // A single range gets its part with 206, but a list of ranges gets the whole file with 200,
    // whether or not the ranges overlap. The last case starts at byte 10, one past the final byte,
    // and gets 416 with an empty body.
    const Case cases[] = {
        {"bytes=-1", 206, "9"},
        {"bytes=0-0", 206, "0"},
        {"bytes=0-1,3-4", 200, "0123456789"},
        {overlapping, 200, "0123456789"},
        {"bytes=10-", 416, ""},
    };
    // One connection serves every case, so neither the long header nor the 416 may end it.
    RawClient client(server_.Port());
    for (const Case& c : cases) {
        ASSERT_TRUE(client.Send(GetOf("/digits.txt", "Range: " + c.range + "\r\n")));
        const std::optional<RawAnswer> answer = client.Read(kPatience);
        ASSERT_TRUE(answer) << c.range.substr(0, 30);
        EXPECT_EQ(answer->status, c.status) << c.range.substr(0, 30);
        EXPECT_EQ(answer->body, c.body) << c.range.substr(0, 30);
        EXPECT_EQ(answer->Field("Content-Length"), std::to_string(c.body.size()));
    }
}

// ---- Caps and deadlines, each on its own with small limits ----------------------------------

ServerLimits Small() {
    ServerLimits limits;
    limits.mostConnections = 6;
    limits.mostPerAddress = 100;
    return limits;
}

// Stands for an ordinary visitor on a new connection. An empty result means that it could not
// connect, send or get an answer.
std::optional<RawAnswer> NormalRequest(int port) {
    RawClient client(port);
    if (!client.Connected() || !client.Send(GetOf("/digits.txt"))) return std::nullopt;
    return client.Read(kPatience);
}

TEST(ConnectionCapsTest, OneAddressHoldsNoMoreThanItsShare) {
    TestSite site;
    ServerLimits limits = Small();
    // Lower than the total of 6, so when six clients come from one address it is this share that
    // closes two of them, and room is left for the visitor at the end.
    limits.mostPerAddress = 4;
    RunningServer server(site.Root(), limits);
    std::vector<std::unique_ptr<RawClient>> greedy;
    for (int i = 0; i < 6; ++i) greedy.push_back(std::make_unique<RawClient>(server.Port(), "127.0.0.2"));
    // A connect succeeds on the client's side before the server has looked at it, so the server
    // gets time to count and close.
    std::this_thread::sleep_for(200ms);
    int closed = 0;
    for (auto& client : greedy) closed += client->IsClosed() ? 1 : 0;
    EXPECT_EQ(closed, 2);
    ASSERT_TRUE(NormalRequest(server.Port()));
}

// At the cap, a newcomer closes the connection idle longest, and a request on its way is kept.
TEST(ConnectionCapsTest, AtTheCapTheIdleGoFirstThenTheSlowest) {
    TestSite site;
    RunningServer server(site.Root(), Small());
    RawClient slow(server.Port(), "127.0.0.3");
    // A request line without the blank line that ends the head: the request has begun, so this
    // connection does not count as idle although it is the oldest.
    ASSERT_TRUE(slow.Send("GET /digits.txt HTTP/1.1\r\n"));
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 5; ++i) {
        // The pauses give the connections clearly different ages. With the slow one, these five
        // fill the cap of 6.
        std::this_thread::sleep_for(20ms);
        idle.push_back(std::make_unique<RawClient>(server.Port(), "127.0.0.4"));
    }
    std::this_thread::sleep_for(100ms);
    // The seventh connection, for which one of the others has to go.
    const std::optional<RawAnswer> normal = NormalRequest(server.Port());
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->status, 200);
    EXPECT_TRUE(idle.front()->ClosedWithin(kPatience)) << "the longest idle was kept";
    EXPECT_FALSE(slow.IsClosed()) << "a request on its way was closed while idle ones were open";
    // The missing blank line completes the head, which shows that the spared connection still
    // works.
    ASSERT_TRUE(slow.Send("\r\n"));
    const std::optional<RawAnswer> late = slow.Read(kPatience);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, "0123456789");

    // With no idle one left, the request slowest to arrive goes.
    std::vector<std::unique_ptr<RawClient>> dripping;
    // The slow connection has been answered and is now idle like those left from before, so these
    // newcomers push the idle ones out until only unfinished requests hold the cap.
    for (int i = 0; i < 6; ++i) {
        dripping.push_back(std::make_unique<RawClient>(server.Port(), "127.0.0.5"));
        ASSERT_TRUE(dripping.back()->Send("GET / HTTP/1.1\r\n"));
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(NormalRequest(server.Port()));
    EXPECT_TRUE(dripping.front()->ClosedWithin(kPatience));
    // The request that began last is kept; only the one that has been arriving longest is given
    // up.
    EXPECT_FALSE(dripping.back()->IsClosed());
}

// Each deadline closes a connection that stops moving, and not long after it is due.
TEST(ConnectionDeadlinesTest, EachDeadlineClosesAStalledConnection) {
    struct Case {
        std::string name;
        // A pointer to the member, so that the loop can shorten one deadline and leave the others
        // at their defaults. A close soon after 300 ms is then the work of that deadline.
        ServerLimits::Duration ServerLimits::*deadline;
        std::string sent;  // before the connection stalls
    };
    const Case cases[] = {
        {"a new connection that sends nothing", &ServerLimits::firstRequest, ""},
        {"a head that stops coming", &ServerLimits::wholeHead, "GET / HTTP/1.1\r\nHost: a"},
        {"a body that stops coming", &ServerLimits::wholeBody, "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc"},
        {"a kept-alive connection after its answer", &ServerLimits::keepAlive, GetOf("/digits.txt")},
    };
    TestSite site;
    for (const Case& c : cases) {
        ServerLimits limits;
        limits.*c.deadline = 300ms;
        RunningServer server(site.Root(), limits);
        RawClient client(server.Port());
        ASSERT_TRUE(client.Send(c.sent)) << c.name;
        const Clock::time_point start = Clock::now();
        // The keep-alive time starts after an answer, so that answer is read first. In the other
        // cases the connection stalls as soon as the bytes are sent.
        if (c.deadline == &ServerLimits::keepAlive) {
            ASSERT_TRUE(client.Read(kPatience)) << c.name;
        }
        EXPECT_TRUE(client.ClosedWithin(3000ms)) << c.name;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        // Slightly under 300 ms, because the server may start counting before the test notes its
        // start time.
        EXPECT_GE(waited, 250ms) << c.name;
        EXPECT_LT(waited, 1500ms) << c.name;
    }
}

// A client that stops reading an answer holds its connection only until the write deadline.
TEST(ConnectionDeadlinesTest, AClientThatStopsReadingIsClosed) {
    TestSite site;
    // 32 MB are meant to be more than the socket buffers take in, so that the server is left with
    // bytes it cannot write.
    site.Write("large.bin", std::string(32 * 1024 * 1024, 'x'));
    ServerLimits limits;
    limits.writeStall = 300ms;
    RunningServer server(site.Root(), limits);
    RawClient client(server.Port());
    ASSERT_TRUE(client.Send(GetOf("/large.bin")));
    ASSERT_TRUE(client.SomethingCame(5000ms)) << "the answer never began";
    // Five times the write deadline, during which the client takes nothing.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(client.ClosedWithin(5000ms));
    // Fewer bytes than the file holds shows that the server gave up part of the way, and did not
    // just close after a complete answer.
    EXPECT_LT(client.Dropped(), 32u * 1024 * 1024) << "the whole answer went out to a client that did not read";
}

}  // namespace
}  // namespace lifelong
