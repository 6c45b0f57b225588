// Field look-ups of a parsed request.
#include "server/HttpRequest.h"

#include <cctype>

namespace lifelong {

// Looks up header fields by name in the order they arrived, with SameName as the one comparison
// behind every look-up. Header gives just the first match, while HeaderList joins all of them,
// which WantsClose relies on to see options spread over repeated Connection fields.
std::optional<std::string_view> HttpRequest::Header(std::string_view name) const {
    for (const auto& [field, value] : headers) {
        if (SameName(field, name)) return value;
    }
    return std::nullopt;
}

std::string HttpRequest::HeaderList(std::string_view name) const {
    std::string joined;
    for (const auto& [field, value] : headers) {
        if (!SameName(field, name)) continue;
        if (!joined.empty()) joined += ", ";
        joined += value;
    }
    return joined;
}

std::size_t HttpRequest::HeaderCount(std::string_view name) const {
    std::size_t count = 0;
    for (const auto& header : headers) count += SameName(header.first, name) ? 1 : 0;
    return count;
}

void HttpRequest::AddHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
}

bool HttpRequest::WantsClose() const {
    if (minorVersion == 0) return true;
    const std::string connection = HeaderList("Connection");
    // For "keep-alive, close" the comma is at 10, so the second option starts at 11 and is trimmed
    // to "close". The last option sets `start` to one past the size, which ends the loop; an empty
    // list takes one harmless pass.
    for (std::size_t start = 0; start <= connection.size();) {
        std::size_t end = connection.find(',', start);
        if (end == std::string::npos) end = connection.size();
        std::string_view option = std::string_view(connection).substr(start, end - start);
        while (!option.empty() && (option.front() == ' ' || option.front() == '\t')) option.remove_prefix(1);
        while (!option.empty() && (option.back() == ' ' || option.back() == '\t')) option.remove_suffix(1);
        // Whole options are compared, so "closed" does not count as "close".
        if (SameName(option, "close")) return true;
        start = end + 1;
    }
    return false;
}

bool HttpRequest::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values other than EOF, which
        // a plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace lifelong
