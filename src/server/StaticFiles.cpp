// Safe path mapping for the served folder. Every refusal looks the same to the client (the
// caller answers 404), and nothing here throws.
#include "server/StaticFiles.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace lifelong {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Characters that change what a path means; no file of the build needs them escaped, so an
// escaped one can only be an attempt to slip past the checks.
bool IsForbiddenWhenEscaped(char c) {
    return c == '/' || c == '\\' || c == '.' || c == '%' || IsControl(c);
}

}  // namespace

std::optional<StaticFiles> StaticFiles::Open(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::path root = std::filesystem::canonical(dir, error);
    if (error || !std::filesystem::is_directory(root, error) || error) {
        return std::nullopt;
    }
    return StaticFiles(std::move(root));
}

std::optional<std::filesystem::path> StaticFiles::Resolve(std::string_view target) const {
    const std::optional<std::vector<std::string>> segments = Segments(target);
    if (!segments) {
        return std::nullopt;
    }
    std::filesystem::path candidate = root_;
    for (const std::string& segment : *segments) {
        candidate /= segment;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error) || error) {
        return std::nullopt;
    }
    std::filesystem::path real = std::filesystem::canonical(candidate, error);
    if (error || !IsInside(root_, real)) {
        return std::nullopt;
    }
    // A link may point at a hidden file of the folder itself.
    for (const std::filesystem::path& part : real.lexically_relative(root_)) {
        if (!IsAllowedSegment(part.native())) {
            return std::nullopt;
        }
    }
    return real;
}

std::optional<std::vector<std::string>> StaticFiles::Segments(std::string_view target) {
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/') {
        return std::nullopt;
    }
    if (target == "/") {
        return std::vector<std::string>{"index.html"};
    }
    std::vector<std::string> segments;
    std::string current;
    for (std::size_t i = 1; i <= target.size(); ++i) {
        if (i == target.size() || target[i] == '/') {
            if (!IsAllowedSegment(current)) {
                return std::nullopt;
            }
            segments.push_back(std::move(current));
            current.clear();
            continue;
        }
        char c = target[i];
        if (c == '%') {
            const std::optional<char> decoded = DecodeEscape(target.substr(i + 1, 2));
            if (!decoded || IsForbiddenWhenEscaped(*decoded)) {
                return std::nullopt;
            }
            c = *decoded;
            i += 2;
        } else if (c == '\\' || IsControl(c)) {
            return std::nullopt;
        }
        current.push_back(c);
    }
    return segments;
}

std::optional<char> StaticFiles::DecodeEscape(std::string_view twoHexDigits) {
    if (twoHexDigits.size() != 2) {
        return std::nullopt;
    }
    const int high = HexValue(twoHexDigits[0]);
    const int low = HexValue(twoHexDigits[1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<char>(high * 16 + low);
}

bool StaticFiles::IsAllowedSegment(std::string_view segment) {
    // Empty segments ("//", a trailing "/") would name folders; a leading dot covers ".",
    // ".." and hidden files alike.
    return !segment.empty() && segment.front() != '.';
}

bool StaticFiles::IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace lifelong
