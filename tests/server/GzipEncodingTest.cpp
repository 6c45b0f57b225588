// Whether a client takes gzip, read from its Accept-Encoding, and that what we compress
// comes back byte for byte.
#include "server/GzipEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "GzipTestHelper.h"

namespace lifelong {
namespace {

// Runs Accept-Encoding values through GzipEncoding::IsAccepted, then compresses three inputs with
// Compress. The results are unpacked by Gunzip, which calls zlib itself and yields a marker text
// for a broken or cut-off stream.
struct AcceptCase {
    std::string_view header;
    bool accepted;
};

TEST(GzipEncodingTest, AcceptEncoding) {
    // An entry naming gzip outweighs the wildcard in either order, so both "gzip;q=0, *" and "*,
    // gzip;q=0" refuse, while a weight as small as 0.001 accepts.
    const AcceptCase cases[] = {
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"br, gzip", true},
        {"deflate, GZIP", true},
        {" gzip ; q=0.5 ", true},
        {"x-gzip", true},
        {"*", true},
        {"br, *;q=0.1", true},
        {"gzip;q=0.001", true},
        {"", false},
        {"identity", false},
        {"br, deflate", false},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"gzip;Q=0", false},
        {"*;q=0", false},
        {"gzip;q=0, *", false},
        {"*, gzip;q=0", false},
        {"notgzip", false},
        {"gzipped", false},
        {",,", false},
    };
    for (const AcceptCase& c : cases) {
        EXPECT_EQ(GzipEncoding::IsAccepted(c.header), c.accepted) << "'" << c.header << "'";
    }
}

TEST(GzipEncodingTest, CompressesToGzipThatRoundTrips) {
    std::string data;
    for (int i = 0; i < 4000; ++i) {
        // Mixes NUL bytes with the letters a to e, so treating the data as a C string would cut it
        // at once. The pattern repeats every 35 bytes, which lets the size check below demand
        // under 1000 of 4000 bytes.
        data += static_cast<char>(i % 7 == 0 ? '\0' : 'a' + i % 5);
    }
    for (const std::string& original : {data, std::string{}, std::string("x")}) {
        const std::optional<std::string> compressed = GzipEncoding::Compress(original);
        ASSERT_TRUE(compressed);
        ASSERT_GE(compressed->size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>((*compressed)[0]), 0x1f);  // gzip magic, not zlib's
        EXPECT_EQ(static_cast<unsigned char>((*compressed)[1]), 0x8b);
        EXPECT_EQ(Gunzip(*compressed), original);
    }
    EXPECT_LT(GzipEncoding::Compress(data)->size(), data.size() / 4);
}

}  // namespace
}  // namespace lifelong
