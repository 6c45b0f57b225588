// How much a client wants each coding, read from its Accept-Encoding, and which stored body it
// is sent.
#include "server/AcceptEncoding.h"

#include <gtest/gtest.h>

#include <string_view>

namespace lifelong {
namespace {

// Names match whole and in any letter case, and x-gzip counts as gzip. An entry naming the coding
// outranks the star wherever it stands, so "*, gzip;q=0" refuses gzip although the star alone
// would take it.
TEST(AcceptEncodingTest, GzipTakenOrNot) {
    struct Case {
        std::string_view header;
        bool accepted;
    };
    const Case cases[] = {
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"br, gzip", true},
        {"deflate, GZIP", true},
        {" gzip ; q=0.5 ", true},
        {"x-gzip", true},
        {"*", true},
        {"br, *;q=0.1", true},
        {"gzip;q=0.001", true},
        {"gzip;q=1.0", true},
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
        {"gzip;q=2", false},      // malformed: the entry counts for nothing
        {"gzip;q=0.5x", false},
        {"gzip;q=", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptEncoding::Quality(c.header, "gzip") > 0, c.accepted) << "'" << c.header << "'";
    }
}

// Qualities are whole numbers from 0 to 1000, and an entry without q counts as 1000. Identity is
// taken at 1000 even when the header leaves it out; only its own entry or a star lowers it.
TEST(AcceptEncodingTest, QualitiesInThousandths) {
    EXPECT_EQ(AcceptEncoding::Quality("br;q=0.25, gzip", "br"), 250);
    EXPECT_EQ(AcceptEncoding::Quality("br;q=0.25, gzip", "gzip"), 1000);
    EXPECT_EQ(AcceptEncoding::Quality("br;q=0.25, gzip", "identity"), 1000);
    EXPECT_EQ(AcceptEncoding::Quality("*;q=0", "identity"), 0);
    EXPECT_EQ(AcceptEncoding::Quality("*;q=0, identity;q=0.1", "identity"), 100);
    EXPECT_EQ(AcceptEncoding::Quality("", "identity"), 1000);
    EXPECT_EQ(AcceptEncoding::Quality("", "br"), 0);
}

// The highest quality wins, and between equals the earlier body in the list. For "gzip, deflate"
// both gzip and identity stand at 1000, and gzip comes first.
TEST(AcceptEncodingTest, ChoosesTheBestStoredBody) {
    struct Case {
        std::string_view header;
        std::string_view chosen;
    };
    const Case cases[] = {
        {"gzip, deflate, br, zstd", "br"},
        {"gzip, deflate", "gzip"},
        {"br;q=0.5, gzip;q=0.8", "gzip"},
        {"br;q=0.8, gzip;q=0.8", "br"},
        {"identity;q=0.5, *", "br"},
        {"deflate", "identity"},
        {"", "identity"},
        {"*;q=0", "identity"},  // nothing taken: the plain file rather than no answer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptEncoding::Choose(c.header, {"br", "gzip", "identity"}), c.chosen) << "'" << c.header << "'";
    }
    // The header wants gzip and br alike, but no br body is stored here, so the choice passes to
    // the next in the list.
    EXPECT_EQ(AcceptEncoding::Choose("gzip, br", {"", "gzip", "identity"}), "gzip");
    EXPECT_EQ(AcceptEncoding::Choose("*", {"", "", "identity"}), "identity");
}

}  // namespace
}  // namespace lifelong
