// Checking a stored body against its file: whole streams decode, anything cut, foreign or
// larger than the file does not, and a body that would expand past the bound stops there.
#include "server/ContentDecoding.h"

#include <gtest/gtest.h>

#include <string>

#include "GzipTestHelper.h"

namespace lifelong {
namespace {

// Steps through the alphabet by 7, as a, h, o, v, c, and repeats after 26 letters. The text is the
// same in every run and compresses well.
const std::string kFile = [] {
    std::string file;
    for (int i = 0; i < 20000; ++i) file += static_cast<char>('a' + (i * 7) % 26);
    return file;
}();

TEST(ContentDecodingTest, WholeStreamsDecodeToTheirFile) {
    EXPECT_TRUE(ContentDecoding::DecodesTo("gzip", Gzip(kFile), kFile));
    EXPECT_TRUE(ContentDecoding::DecodesTo("br", Brotli(kFile), kFile));
    // An empty file still has a coded stream of its own, which must decode to exactly nothing.
    EXPECT_TRUE(ContentDecoding::DecodesTo("br", Brotli(""), ""));
    EXPECT_TRUE(ContentDecoding::DecodesTo("gzip", Gzip(""), ""));
}

TEST(ContentDecodingTest, AnythingElseIsNotTheFile) {
    const std::string gzip = Gzip(kFile);
    const std::string brotli = Brotli(kFile);
    // As long as kFile but shifted by one letter, so comparing lengths is not enough to tell them
    // apart.
    const std::string other = kFile.substr(1) + "!";
    for (const auto& [coding, body] : {std::pair<std::string, std::string>{"gzip", gzip}, {"br", brotli}}) {
        EXPECT_FALSE(ContentDecoding::DecodesTo(coding, body.substr(0, body.size() / 2), kFile)) << coding << " cut";
        // Gzip itself permits several members in a row, but a stored body must be one stream with
        // nothing after it.
        EXPECT_FALSE(ContentDecoding::DecodesTo(coding, body + body, kFile)) << coding << " twice";
        EXPECT_FALSE(ContentDecoding::DecodesTo(coding, body, other)) << coding << " of another file";
        // Here the expected file is the first 100 letters of what the stream holds: a correct
        // beginning does not count as a match.
        EXPECT_FALSE(ContentDecoding::DecodesTo(coding, body, kFile.substr(0, 100))) << coding << " longer";
        EXPECT_FALSE(ContentDecoding::DecodesTo(coding, "not coded at all", kFile)) << coding << " garbage";
    }
    EXPECT_FALSE(ContentDecoding::DecodesTo("gzip", brotli, kFile));
    EXPECT_FALSE(ContentDecoding::DecodesTo("br", gzip, kFile));
    // A coding other than gzip and br is simply no match, whatever the body holds.
    EXPECT_FALSE(ContentDecoding::DecodesTo("zstd", gzip, kFile));
}

TEST(ContentDecodingTest, DecodingStopsAtTheBound) {
    const std::string zeros(8 * 1024 * 1024, '\0');
    const std::string gzipBomb = Gzip(zeros);
    const std::string brotliBomb = Brotli(zeros);
    // Makes sure the test means something: less than 64 KB must stand for 8 MB, so the size of the
    // input gives no hint of the output.
    ASSERT_LT(brotliBomb.size(), 64u * 1024);
    // The output would be eight times the bound, and the result is empty, not the first megabyte.
    EXPECT_FALSE(ContentDecoding::Gunzip(gzipBomb, 1024 * 1024));
    EXPECT_FALSE(ContentDecoding::Unbrotli(brotliBomb, 1024 * 1024));
    // The same stream with a bound of exactly its decoded size succeeds, so the bound is inclusive
    // and the failure above came from the bound alone.
    EXPECT_EQ(ContentDecoding::Unbrotli(brotliBomb, zeros.size())->size(), zeros.size());
}

}  // namespace
}  // namespace lifelong
