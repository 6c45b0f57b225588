// Reading a request's head off the bytes received so far: complete, still coming, or refused
// (malformed 400, a long request line 414, too many or too large fields 431) before more of it
// is waited for.
#include "server/RequestHead.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

using Outcome = RequestHead::Outcome;

// Parse is given more than one request's bytes, as a connection may deliver them, and must stop at
// the end of the first head.
TEST(RequestHeadTest, ACompleteHead) {
    const std::string head = "GET /lifelong.wasm?v=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding:  br, gzip \r\n"
                             "accept-encoding: zstd\r\n\r\n";
    const RequestHead::Parsed parsed = RequestHead::Parse(head + "GET /next HTTP/1.1\r\n", {});
    ASSERT_EQ(parsed.outcome, Outcome::Complete);
    // The length counts the blank line but nothing of the next request, so a caller can drop
    // exactly this many bytes and parse on from there.
    EXPECT_EQ(parsed.length, head.size());
    EXPECT_EQ(parsed.request.method, "GET");
    EXPECT_EQ(parsed.request.target, "/lifelong.wasm?v=1");
    EXPECT_EQ(parsed.request.minorVersion, 1);
    EXPECT_EQ(parsed.request.Header("HOST"), "127.0.0.1");
    // Two fields whose names differ in case become one list: the spaces around "  br, gzip " are
    // trimmed, then "zstd" is joined on with a comma and a space.
    EXPECT_EQ(parsed.request.HeaderList("Accept-Encoding"), "br, gzip, zstd");
    EXPECT_FALSE(parsed.request.WantsClose());
}

// A bare line feed ends a line as well as CR LF does, and empty lines before the request line are
// skipped.
TEST(RequestHeadTest, LineEndsAndLeadingEmptyLines) {
    const RequestHead::Parsed bare = RequestHead::Parse("GET / HTTP/1.0\nHost: a\n\n", {});
    ASSERT_EQ(bare.outcome, Outcome::Complete);
    EXPECT_EQ(bare.request.minorVersion, 0);
    EXPECT_TRUE(bare.request.WantsClose());
    const RequestHead::Parsed leading = RequestHead::Parse("\r\n\r\nHEAD /x HTTP/1.1\r\n\r\n", {});
    ASSERT_EQ(leading.outcome, Outcome::Complete);
    EXPECT_EQ(leading.request.method, "HEAD");
    // The skipped empty lines count towards the length: 4 bytes for them, 18 for the request line
    // with its CR LF and 2 for the blank line make 24.
    EXPECT_EQ(leading.length, 24u);
}

TEST(RequestHeadTest, StillComing) {
    // Each part is a beginning that more bytes could still complete, so none may be refused. A
    // lone CR LF is a skipped empty line, not the end of a head, and the last part lacks just its
    // final line feed.
    for (const std::string part : {"", "\r\n", "GE", "GET / HTTP/1.1", "GET / HTTP/1.1\r\n", "GET / HTTP/1.1\r\nHost: a",
                                   "GET / HTTP/1.1\r\nHost: a\r\n", "GET / HTTP/1.1\r\nHost: a\r\n\r"}) {
        EXPECT_EQ(RequestHead::Parse(part, {}).outcome, Outcome::Incomplete) << part;
    }
}

TEST(RequestHeadTest, Refusals) {
    struct Case {
        std::string head;
        int status;
    };
    const HeadLimits limits;
    std::string manyFields = "GET / HTTP/1.1\r\n";
    // The loop runs up to and including mostHeaders, so it writes one field more than is allowed.
    for (std::size_t i = 0; i <= limits.mostHeaders; ++i) manyFields += "X-" + std::to_string(i) + ": 1\r\n";
    // A version that HTTP names but the server does not speak gets 505, while another protocol
    // name is a plain 400. The row with a NUL byte gives its length, 27, because the string would
    // otherwise end at the NUL and the head would look unfinished. The 414 and 431 rows come with
    // and without their line ends: a head past a bound is refused at once, not waited for.
    const Case cases[] = {
        {"GET /\r\n\r\n", 400},
        {"GET  / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1 \r\n\r\n", 400},
        {"G@T / HTTP/1.1\r\n\r\n", 400},
        {" GET / HTTP/1.1\r\n\r\n", 400},
        {"GET /a b HTTP/1.1\r\n\r\n", 400},
        {"GET /\xc3\xa9 HTTP/1.1\r\n\r\n", 400},
        {"GET /\x01 HTTP/1.1\r\n\r\n", 400},
        {std::string(40, 'G') + " / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET / HTTP/1.1x\r\n\r\n", 505},
        {"GET / FTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\n: no name\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nName : value\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: 1\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: 1\x7f\r\n\r\n", 400},
        {std::string("GET / HTTP/1.1\r\nA: 1\0 2\r\n\r\n", 27), 400},
        {"GET / HTTP/1.1\r\nA: 1\r2\r\n\r\n", 400},
        {"GET /" + std::string(limits.mostLineBytes, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"GET /" + std::string(limits.mostLineBytes, 'a'), 414},  // refused before the line ends
        {"GET / HTTP/1.1\r\nX: " + std::string(limits.mostHeadBytes, 'a') + "\r\n\r\n", 431},
        {"GET / HTTP/1.1\r\nX: " + std::string(limits.mostHeadBytes, 'a'), 431},
        {manyFields + "\r\n", 431},
        {manyFields, 431},
    };
    for (const Case& c : cases) {
        const RequestHead::Parsed parsed = RequestHead::Parse(c.head, limits);
        // The oversized heads would flood the log, so a failure shows just the first 60 bytes.
        EXPECT_EQ(parsed.outcome, Outcome::Refused) << c.head.substr(0, 60);
        EXPECT_EQ(parsed.status, c.status) << c.head.substr(0, 60);
    }
}

// The other side of the bounds in Refusals: exactly mostHeaders fields, mostLineBytes in the
// request line and mostHeadBytes in the head are still accepted.
TEST(RequestHeadTest, AtTheBoundsAHeadIsStillRead) {
    const HeadLimits limits;
    std::string fields = "GET / HTTP/1.1\r\n";
    for (std::size_t i = 0; i < limits.mostHeaders; ++i) fields += "X-" + std::to_string(i) + ": 1\r\n";
    EXPECT_EQ(RequestHead::Parse(fields + "\r\n", limits).outcome, Outcome::Complete);
    // "GET /" is 5 bytes and " HTTP/1.1" is 9, so taking 14 off makes the line exactly
    // mostLineBytes long, its line end not counted.
    const std::string line = "GET /" + std::string(limits.mostLineBytes - 14, 'a') + " HTTP/1.1\r\n";
    EXPECT_EQ(RequestHead::Parse(line + "\r\n", limits).outcome, Outcome::Complete);
    std::string large = "GET / HTTP/1.1\r\nX: ";
    // The 4 bytes taken off are the two CR LFs that end the head, which count towards
    // mostHeadBytes.
    large += std::string(limits.mostHeadBytes - large.size() - 4, 'a') + "\r\n\r\n";
    ASSERT_EQ(large.size(), limits.mostHeadBytes);
    EXPECT_EQ(RequestHead::Parse(large, limits).outcome, Outcome::Complete);
}

TEST(RequestHeadTest, WhoAsksToClose) {
    struct Case {
        std::string head;
        bool close;
    };
    // "close" is matched as a whole list item, in either case and across repeated Connection
    // fields, so "closed" does not count. An HTTP/1.0 request closes even when it asks for
    // keep-alive.
    const Case cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: keep-alive\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: Keep-Alive, CLOSE\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: upgrade\r\nConnection:  close \r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: closed\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
    };
    for (const Case& c : cases) {
        const RequestHead::Parsed parsed = RequestHead::Parse(c.head, {});
        ASSERT_EQ(parsed.outcome, Outcome::Complete) << c.head;
        EXPECT_EQ(parsed.request.WantsClose(), c.close) << c.head;
    }
}

}  // namespace
}  // namespace lifelong
