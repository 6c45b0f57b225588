// Maps a request path to a file of the served folder, refusing anything that could reach
// outside it: parent segments, encoded separators, hidden files, folders, and links out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifelong {

class StaticFiles {
public:
    // Empty when `dir` does not exist or is not a folder.
    static std::optional<StaticFiles> Open(const std::filesystem::path& dir);

    // `target` is the request target as sent (still percent-encoded, query allowed).
    // Gives the real path of a regular file inside the folder, or nothing.
    std::optional<std::filesystem::path> Resolve(std::string_view target) const;

    const std::filesystem::path& Root() const { return root_; }

private:
    explicit StaticFiles(std::filesystem::path root) : root_(std::move(root)) {}

    // The decoded segments of the path part of `target`; empty when any rule is broken.
    static std::optional<std::vector<std::string>> Segments(std::string_view target);
    static std::optional<char> DecodeEscape(std::string_view twoHexDigits);
    static bool IsAllowedSegment(std::string_view segment);
    // Whether `path` is `root` or below it, compared by whole components.
    static bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

    std::filesystem::path root_;  // canonical
};

}  // namespace lifelong
