// One request as lifelong-serve read it off a connection: the request line and the header
// fields in the order sent. Header names compare without regard to case, as HTTP says.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lifelong {

class HttpRequest {
public:
    std::string method;
    std::string target;  // as sent: still percent-encoded, query included
    int minorVersion = 1;  // HTTP/1.<minorVersion>
    std::vector<std::pair<std::string, std::string>> headers;
    // The body, kept only when it is small (ServerLimits::mostKeptBodyBytes); a larger one was
    // read and dropped, and `bodyDropped` says so.
    std::string body;
    bool bodyDropped = false;
    // Who sent it, as the per-address cap counts clients (PeerAddress): for rate limits held
    // in memory, never stored or logged.
    std::string peer;

    // The first value of the field `name`, or nothing.
    std::optional<std::string_view> Header(std::string_view name) const;
    // Every value of a list field joined with ", " (how HTTP says repeated fields combine).
    std::string HeaderList(std::string_view name) const;
    std::size_t HeaderCount(std::string_view name) const;
    bool HasHeader(std::string_view name) const { return HeaderCount(name) > 0; }
    // Adds a field; for tests and the parser.
    void AddHeader(std::string name, std::string value);
    // Whether the client asked for the connection to end after the answer: "Connection: close",
    // or HTTP/1.0, whose connections this server never keeps.
    bool WantsClose() const;

    static bool SameName(std::string_view a, std::string_view b);
};

}  // namespace lifelong
