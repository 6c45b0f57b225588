// One answer of lifelong-serve: a status, header fields and a body. A file's body is shared,
// never copied: every answer of the same file (and every byte range of it) points into one
// string the file cache holds, so a thousand slow downloads of the game cost one copy.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lifelong {

class HttpResponse {
public:
    int status = 200;

    // Replaces any earlier value of the field.
    void SetHeader(const std::string& name, std::string value);
    void RemoveHeader(std::string_view name);
    // The first value of the field, or "" when it is not there.
    std::string HeaderValue(std::string_view name) const;
    bool HasHeader(std::string_view name) const { return HeaderCount(name) > 0; }
    std::size_t HeaderCount(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }

    void SetBody(std::string text);
    // `length` bytes of `whole` from `offset`, both within it.
    void SetBody(std::shared_ptr<const std::string> whole, std::size_t offset, std::size_t length);
    void ClearBody();
    std::string_view Body() const;
    const std::shared_ptr<const std::string>& BodyOwner() const { return body_; }

    // The status line and fields as sent, ending with the empty line: with the body's length
    // (for a HEAD, the length a GET would have), and "Connection: close" when `closing`.
    std::string Head(bool closing) const;
    static std::string_view Reason(int status);
    // 1xx, 204 and 304 answers never carry a body, nor a length.
    static bool HasNoBody(int status);

private:
    std::vector<std::pair<std::string, std::string>> headers_;
    std::shared_ptr<const std::string> body_;
    std::size_t offset_ = 0;
    std::size_t length_ = 0;
};

}  // namespace lifelong
