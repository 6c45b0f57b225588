// The served folder's files in memory, each with the bodies it goes out in: the plain bytes, the
// Brotli and gzip bodies the build stored beside it ("x.js.br", "x.js.gz", used only once they
// are checked to decode to the file), or, for a file the build did not compress, gzip made here
// once. A file is read again when it, or a body beside it, changes on disk; the cache holds at
// most `mostBytes`, so answers share these bodies instead of copying them.
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>

namespace lifelong {

class FileCache {
public:
    struct File {
        std::shared_ptr<const std::string> identity;
        std::shared_ptr<const std::string> brotli;  // null when the file has none
        std::shared_ptr<const std::string> gzip;
        std::string identityTag;
        std::string brotliTag;
        std::string gzipTag;

        // "br", "gzip" or "identity".
        const std::shared_ptr<const std::string>& Body(std::string_view coding) const;
        const std::string& Tag(std::string_view coding) const;
    };

    static constexpr std::size_t kMostBytes = 64 * 1024 * 1024;

    explicit FileCache(std::size_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

    // `compressible`: whether gzip is worth making here when the build stored none. Null when
    // the file cannot be read. Safe to call from several threads at once.
    std::shared_ptr<const File> Load(const std::filesystem::path& path, bool compressible);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;  // -1: no such file
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    struct Stamps {
        Stamp file;
        Stamp brotli;
        Stamp gzip;
        bool operator==(const Stamps& other) const = default;
    };
    struct Entry {
        Stamps stamps;
        std::shared_ptr<const File> file;
        std::size_t bytes = 0;
    };

    static Stamp StampOf(const std::filesystem::path& path);
    static std::shared_ptr<const File> Read(const std::filesystem::path& path, const Stamps& stamps, bool compressible);
    // The stored body at `path` when it decodes to `identity` and is smaller; else null.
    static std::shared_ptr<const std::string> StoredBody(const std::filesystem::path& path, std::string_view coding,
                                                         const Stamp& stamp, const std::string& identity);
    static std::size_t BytesOf(const File& file);
    void Keep(const std::string& key, Entry entry);

    std::size_t mostBytes_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace lifelong
