// lifelong-serve over loopback: a real server on 127.0.0.1 and a free port, asked for the page
// with and without gzip and again with its tag, the time, a refused method, and stopped; also
// a busy port and a stop that comes before the server runs.
#include "server/SiteServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

#include "GzipTestHelper.h"
#include "TestSite.h"
#include "server/SiteResponder.h"
#include "server/TimeAnswer.h"

namespace lifelong {
namespace {

using namespace std::chrono_literals;

// Each fixture test starts a SiteServer on its own thread and talks to it through httplib clients,
// so status, headers and body are checked as they arrive over a socket. SetUp binds before it
// starts Run, and TearDown stops the server before it joins. TestSite supplies the folder, and
// expected bodies are read back from it. The server's clock returns the fixed instant below,
// 2027-01-02 03:00 UTC, so the time answer can be compared exactly. The two port tests do without
// the fixture because they order Bind, Stop and Run themselves.
const std::chrono::system_clock::time_point kInstant = std::chrono::sys_days{std::chrono::year{2027} / 1 / 2} + 3h;

// Member order matters: server_ opens the folder that site_ has built, and destruction in reverse
// keeps the folder until the server is gone.
class SiteServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Port 0 lets the system pick a free port, which Port() then reports. Binding on the test
        // thread means the port is known before any client needs it, and a failure stops the test
        // before a thread exists.
        ASSERT_TRUE(server_.Bind("127.0.0.1", 0, error)) << error;
        ASSERT_GT(server_.Port(), 0);
        runner_ = std::thread([this] { runResult_ = server_.Run(); });
    }
    void TearDown() override {
        // Stop has to come before join, or the join would wait for a Run that nobody ends.
        server_.Stop();
        // After a failed Bind, gtest still calls TearDown, and then there is no thread to join.
        if (runner_.joinable()) {
            runner_.join();
        }
        // Run's thread writes this flag without a lock, so it may be read only after the join. It
        // starts as false, so a Run that never began fails here too.
        EXPECT_TRUE(runResult_);
    }

    // Uses a fresh client for each call, with timeouts so that a silent server fails the test
    // instead of blocking it. The result is empty when no response came, so callers assert it
    // before they use "->".
    httplib::Result Get(const std::string& path, const std::string& acceptEncoding) {
        httplib::Client client("127.0.0.1", server_.Port());
        client.set_decompress(false);  // to see the bytes as sent
        client.set_connection_timeout(5s);
        client.set_read_timeout(5s);
        return client.Get(path.c_str(), httplib::Headers{{"Accept-Encoding", acceptEncoding}});
    }
    static void ExpectCommonHeaders(const httplib::Response& response) {
        EXPECT_EQ(response.get_header_value("Content-Security-Policy"), SiteResponder::kContentSecurityPolicy);
        EXPECT_EQ(response.get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(response.get_header_value("Referrer-Policy"), "no-referrer");
        // The value differs between answers, so only the count is checked here. A header set twice
        // would otherwise go unnoticed, because get_header_value returns just the first.
        EXPECT_EQ(response.get_header_value_count("Cache-Control"), 1u);
    }

    TestSite site_;
    SiteServer server_{StaticFiles::Open(site_.Root()), [] { return kInstant; }};
    std::thread runner_;
    bool runResult_ = false;
};

TEST_F(SiteServerTest, PageWithAndWithoutGzip) {
    const std::string page = TestSite::Read(site_.Root() / "index.html");
    const httplib::Result plain = Get("/", "identity");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(plain->body, page);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(plain->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(plain->get_header_value("Cache-Control"), "no-cache");
    ExpectCommonHeaders(*plain);

    // "/" and "/index.html" must lead to the same page, so both answers are compared with one
    // file.
    const httplib::Result gzipped = Get("/index.html", "gzip");
    ASSERT_TRUE(gzipped);
    EXPECT_EQ(gzipped->status, 200);
    EXPECT_EQ(gzipped->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(Gunzip(gzipped->body), page);
    ExpectCommonHeaders(*gzipped);
}

TEST_F(SiteServerTest, ScriptAndWasmAreGzippedOnce) {
    for (const std::string file : {"game.js", "game.wasm"}) {
        const httplib::Result result = Get("/" + file, "gzip");
        ASSERT_TRUE(result) << file;
        EXPECT_EQ(result->get_header_value("Content-Encoding"), "gzip") << file;
        EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding") << file;
        // A single Gunzip must give back the file. A body compressed twice would still be gzip
        // data after it and would not match.
        EXPECT_EQ(Gunzip(result->body), TestSite::Read(site_.Root() / file)) << file;
    }
}

// Over the wire too, a 304 is bodiless and plain whatever httplib would compress.
TEST_F(SiteServerTest, AskingAgainWithTheTagGetsNotModified) {
    for (const std::string file : {"index.html", "game.js", "game.0123456789ab.wasm"}) {
        const httplib::Result first = Get("/" + file, "gzip");
        ASSERT_TRUE(first) << file;
        // The tag comes from a gzip answer, so the second request asks for gzip as well and both
        // concern the same form of the file.
        const std::string tag = first->get_header_value("ETag");
        ASSERT_FALSE(tag.empty()) << file;
        httplib::Client client("127.0.0.1", server_.Port());
        client.set_decompress(false);
        const httplib::Result again =
            client.Get(("/" + file).c_str(), httplib::Headers{{"Accept-Encoding", "gzip"}, {"If-None-Match", tag}});
        ASSERT_TRUE(again) << file;
        EXPECT_EQ(again->status, 304) << file;
        EXPECT_TRUE(again->body.empty()) << file;
        EXPECT_FALSE(again->has_header("Content-Encoding")) << file;
        EXPECT_EQ(again->get_header_value("ETag"), tag) << file;
        ExpectCommonHeaders(*again);
    }
}

TEST_F(SiteServerTest, TimeAnswer) {
    const httplib::Result result = Get("/api/time", "identity");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // Only the transport is tested here; the JSON text itself is pinned in TimeAnswerTest.cpp.
    EXPECT_EQ(result->body, TimeAnswer::Json(kInstant));
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache");
    ExpectCommonHeaders(*result);
}

TEST_F(SiteServerTest, RefusalsCarryTheHeadersToo) {
    httplib::Client client("127.0.0.1", server_.Port());
    const httplib::Result posted = client.Post("/index.html", "x=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);
    EXPECT_EQ(posted->get_header_value("Allow"), "GET, HEAD");
    ExpectCommonHeaders(*posted);

    const httplib::Result deleted = client.Delete("/index.html");
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 405);

    // The same connection still works after refusals.
    const httplib::Result missing = client.Get("/%2e%2e/outside.txt");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // "outside" is both the content of the file beside the root and part of its name, so this
    // catches a leaked body as well as an echoed path.
    EXPECT_EQ(missing->body.find("outside"), std::string::npos);
    ExpectCommonHeaders(*missing);

    // HEAD is the other method that the Allow header names, so it must be accepted where POST and
    // DELETE are not.
    const httplib::Result head = client.Head("/game.wasm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
}

TEST_F(SiteServerTest, LongOrOddPathsAreRefusedWithoutHarm) {
    for (const std::string& path : {"/" + std::string(8000, 'a'), std::string("/") + std::string(4000, '/'),
                                   std::string("/%") + std::string(3000, '%'), std::string("/sub/..%2f..%2f")}) {
        httplib::Client client("127.0.0.1", server_.Port());
        const httplib::Result result = client.Get(path.c_str());
        ASSERT_TRUE(result);
        // Which of the three refusals comes back is left open; the point is that an answer arrives
        // at all.
        EXPECT_TRUE(result->status == 404 || result->status == 400 || result->status == 414) << result->status;
    }
    // An ordinary request afterwards shows that the server outlived the odd ones.
    const httplib::Result after = Get("/", "identity");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

TEST(SiteServerPortTest, BusyPortIsReported) {
    TestSite site;
    SiteServer first(StaticFiles::Open(site.Root()), TimeAnswer::SystemClock());
    std::string error;
    ASSERT_TRUE(first.Bind("127.0.0.1", 0, error)) << error;

    SiteServer second(StaticFiles::Open(site.Root()), TimeAnswer::SystemClock());
    // The first server never runs; holding the port is enough to make the second Bind fail.
    EXPECT_FALSE(second.Bind("127.0.0.1", first.Port(), error));
    EXPECT_NE(error.find("already in use"), std::string::npos) << error;
    EXPECT_EQ(second.Port(), -1);
}

TEST(SiteServerPortTest, StopBeforeRunDoesNotHang) {
    SiteServer server(std::nullopt, TimeAnswer::SystemClock());
    std::string error;
    ASSERT_TRUE(server.Bind("127.0.0.1", 0, error)) << error;
    // Stop must be remembered until Run is called. Run is on the test's own thread here and
    // nothing calls Stop again, so a forgotten stop would block the test forever.
    server.Stop();
    EXPECT_TRUE(server.Run());
}

}  // namespace
}  // namespace lifelong
