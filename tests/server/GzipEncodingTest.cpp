// What the server gzips itself comes back byte for byte.
#include "server/GzipEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GzipTestHelper.h"

namespace lifelong {
namespace {

// Compresses three inputs and decodes each with the helper's Gunzip, which calls zlib directly, so
// a complete stream and equal bytes are both needed.
TEST(GzipEncodingTest, CompressesToGzipThatRoundTrips) {
    std::string data;
    for (int i = 0; i < 4000; ++i) {
        data += static_cast<char>(i % 7 == 0 ? '\0' : 'a' + i % 5);
    }
    // The empty string must still give a whole gzip stream, as Gunzip answers "<not gzip>" for
    // anything less.
    for (const std::string& original : {data, std::string{}, std::string("x")}) {
        const std::optional<std::string> compressed = GzipEncoding::Compress(original);
        ASSERT_TRUE(compressed);
        ASSERT_GE(compressed->size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>((*compressed)[0]), 0x1f);  // gzip magic, not zlib's
        EXPECT_EQ(static_cast<unsigned char>((*compressed)[1]), 0x8b);
        EXPECT_EQ(Gunzip(*compressed), original);
    }
    // The input repeats every 35 bytes, so 4000 bytes must shrink below 1000.
    EXPECT_LT(GzipEncoding::Compress(data)->size(), data.size() / 4);
}

}  // namespace
}  // namespace lifelong
