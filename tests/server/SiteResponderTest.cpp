// The answers of lifelong-serve without a socket: types, cache rules, the stored Brotli and gzip
// bodies chosen by Accept-Encoding (and never a stale one), gzip made here once for files without
// them, validators and 304s, byte ranges, the time answer from an injected clock, and refusals
// that give nothing away.
#include "server/SiteResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GzipTestHelper.h"
#include "TestSite.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/TimeAnswer.h"

namespace lifelong {
namespace {

using namespace std::chrono_literals;

// 22:45 UTC on a leap day, the 60th day of its year (31 + 29), so a wrong leap rule would show in
// the ordinal date.
const std::chrono::system_clock::time_point kInstant =
    std::chrono::sys_days{std::chrono::year{2028} / 2 / 29} + 22h + 45min;

using Fields = std::vector<std::pair<std::string, std::string>>;

// Builds requests by hand and passes them straight to the responder. Each test gets its own folder
// and responder, so files it rewrites and bodies it caused to be kept do not reach the next test.
class SiteResponderTest : public ::testing::Test {
protected:
    TestSite site_;
    // Must stay declared after site_: members are built in order, and this one opens the folder
    // site_ has made.
    SiteResponder responder_{StaticFiles::Open(site_.Root()), [] { return kInstant; }};

    // Fields are added in the order given, and a name may be repeated, which a map could not
    // express; the Range tests rely on that.
    HttpResponse Ask(const std::string& target, const Fields& fields = {}, const std::string& method = "GET") const {
        HttpRequest request;
        request.method = method;
        request.target = target;
        for (const auto& [name, value] : fields) request.AddHeader(name, value);
        return responder_.Respond(request);
    }
    HttpResponse Get(const std::string& target, const std::string& acceptEncoding = "",
                     const std::string& method = "GET") const {
        // An empty acceptEncoding sends no such field at all, which differs from sending an empty
        // one; Ask can do the latter.
        return Ask(target, acceptEncoding.empty() ? Fields{} : Fields{{"Accept-Encoding", acceptEncoding}}, method);
    }
    // Reads the disk at the time of the call, so expectations follow a file that the test has
    // rewritten.
    std::string File(const std::string& relative) const { return TestSite::Read(site_.Root() / relative); }
};

TEST_F(SiteResponderTest, FilesWithTypeAndCacheRule) {
    struct Case {
        std::string target;
        std::string file;
        std::string type;
        std::string cache;
    };
    // A name with a run of hex digits between dots, 12 or 8 of them here, may be kept for 31536000
    // seconds, which is 365 days, and never asked about again. Other names, the page included,
    // must be checked with the server before each reuse.
    const Case cases[] = {
        {"/", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "index.html", "text/html; charset=utf-8", "no-cache"},
        {"/game.js", "game.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/game.wasm", "game.wasm", "application/wasm", "no-cache"},
        {"/img/logo.png", "img/logo.png", "image/png", "no-cache"},
        {"/empty.txt", "empty.txt", "text/plain; charset=utf-8", "no-cache"},
        {"/game.0123456789ab.wasm", "game.0123456789ab.wasm", "application/wasm", "public, max-age=31536000, immutable"},
        {"/img/logo.89abcdef.png", "img/logo.89abcdef.png", "image/png", "public, max-age=31536000, immutable"},
        {"/stored.0123456789ab.js", "stored.0123456789ab.js", "text/javascript; charset=utf-8",
         "public, max-age=31536000, immutable"},
    };
    for (const Case& c : cases) {
        for (const std::string method : {"GET", "HEAD"}) {
            const HttpResponse response = Get(c.target, "", method);
            EXPECT_EQ(response.status, 200) << c.target;
            // The responder gives a HEAD the same body as a GET, so leaving it off the wire is up
            // to the code that sends the response.
            EXPECT_EQ(response.Body(), File(c.file)) << c.target;
            EXPECT_EQ(response.HeaderValue("Content-Type"), c.type) << c.target;
            EXPECT_EQ(response.HeaderValue("Cache-Control"), c.cache) << c.target;
            EXPECT_EQ(response.HeaderCount("Content-Type"), 1u) << c.target;
            EXPECT_FALSE(response.HasHeader("Content-Encoding")) << c.target;
        }
    }
}

// The build's bodies go out as stored, the best the client takes first; its own q-values
// outrank the server's order.
TEST_F(SiteResponderTest, StoredBodiesAsTheClientTakesThem) {
    struct Case {
        std::string acceptEncoding;
        std::string coding;  // "" for the plain file
        std::string file;
    };
    const std::string js = "stored.0123456789ab.js";
    // A coding without a q-value counts as 1, so "br;q=0.5, gzip" picks gzip and "br;q=0.5,
    // identity" picks the plain file. A star stands for codings not named: in "br;q=0, *" it lets
    // gzip in but not Brotli. On equal terms Brotli comes before gzip, whatever order the client
    // lists them in, and x-gzip is taken as gzip.
    const Case cases[] = {
        {"gzip, deflate, br, zstd", "br", js + ".br"},
        {"br", "br", js + ".br"},
        {"*", "br", js + ".br"},
        {"gzip", "gzip", js + ".gz"},
        {"x-gzip, deflate", "gzip", js + ".gz"},
        {"br;q=0.5, gzip", "gzip", js + ".gz"},
        {"br;q=0, *", "gzip", js + ".gz"},
        {"identity", "", js},
        {"", "", js},
        {"deflate, zstd", "", js},
        {"br;q=0, gzip;q=0", "", js},
        {"br;q=0.5, identity", "", js},
    };
    for (const Case& c : cases) {
        const HttpResponse response = Get("/" + js, c.acceptEncoding);
        EXPECT_EQ(response.status, 200) << c.acceptEncoding;
        EXPECT_EQ(response.HeaderValue("Content-Encoding"), c.coding) << c.acceptEncoding;
        EXPECT_EQ(response.Body(), File(c.file)) << c.acceptEncoding;
        // Expected on the plain answers too: a shared cache that stored one without it could hand
        // it to clients that asked for another coding, or the other way round.
        EXPECT_EQ(response.HeaderValue("Vary"), "Accept-Encoding") << c.acceptEncoding;
        EXPECT_EQ(response.HeaderValue("Content-Type"), "text/javascript; charset=utf-8") << c.acceptEncoding;
    }
}

// Bodies beside a file that are not that file (left from another build of it) are never sent:
// the file goes out as if it had none.
TEST_F(SiteResponderTest, StaleStoredBodiesAreNeverSent) {
    // The stored Brotli and gzip bodies are both passed over, and the gzip that arrives is made
    // from the current file, as decoding it shows.
    const HttpResponse gzipped = Get("/stale.js", "br, gzip");
    EXPECT_EQ(gzipped.HeaderValue("Content-Encoding"), "gzip");
    EXPECT_NE(gzipped.Body(), File("stale.js.gz"));
    EXPECT_EQ(Gunzip(gzipped.Body()), File("stale.js"));

    // With Brotli alone accepted there is no fallback to make, since the server makes gzip itself
    // but not Brotli, so the plain file goes out.
    const HttpResponse plain = Get("/stale.js", "br");
    EXPECT_FALSE(plain.HasHeader("Content-Encoding"));
    EXPECT_EQ(plain.Body(), File("stale.js"));
}

TEST_F(SiteResponderTest, FilesWithoutStoredBodiesAreGzippedHereOnce) {
    for (const std::string file : {"game.wasm", "game.js", "index.html"}) {
        // Brotli is accepted as well, but these files have no stored Brotli body, so gzip is the
        // best on offer.
        const HttpResponse first = Get("/" + file, "gzip, br");
        EXPECT_EQ(first.HeaderValue("Content-Encoding"), "gzip") << file;
        EXPECT_EQ(Gunzip(first.Body()), File(file)) << file;
        EXPECT_EQ(first.HeaderValue("Vary"), "Accept-Encoding") << file;
        const HttpResponse again = Get("/" + file, "gzip");
        // Equal owners mean that both answers share one buffer. Comparing the bytes would not do,
        // as compressing a second time would give equal bytes too.
        EXPECT_EQ(again.BodyOwner(), first.BodyOwner()) << file << " was compressed again";
    }
    for (const std::string refusal : {"identity", "gzip;q=0", "deflate"}) {
        const HttpResponse plain = Get("/game.wasm", refusal);
        EXPECT_FALSE(plain.HasHeader("Content-Encoding")) << refusal;
        EXPECT_EQ(plain.Body(), File("game.wasm")) << refusal;
    }
    // An image is not worth compressing, and no coding is offered for it.
    const HttpResponse image = Get("/img/logo.png", "gzip");
    EXPECT_FALSE(image.HasHeader("Content-Encoding"));
    // The answer does not depend on Accept-Encoding here, so a Vary field would split caches for
    // nothing.
    EXPECT_FALSE(image.HasHeader("Vary"));
}

// Reading the folder ahead changes no answer: refusals stay refusals, and the bodies read ahead
// are the ones served.
TEST_F(SiteResponderTest, WarmingChangesNoAnswer) {
    // Must come before the requests, so that they are answered from whatever was read ahead.
    responder_.Warm();
    for (const std::string target : {"/.secret", "/link-out.txt", "/link-hidden.txt", "/.git/config"}) {
        EXPECT_EQ(Get(target).status, 404) << target;
    }
    EXPECT_EQ(Get("/stored.0123456789ab.js", "br").Body(), File("stored.0123456789ab.js.br"));
    // Reading ahead must apply the same staleness check: a stale Brotli body taken in by Warm
    // would show up here.
    EXPECT_EQ(Get("/stale.js", "br").Body(), File("stale.js"));
    EXPECT_EQ(Gunzip(Get("/game.wasm", "gzip").Body()), File("game.wasm"));
}

TEST_F(SiteResponderTest, AFileChangedOnDiskIsReadAgainAndItsOldBodiesDropped) {
    const std::string js = "stored.0123456789ab.js";
    // This first request makes the responder read the file and its stored body, so the later ones
    // show that it notices changes to what it has already read.
    ASSERT_EQ(Get("/" + js, "br").HeaderValue("Content-Encoding"), "br");
    const std::string changed = TestSite::Repeated("lifelong.changed();\n", 100);
    // Just the plain file is rewritten. The .br file beside it still holds the old content and has
    // become stale.
    site_.Write(js, changed);
    // Asking for Brotli alone keeps gzip made by the server out of the way, so the answer has to
    // be the plain file.
    const HttpResponse plain = Get("/" + js, "br");
    EXPECT_EQ(plain.Body(), changed);
    EXPECT_FALSE(plain.HasHeader("Content-Encoding"));
    // A body that matches the new content is picked up by the same responder, so having found the
    // old one stale must not rule out Brotli for good.
    site_.Write(js + ".br", Brotli(changed));
    const HttpResponse stored = Get("/" + js, "br");
    EXPECT_EQ(stored.HeaderValue("Content-Encoding"), "br");
    EXPECT_EQ(stored.Body(), File(js + ".br"));
}

// Each representation has its own strong tag; asking again with it gets a bodiless 304 that
// still says how long to keep the file, and any other tag gets the file.
TEST_F(SiteResponderTest, StrongTagsAndNotModified) {
    struct Case {
        std::string target;
        std::string acceptEncoding;
    };
    const Case cases[] = {{"/", ""}, {"/", "gzip"}, {"/game.wasm", ""}, {"/game.wasm", "gzip"},
                          {"/game.0123456789ab.wasm", "gzip"}, {"/game.js", "gzip"}, {"/empty.txt", ""},
                          {"/stored.0123456789ab.js", "br"}, {"/stored.0123456789ab.js", "gzip"},
                          {"/stored.0123456789ab.js", ""}};
    // Shared by all the rows, so a tag must differ between the codings of one file and between
    // files as well.
    std::set<std::string> tags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " " + c.acceptEncoding);
        const HttpResponse first = Get(c.target, c.acceptEncoding);
        const std::string tag = first.HeaderValue("ETag");
        ASSERT_EQ(first.status, 200);
        // A leading quote rules out the weak form, which starts with W/, and a size over 2 rules
        // out an empty tag.
        ASSERT_TRUE(tag.size() > 2 && tag.front() == '"' && tag.back() == '"') << tag;
        EXPECT_TRUE(tags.insert(tag).second) << "two representations share " << tag;
        // The tag must stay the same from one request to the next, or no client would ever get a
        // 304.
        EXPECT_EQ(Get(c.target, c.acceptEncoding).HeaderValue("ETag"), tag);

        // If-None-Match takes a list, a star, and the weak form of the tag, since it compares tags
        // weakly. If-Range is stricter, as its own test shows.
        for (const std::string& named : {tag, "\"old\", " + tag, "W/" + tag, std::string("*")}) {
            // For rows with no coding this sends an empty Accept-Encoding, where Get sent none.
            // Both must choose the plain file, or the tags would not match.
            const HttpResponse again =
                Ask(c.target, {{"Accept-Encoding", c.acceptEncoding}, {"If-None-Match", named}});
            EXPECT_EQ(again.status, 304) << named;
            EXPECT_TRUE(again.Body().empty());
            EXPECT_FALSE(again.HasHeader("Content-Encoding"));
            EXPECT_EQ(again.HeaderValue("ETag"), tag);
            EXPECT_EQ(again.HeaderValue("Cache-Control"), first.HeaderValue("Cache-Control"));
        }
        // An empty or malformed value matches nothing and must lead to the full answer, not to an
        // error or a 304.
        for (const std::string stale : {"\"old\"", "", "\"\"", "garbage"}) {
            const HttpResponse changed = Ask(c.target, {{"Accept-Encoding", c.acceptEncoding}, {"If-None-Match", stale}});
            EXPECT_EQ(changed.status, 200) << stale;
            EXPECT_EQ(changed.Body(), first.Body()) << stale;
        }
    }
}

// A range is of the plain file, whatever codings the client takes; one range is served, a list
// of them gets the whole file, so no answer is ever longer than the file.
TEST_F(SiteResponderTest, ByteRanges) {
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;  // "" for none
    };
    // Grows to 7001 bytes naming 1749 ranges, each the whole file. Served range by range, it would
    // turn a 10-byte file into a body of 17,490 bytes.
    std::string overlapping = "bytes=0-9";
    while (overlapping.size() < 7000) overlapping += ",0-9";
    // The file is the ten digits, so its last position is 9. An end past that is cut back to it,
    // and "bytes=-100" becomes the whole file. A start at 10 or later, or a suffix of no bytes,
    // cannot be met and gets 416. A field that does not parse, such as "3-2" or "a-b", is ignored
    // and gets 200. Numbers too large for an integer must act as very large, not wrap: as an end
    // they are cut back to 9, as a start they get 416.
    const Case cases[] = {
        {"bytes=0-0", 206, "0", "bytes 0-0/10"},
        {"bytes=-1", 206, "9", "bytes 9-9/10"},
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=7-100", 206, "789", "bytes 7-9/10"},
        {"bytes=0-9", 206, "0123456789", "bytes 0-9/10"},
        {"bytes=-100", 206, "0123456789", "bytes 0-9/10"},
        {"bytes=9-99999999999999999999999", 206, "9", "bytes 9-9/10"},
        {"Bytes=3-3", 206, "3", "bytes 3-3/10"},
        {" bytes=1-1 ", 206, "1", "bytes 1-1/10"},
        {"bytes = 1-1", 200, "0123456789", ""},
        {"bytes=1-2,", 206, "12", "bytes 1-2/10"},
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=10-20", 416, "", "bytes */10"},
        {"bytes=-0", 416, "", "bytes */10"},
        {"bytes=99999999999999999999999-", 416, "", "bytes */10"},
        {"bytes=0-1,3-4", 200, "0123456789", ""},
        {"bytes=0-0,-1", 200, "0123456789", ""},
        {overlapping, 200, "0123456789", ""},
        {"bytes=3-2", 200, "0123456789", ""},
        {"bytes=a-b", 200, "0123456789", ""},
        {"bytes=", 200, "0123456789", ""},
        {"bytes=-", 200, "0123456789", ""},
        {"bytes=0-1-2", 200, "0123456789", ""},
        {"bytes 0-1", 200, "0123456789", ""},
        {"items=0-1", 200, "0123456789", ""},
        {"", 200, "0123456789", ""},
    };
    for (const Case& c : cases) {
        // Keeps the 7001-byte range out of the failure messages.
        const std::string shown = c.range.substr(0, 40);
        for (const std::string method : {"GET", "HEAD"}) {
            const HttpResponse response = Ask("/digits.txt", {{"Range", c.range}, {"Accept-Encoding", "gzip, br"}}, method);
            EXPECT_EQ(response.status, c.status) << shown;
            EXPECT_EQ(response.Body(), c.body) << shown;
            EXPECT_EQ(response.HeaderValue("Content-Range"), c.contentRange) << shown;
            EXPECT_FALSE(response.HasHeader("Content-Encoding")) << shown;
            EXPECT_EQ(response.HeaderValue("Accept-Ranges"), "bytes") << shown;
        }
    }
    // An empty file has no byte to send, so even the first byte or the last one gets 416, with a
    // size of 0.
    for (const std::string range : {"bytes=0-", "bytes=-1", "bytes=0-0"}) {
        const HttpResponse empty = Ask("/empty.txt", {{"Range", range}});
        EXPECT_EQ(empty.status, 416) << range;
        EXPECT_EQ(empty.HeaderValue("Content-Range"), "bytes */0") << range;
    }
    // Two Range fields are a list of two ranges.
    EXPECT_EQ(Ask("/digits.txt", {{"Range", "bytes=0-0"}, {"Range", "bytes=2-2"}}).status, 200);
    // The plain file's ranges are served, a stored body's never.
    const HttpResponse stored = Ask("/stored.0123456789ab.js", {{"Range", "bytes=0-7"}, {"Accept-Encoding", "br"}});
    EXPECT_EQ(stored.status, 206);
    EXPECT_EQ(stored.Body(), File("stored.0123456789ab.js").substr(0, 8));
}

// If-Range lets a range through only with the plain file's own tag; anything else (another
// tag, a weak one, a date) gets the whole file, in the coding the client takes best.
TEST_F(SiteResponderTest, IfRangeAndNotModifiedComeBeforeTheRange) {
    const std::string js = "/stored.0123456789ab.js";
    // Asked without Accept-Encoding, so this is the plain file's tag, the one that a range of the
    // plain file has to match.
    const std::string plainTag = Get(js).HeaderValue("ETag");
    const std::string brotliTag = Get(js, "br").HeaderValue("ETag");
    // Brotli is accepted, yet the matching tag lets the range through, and it is cut from the
    // plain file.
    const HttpResponse ranged = Ask(js, {{"Range", "bytes=0-3"}, {"If-Range", plainTag}, {"Accept-Encoding", "br"}});
    EXPECT_EQ(ranged.status, 206);
    // Dropping the leading slash turns the target into a path below the site's folder.
    EXPECT_EQ(ranged.Body(), File(js.substr(1)).substr(0, 4));
    // A client joins a range to bytes it already has, so these must be known to be identical. The
    // Brotli tag names other bytes and a weak tag promises no byte equality, so both get the whole
    // body, as does a date.
    for (const std::string& other : {brotliTag, "W/" + plainTag, std::string("Sat, 01 Jan 2028 00:00:00 GMT")}) {
        const HttpResponse whole = Ask(js, {{"Range", "bytes=0-3"}, {"If-Range", other}, {"Accept-Encoding", "br"}});
        EXPECT_EQ(whole.status, 200) << other;
        EXPECT_EQ(whole.HeaderValue("Content-Encoding"), "br") << other;
        EXPECT_EQ(whole.Body(), File(js.substr(1) + ".br")) << other;
    }
    // If-None-Match is decided first: the client already has this very file, so neither the range
    // nor the file is sent.
    EXPECT_EQ(Ask(js, {{"Range", "bytes=0-3"}, {"If-None-Match", plainTag}}).status, 304);
}

TEST_F(SiteResponderTest, TimeFromTheInjectedClock) {
    for (const std::string target : {"/api/time", "/api/time?cache=1", "/api/json/est/now", "/api/json/est/now?x=1"}) {
        // Neither field may have an effect: the answer is not compressed and not cut to its first
        // byte. The query in two of the targets is ignored as well.
        const HttpResponse response = Ask(target, {{"Accept-Encoding", "gzip"}, {"Range", "bytes=0-0"}});
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.Body(), TimeAnswer::Json(kInstant));
        // The line above compares with the function the responder may use itself, so these literal
        // values catch a mistake that both would share.
        EXPECT_NE(response.Body().find("\"currentDateTime\":\"2028-02-29T22:45Z\""), std::string::npos);
        EXPECT_NE(response.Body().find("\"ordinalDate\":\"2028-060\""), std::string::npos);
        EXPECT_EQ(response.HeaderValue("Content-Type"), "application/json");
        EXPECT_EQ(response.HeaderValue("Cache-Control"), "no-cache");
    }
    // The two paths match exactly: a trailing slash, a longer name or a parent path is looked up
    // like any other file and not found.
    EXPECT_EQ(Get("/api/time/").status, 404);
    EXPECT_EQ(Get("/api/times").status, 404);
    EXPECT_EQ(Get("/api").status, 404);
    EXPECT_EQ(Get("/api/json/est/now/").status, 404);
    EXPECT_EQ(Get("/api/json/est").status, 404);
}

TEST_F(SiteResponderTest, RefusalsAreBare404s) {
    // "%2e%2e" is ".." percent-encoded, so a path that climbs out of the folder must be caught
    // after decoding too.
    for (const std::string target : {"/sub", "/.secret", "/%2e%2e/outside.txt", "/link-out.txt", "/missing"}) {
        const HttpResponse response = Get(target);
        EXPECT_EQ(response.status, 404) << target;
        EXPECT_TRUE(response.Body().empty()) << target;
        // With no headers either, a hidden file, a folder and a missing name look the same, and
        // the answer does not reveal which of them exist.
        EXPECT_TRUE(response.Headers().empty()) << target;
    }
}

TEST_F(SiteResponderTest, OnlyGetAndHeadAreAnswered) {
    // Method names are case-sensitive, so "get" is as unknown as "BREW". The file exists, which
    // shows that the method is what gets refused.
    for (const std::string method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH", "BREW", "get"}) {
        const HttpResponse response = Get("/index.html", "", method);
        EXPECT_EQ(response.status, 405) << method;
        EXPECT_EQ(response.HeaderValue("Allow"), "GET, HEAD") << method;
        EXPECT_TRUE(response.Body().empty()) << method;
    }
}

TEST(SiteResponderTimeOnlyTest, ServesNoFiles) {
    // Without a folder the responder still works, and file targets that would otherwise be served
    // are 404s.
    const SiteResponder responder(std::nullopt, [] { return kInstant; });
    HttpRequest request;
    request.method = "GET";
    for (const std::string target : {"/", "/index.html"}) {
        request.target = target;
        EXPECT_EQ(responder.Respond(request).status, 404) << target;
    }
    // The time answer does not depend on the folder, so it is still given.
    request.target = "/api/time";
    EXPECT_EQ(responder.Respond(request).Body(), TimeAnswer::Json(kInstant));
}

TEST(SiteResponderHeadersTest, CommonHeadersReplaceAndKeepTheCacheRule) {
    HttpResponse response;
    // Set beforehand to a wrong value, to show that the common headers replace a field instead of
    // adding a second one.
    response.SetHeader("X-Content-Type-Options", "sniff-away");
    response.SetHeader("Cache-Control", "max-age=60");
    SiteResponder::AddCommonHeaders(response);
    EXPECT_EQ(response.HeaderCount("X-Content-Type-Options"), 1u);
    EXPECT_EQ(response.HeaderValue("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(response.HeaderValue("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(response.HeaderValue("Content-Security-Policy"), SiteResponder::kContentSecurityPolicy);
    // The exception to replacing: a cache rule that is already there wins, or the long-lived files
    // would lose theirs.
    EXPECT_EQ(response.HeaderValue("Cache-Control"), "max-age=60");

    // A refusal given by status alone, 431 being one that RequestHead can return. Its body is the
    // status, the reason phrase and a line feed.
    HttpResponse error = SiteResponder::Refusal(431);
    SiteResponder::AddCommonHeaders(error);
    EXPECT_EQ(error.Body(), "431 Request Header Fields Too Large\n");
    // The refusal is expected to end up with no-cache, so that a passing error is not kept and
    // shown again in place of the page.
    EXPECT_EQ(error.HeaderValue("Cache-Control"), "no-cache");
    // 'wasm-unsafe-eval' lets the page compile WebAssembly without also allowing eval of
    // JavaScript text; without it a browser that enforces the policy would refuse to start the
    // game's module.
    EXPECT_NE(error.HeaderValue("Content-Security-Policy").find("script-src 'self' 'wasm-unsafe-eval';"),
              std::string::npos);
}

}  // namespace
}  // namespace lifelong
