// The answers of lifelong-serve without a socket: types, cache rules, validators and 304s, our own gzip of wasm,
// the time answer from an injected clock, and refusals that give nothing away.
#include "server/SiteResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include <httplib.h>

#include "GzipTestHelper.h"
#include "TestSite.h"
#include "server/TimeAnswer.h"

namespace lifelong {
namespace {

using namespace std::chrono_literals;

const std::chrono::system_clock::time_point kInstant =
    std::chrono::sys_days{std::chrono::year{2028} / 2 / 29} + 22h + 45min;

class SiteResponderTest : public ::testing::Test {
protected:
    TestSite site_;
    SiteResponder responder_{StaticFiles::Open(site_.Root()), [] { return kInstant; }};

    httplib::Response Get(const std::string& target, const std::string& acceptEncoding = "",
                          const std::string& method = "GET") const {
        httplib::Request request;
        request.method = method;
        request.target = target;
        if (!acceptEncoding.empty()) {
            request.set_header("Accept-Encoding", acceptEncoding);
        }
        httplib::Response response;
        responder_.Respond(request, response);
        return response;
    }
    httplib::Response GetIfNoneMatch(const std::string& target, const std::string& acceptEncoding,
                                     const std::string& ifNoneMatch) const {
        httplib::Request request;
        request.method = "GET";
        request.target = target;
        if (!acceptEncoding.empty()) request.set_header("Accept-Encoding", acceptEncoding);
        request.set_header("If-None-Match", ifNoneMatch);
        httplib::Response response;
        responder_.Respond(request, response);
        return response;
    }
    std::string File(const std::string& relative) const { return TestSite::Read(site_.Root() / relative); }
};

TEST_F(SiteResponderTest, FilesWithTypeAndCacheRule) {
    struct Case {
        std::string target;
        std::string file;
        std::string type;
        std::string cache;
    };
    const Case cases[] = {
        {"/", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/game.js", "game.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/game.wasm", "game.wasm", "application/wasm", "no-cache"},
        {"/img/logo.png", "img/logo.png", "image/png", "no-cache"},
        {"/empty.txt", "empty.txt", "text/plain; charset=utf-8", "no-cache"},
        {"/game.0123456789ab.wasm", "game.0123456789ab.wasm", "application/wasm", "public, max-age=31536000, immutable"},
        {"/img/logo.89abcdef.png", "img/logo.89abcdef.png", "image/png", "public, max-age=31536000, immutable"},
    };
    for (const Case& c : cases) {
        for (const std::string method : {"GET", "HEAD"}) {
            const httplib::Response response = Get(c.target, "", method);
            EXPECT_EQ(response.status, 200) << c.target;
            EXPECT_EQ(response.body, File(c.file)) << c.target;
            EXPECT_EQ(response.get_header_value("Content-Type"), c.type) << c.target;
            EXPECT_EQ(response.get_header_value("Cache-Control"), c.cache) << c.target;
            EXPECT_EQ(response.get_header_value_count("Content-Type"), 1u) << c.target;
            EXPECT_FALSE(response.has_header("Content-Encoding")) << c.target;
        }
    }
}

TEST_F(SiteResponderTest, WasmIsGzippedHereBecauseHttplibWillNot) {
    const httplib::Response gzipped = Get("/game.wasm", "gzip, deflate");
    EXPECT_EQ(gzipped.get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gzipped.get_header_value("Vary"), "Accept-Encoding");
    EXPECT_EQ(gzipped.get_header_value("Content-Type"), "application/wasm");
    EXPECT_LT(gzipped.body.size(), File("game.wasm").size());
    EXPECT_EQ(Gunzip(gzipped.body), File("game.wasm"));

    for (const std::string refusal : {"identity", "gzip;q=0", "deflate"}) {
        const httplib::Response plain = Get("/game.wasm", refusal);
        EXPECT_FALSE(plain.has_header("Content-Encoding")) << refusal;
        EXPECT_EQ(plain.body, File("game.wasm")) << refusal;
        EXPECT_EQ(plain.get_header_value("Vary"), "Accept-Encoding") << refusal;
    }
}

TEST_F(SiteResponderTest, WhatHttplibCompressesIsLeftPlainForIt) {
    // Compressing here as well would send gzip inside gzip (or inside brotli).
    for (const std::string accept : {"gzip", "gzip, br"}) {
        const httplib::Response script = Get("/game.js", accept);
        EXPECT_FALSE(script.has_header("Content-Encoding")) << accept;
        EXPECT_EQ(script.body, File("game.js")) << accept;
        EXPECT_EQ(script.get_header_value("Vary"), "Accept-Encoding") << accept;
    }
}

// Each representation has its own strong tag; asking again with it gets a bodiless 304 that
// still says how long to keep the file, and any other tag gets the file.
TEST_F(SiteResponderTest, StrongTagsAndNotModified) {
    struct Case {
        std::string target;
        std::string acceptEncoding;
    };
    const Case cases[] = {{"/", ""}, {"/", "gzip"}, {"/game.wasm", ""}, {"/game.wasm", "gzip"},
                          {"/game.0123456789ab.wasm", "gzip"}, {"/game.js", "gzip"}, {"/empty.txt", ""}};
    std::set<std::string> tags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " " + c.acceptEncoding);
        const httplib::Response first = Get(c.target, c.acceptEncoding);
        const std::string tag = first.get_header_value("ETag");
        ASSERT_EQ(first.status, 200);
        ASSERT_TRUE(tag.size() > 2 && tag.front() == '"' && tag.back() == '"') << tag;
        EXPECT_TRUE(tags.insert(tag).second) << "two representations share " << tag;
        EXPECT_EQ(Get(c.target, c.acceptEncoding).get_header_value("ETag"), tag);

        for (const std::string& named : {tag, "\"old\", " + tag, "W/" + tag, std::string("*")}) {
            const httplib::Response again = GetIfNoneMatch(c.target, c.acceptEncoding, named);
            EXPECT_EQ(again.status, 304) << named;
            EXPECT_TRUE(again.body.empty());
            EXPECT_FALSE(again.has_header("Content-Encoding"));
            EXPECT_EQ(again.get_header_value("ETag"), tag);
            EXPECT_EQ(again.get_header_value("Cache-Control"), first.get_header_value("Cache-Control"));
        }
        for (const std::string stale : {"\"old\"", "", "\"\"", "garbage"}) {
            const httplib::Response changed = GetIfNoneMatch(c.target, c.acceptEncoding, stale);
            EXPECT_EQ(changed.status, 200) << stale;
            EXPECT_EQ(changed.body, first.body) << stale;
        }
    }
}

TEST_F(SiteResponderTest, RangeRequestGetsThePlainFile) {
    httplib::Request request;
    request.method = "GET";
    request.target = "/game.wasm";
    request.set_header("Accept-Encoding", "gzip");
    request.set_header("Range", "bytes=0-99");
    httplib::Response response;
    responder_.Respond(request, response);
    EXPECT_FALSE(response.has_header("Content-Encoding"));
    EXPECT_EQ(response.body, File("game.wasm"));
}

TEST_F(SiteResponderTest, TimeFromTheInjectedClock) {
    for (const std::string target : {"/api/time", "/api/time?cache=1", "/api/json/est/now", "/api/json/est/now?x=1"}) {
        const httplib::Response response = Get(target, "gzip");
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, TimeAnswer::Json(kInstant));
        EXPECT_NE(response.body.find("\"currentDateTime\":\"2028-02-29T22:45Z\""), std::string::npos);
        EXPECT_NE(response.body.find("\"ordinalDate\":\"2028-060\""), std::string::npos);
        EXPECT_EQ(response.get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(response.get_header_value("Cache-Control"), "no-cache");
    }
    EXPECT_EQ(Get("/api/time/").status, 404);
    EXPECT_EQ(Get("/api/times").status, 404);
    EXPECT_EQ(Get("/api").status, 404);
    EXPECT_EQ(Get("/api/json/est/now/").status, 404);
    EXPECT_EQ(Get("/api/json/est").status, 404);
}

TEST_F(SiteResponderTest, RefusalsAreBare404s) {
    for (const std::string target : {"/sub", "/.secret", "/%2e%2e/outside.txt", "/link-out.txt", "/missing"}) {
        httplib::Response response;
        response.set_header("X-Left-Over", "1");
        response.body = "left over";
        httplib::Request request;
        request.method = "GET";
        request.target = target;
        responder_.Respond(request, response);
        EXPECT_EQ(response.status, 404) << target;
        EXPECT_TRUE(response.body.empty()) << target;
        EXPECT_TRUE(response.headers.empty()) << target;
    }
}

TEST(SiteResponderTimeOnlyTest, ServesNoFiles) {
    const SiteResponder responder(std::nullopt, [] { return kInstant; });
    httplib::Request request;
    request.method = "GET";
    for (const std::string target : {"/", "/index.html"}) {
        request.target = target;
        httplib::Response response;
        responder.Respond(request, response);
        EXPECT_EQ(response.status, 404) << target;
    }
    request.target = "/api/time";
    httplib::Response time;
    responder.Respond(request, time);
    EXPECT_EQ(time.body, TimeAnswer::Json(kInstant));
}

TEST(SiteResponderHeadersTest, CommonHeadersReplaceAndKeepTheCacheRule) {
    httplib::Response response;
    response.set_header("X-Content-Type-Options", "sniff-away");
    response.set_header("Cache-Control", "max-age=60");
    SiteResponder::AddCommonHeaders(response);
    EXPECT_EQ(response.get_header_value_count("X-Content-Type-Options"), 1u);
    EXPECT_EQ(response.get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(response.get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(response.get_header_value("Content-Security-Policy"), SiteResponder::kContentSecurityPolicy);
    EXPECT_EQ(response.get_header_value("Cache-Control"), "max-age=60");

    httplib::Response error;
    error.status = 400;
    SiteResponder::AddCommonHeaders(error);
    EXPECT_EQ(error.get_header_value("Cache-Control"), "no-cache");
    EXPECT_NE(error.get_header_value("Content-Security-Policy").find("script-src 'self' 'wasm-unsafe-eval';"),
              std::string::npos);
}

}  // namespace
}  // namespace lifelong
