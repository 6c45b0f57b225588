// A throw-away served folder for the server tests: the files of a small build (one with the
// Brotli and gzip bodies the build stores beside it, one whose stored bodies are of another
// file), hidden files, a folder, links inside and out, and a sibling folder whose name starts
// like the root's.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "GzipTestHelper.h"

namespace lifelong {

// Builds a real folder tree under the system's temp directory when constructed and deletes it when
// destroyed. The served root is "dist"; beside it, under the same base, lie a file and a folder
// that requests must not reach, though links in the root point at both. Files are written through
// WriteAt, which makes parent folders as needed. Tests can add files with Write and read expected
// bytes with Read.
class TestSite {
public:
    TestSite() {
        // The process id separates test programs running at once, and the counter separates
        // instances within one program.
        static std::atomic<int> counter = 0;
        base_ = std::filesystem::temp_directory_path() /
                ("lifelong-site-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A crashed run whose process id has been reused may have left a folder of this name.
        std::filesystem::remove_all(base_);
        root_ = base_ / "dist";
        Write("index.html", "<!doctype html><title>Lifelong</title>" + Repeated("<p>A life on one screen.</p>\n", 20));
        Write("game.js", Repeated("console.log('Lifelong');\n", 200));
        // The length is given because the literal starts with a NUL; without it the string would
        // be empty. 500 pieces of 8 bytes make 4000.
        Write("game.wasm", Repeated(std::string("\0asm\1\0\0\0", 8), 500));
        Write("style.css", "body { margin: 0; }");
        Write("game.0123456789ab.wasm", Repeated(std::string("\0asm\1\0\0\0", 8), 400));
        Write("img/logo.89abcdef.png", "\x89PNG named by content");
        Write("img/logo.png", "\x89PNG");
        Write("sub/page.txt", "page");
        Write("with space.txt", "spaced");
        Write("empty.txt", "");
        Write("digits.txt", "0123456789");
        Write("stored.0123456789ab.js", Repeated("lifelong.start();\n", 300));
        // The stored bodies are made from the file read back, so the plain file has to be written
        // first.
        Write("stored.0123456789ab.js.br", Brotli(Read(root_ / "stored.0123456789ab.js")));
        Write("stored.0123456789ab.js.gz", Gzip(Read(root_ / "stored.0123456789ab.js")));
        Write("stale.js", Repeated("lifelong.next();\n", 300));
        // Both texts are 300 times 17 bytes, 5100 in all, so the unpacked size cannot reveal that
        // these bodies belong to another file; only the content can.
        Write("stale.js.br", Brotli(Repeated("lifelong.last();\n", 300)));
        Write("stale.js.gz", Gzip(Repeated("lifelong.last();\n", 300)));
        Write(".secret", "hidden");
        Write(".git/config", "hidden too");
        std::filesystem::create_directories(base_ / "dist-evil");
        // "dist-evil" starts with "dist", so a check that merely compared path text by prefix
        // would take this folder for part of the root.
        WriteAt(base_ / "dist-evil" / "steal.txt", "sibling");
        WriteAt(base_ / "outside.txt", "outside");
        std::filesystem::create_symlink(base_ / "outside.txt", root_ / "link-out.txt");
        // A relative target is resolved from the link's own folder, so this leads from the root up
        // to the base and into the sibling.
        std::filesystem::create_symlink("../dist-evil", root_ / "link-sibling");
        std::filesystem::create_symlink("index.html", root_ / "link-in.txt");
        std::filesystem::create_symlink("sub", root_ / "link-dir");
        std::filesystem::create_symlink(".secret", root_ / "link-hidden.txt");
        std::filesystem::create_symlink("nowhere.txt", root_ / "link-broken.txt");
    }
    ~TestSite() {
        // The error_code form keeps a failed clean-up from throwing out of the destructor.
        // remove_all deletes links themselves and does not follow them.
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    // A copy would delete the folder while the original still used it.
    TestSite(const TestSite&) = delete;
    TestSite& operator=(const TestSite&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& Base() const { return base_; }
    void Write(const std::string& relative, const std::string& content) { WriteAt(root_ / relative, content); }

    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string Repeated(const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    }

private:
    static void WriteAt(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so a Read that follows sees the
        // whole content. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << content;
    }

    std::filesystem::path base_;
    std::filesystem::path root_;
};

}  // namespace lifelong
