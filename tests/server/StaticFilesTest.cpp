// Which request paths reach which file of the served folder, and that nothing outside it,
// hidden or a folder is ever reached, whatever the encoding.
#include "server/StaticFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "TestSite.h"

namespace lifelong {
namespace {

class StaticFilesTest : public ::testing::Test {
protected:
    TestSite site_;
    std::optional<StaticFiles> files_ = StaticFiles::Open(site_.Root());

    std::string Served(std::string_view target) const {
        const std::optional<std::filesystem::path> path = files_->Resolve(target);
        if (!path) {
            return "404";
        }
        return path->lexically_relative(std::filesystem::canonical(site_.Root())).generic_string();
    }
};

struct PathCase {
    std::string_view target;
    std::string_view served;  // relative to the root, or "404"
};

TEST_F(StaticFilesTest, ServesFilesOfTheFolder) {
    ASSERT_TRUE(files_);
    const PathCase cases[] = {
        {"/", "index.html"},
        {"/?v=3", "index.html"},
        {"/index.html", "index.html"},
        {"/index.html?v=3#top", "index.html"},
        {"/game.js", "game.js"},
        {"/img/logo.png", "img/logo.png"},
        {"/sub/page.txt", "sub/page.txt"},
        {"/with%20space.txt", "with space.txt"},
        {"/empty.txt", "empty.txt"},
        {"/link-in.txt", "index.html"},
        {"/link-dir/page.txt", "sub/page.txt"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(Served(c.target), c.served) << c.target;
    }
}

TEST_F(StaticFilesTest, RefusesWhatIsNotAPlainRequestForAFile) {
    ASSERT_TRUE(files_);
    const std::string_view cases[] = {
        "", "index.html", "*", "http://localhost/index.html",
        "/missing.txt", "/link-broken.txt",
        // folders, and names that would need one
        "/sub", "/sub/", "/img/", "/link-dir", "/index.html/", "//index.html", "/sub//page.txt",
        // hidden files
        "/.secret", "/.git/config", "/link-hidden.txt", "/sub/.", "/./index.html",
        // parent segments, plain
        "/..", "/../outside.txt", "/../dist-evil/steal.txt", "/sub/../index.html",
        // escaped dots, slashes and backslashes, either case
        "/%2e%2e/outside.txt", "/%2E%2E/outside.txt", "/..%2foutside.txt", "/..%2Foutside.txt",
        "/sub%2fpage.txt", "/%2e/index.html", "/index%2ehtml", "/..%5coutside.txt", "/%5c..%5coutside.txt",
        // double escaping
        "/%252e%252e/outside.txt", "/%252fetc", "/index%252ehtml",
        // backslashes, NUL and control bytes
        "/sub\\page.txt", "/..\\outside.txt", "/index.html%00", "/%00", "/index.html%0a",
        std::string_view("/index.html\0.txt", 16), "/index\x01.html",
        // absolute paths smuggled in
        "//etc/passwd", "/%2fetc/passwd",
        // links out, also to a sibling whose name starts with the root's
        "/link-out.txt", "/link-sibling/steal.txt",
        // broken escapes
        "/%", "/%2", "/%zz", "/index.html%g0",
    };
    for (std::string_view target : cases) {
        EXPECT_EQ(Served(target), "404") << "target: " << std::string(target);
    }
}

TEST_F(StaticFilesTest, SiblingWithTheSameNamePrefixIsOutside) {
    // Served as its own root, the sibling's file is fine; from the real root it never is.
    std::optional<StaticFiles> sibling = StaticFiles::Open(site_.Base() / "dist-evil");
    ASSERT_TRUE(sibling);
    EXPECT_TRUE(sibling->Resolve("/steal.txt"));
    EXPECT_EQ(Served("/link-sibling/steal.txt"), "404");
}

TEST_F(StaticFilesTest, OpensOnlyAnExistingFolder) {
    EXPECT_FALSE(StaticFiles::Open(site_.Base() / "no-such-dir"));
    EXPECT_FALSE(StaticFiles::Open(site_.Root() / "index.html"));
    EXPECT_FALSE(StaticFiles::Open(""));

    // A root named through "..", or through a link, is the same folder.
    std::optional<StaticFiles> roundabout = StaticFiles::Open(site_.Root() / "sub" / "..");
    ASSERT_TRUE(roundabout);
    EXPECT_EQ(roundabout->Root(), std::filesystem::canonical(site_.Root()));
    std::filesystem::create_directory_symlink(site_.Root(), site_.Base() / "dist-link");
    std::optional<StaticFiles> linked = StaticFiles::Open(site_.Base() / "dist-link");
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->Resolve("/index.html"));
    EXPECT_FALSE(linked->Resolve("/link-out.txt"));
}

}  // namespace
}  // namespace lifelong
