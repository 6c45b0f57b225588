// Which names are kept for a year, and how If-None-Match lists are read.
#include "server/FileCaching.h"

#include <gtest/gtest.h>

#include <string>

namespace lifelong {
namespace {

TEST(FileCachingTest, OnlyNamesWithAContentHashAreKeptForever) {
    struct Case {
        std::string name;
        bool forever;
    };
    // A name qualifies when a part of 8 to 64 lowercase hex digits stands between a non-empty stem
    // and a non-empty extension. So deadbeef passes with 8 digits and deadbee fails with 7; 64
    // digits pass and 65 fail. A wrong yes would be costly, since a file that changes under the
    // same name would stay stale in browsers.
    const Case cases[] = {
        {"lifelong.0123456789ab.wasm", true},
        {"renderer.deadbeef.js", true},
        {"icon-192.0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef.png", true},
        {"index.html", false},
        {"sw.js", false},
        {"manifest.webmanifest", false},
        {"lifelong.wasm", false},
        {"lifelong.deadbee.wasm", false},  // too short to be a hash
        {"lifelong.0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0.js", false},
        {"lifelong.DEADBEEF.js", false},
        {"lifelong.deadbeefx.js", false},
        {"lifelong.deadbeef.", false},
        {".deadbeef.js", false},
        {"deadbeef.js", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileCaching::IsNamedByContent(c.name), c.forever) << c.name;
        // The header must follow the same decision as the name check, so the two cannot drift
        // apart.
        EXPECT_EQ(FileCaching::CacheControlFor(c.name),
                  c.forever ? FileCaching::kKeepForever : FileCaching::kAskEachTime) << c.name;
    }
}

TEST(FileCachingTest, TagsTellFilesAndCodingsApart) {
    const std::string tag = FileCaching::StrongTag("body { margin: 0; }", "");
    EXPECT_EQ(tag, FileCaching::StrongTag("body { margin: 0; }", ""));
    EXPECT_NE(tag, FileCaching::StrongTag("body { margin: 1; }", ""));
    // The coded bytes differ from the plain ones, so the same content needs a tag for each coding.
    // The next line holds this for an empty file too.
    EXPECT_NE(tag, FileCaching::StrongTag("body { margin: 0; }", "gzip"));
    EXPECT_NE(FileCaching::StrongTag("", ""), FileCaching::StrongTag("", "gzip"));
    // CodedTag gets from the plain tag to the coded one without the content, and has to agree with
    // StrongTag exactly.
    EXPECT_EQ(FileCaching::CodedTag(tag, "br"), FileCaching::StrongTag("body { margin: 0; }", "br"));
    EXPECT_EQ(FileCaching::CodedTag(tag, ""), tag);
    EXPECT_EQ(tag.front(), '"');
    EXPECT_EQ(tag.back(), '"');
    // The next quote after the first is the last character, so no quote inside can end the tag
    // early in a list.
    EXPECT_EQ(tag.find('"', 1), tag.size() - 1);
}

TEST(FileCachingTest, IfNoneMatchLists) {
    const std::string tag = "\"abc-3\"";
    struct Case {
        std::string header;
        bool matches;
    };
    // The quotes are part of the tag and letter case counts, so abc-3 without quotes does not
    // match. A W/ prefix is ignored, as If-None-Match uses weak comparison, and a star matches any
    // tag. Empty list items are passed over without matching.
    const Case cases[] = {
        {"\"abc-3\"", true},
        {"  \"abc-3\"  ", true},
        {"\"x\", \"abc-3\"", true},
        {"\"x\",\"abc-3\",\"y\"", true},
        {"W/\"abc-3\"", true},
        {"*", true},
        {"\"abc-3-gzip\"", false},
        {"abc-3", false},
        {"\"ABC-3\"", false},
        {"", false},
        {",,,", false},
        {"\"x\", ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileCaching::Matches(c.header, tag), c.matches) << c.header;
}

}  // namespace
}  // namespace lifelong
