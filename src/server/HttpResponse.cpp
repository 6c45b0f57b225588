// Building an answer and writing its head.
#include "server/HttpResponse.h"

#include <algorithm>

#include "server/HttpRequest.h"

namespace lifelong {

// Holds an answer's fields and a shared slice of its body, and writes the head that goes before
// it. SetHeader removes every field of that name before appending, so one value remains, now last
// in order. The body is an owner plus offset and length: Body views that slice, and Head takes
// Content-Length from the same length, so the body must be set before Head is called.
void HttpResponse::SetHeader(const std::string& name, std::string value) {
    RemoveHeader(name);
    headers_.emplace_back(name, std::move(value));
}

void HttpResponse::RemoveHeader(std::string_view name) {
    std::erase_if(headers_, [name](const auto& header) { return HttpRequest::SameName(header.first, name); });
}

std::string HttpResponse::HeaderValue(std::string_view name) const {
    for (const auto& [field, value] : headers_) {
        if (HttpRequest::SameName(field, name)) return value;
    }
    return "";
}

std::size_t HttpResponse::HeaderCount(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(headers_.begin(), headers_.end(), [name](const auto& header) {
        return HttpRequest::SameName(header.first, name);
    }));
}

void HttpResponse::SetBody(std::string text) {
    // The length is read before the text is moved away.
    const std::size_t length = text.size();
    SetBody(std::make_shared<const std::string>(std::move(text)), 0, length);
}

void HttpResponse::SetBody(std::shared_ptr<const std::string> whole, std::size_t offset, std::size_t length) {
    body_ = std::move(whole);
    // Nothing is checked here: Body would throw for an offset past the end and cut an overlong
    // slice, while Head would still announce the full `length`.
    offset_ = offset;
    length_ = length;
}

void HttpResponse::ClearBody() {
    // Gives up this answer's share of the string; Head then announces a length of 0.
    body_.reset();
    offset_ = 0;
    length_ = 0;
}

// The view stays valid only while some owner keeps the string alive.
std::string_view HttpResponse::Body() const {
    if (!body_) return {};
    return std::string_view(*body_).substr(offset_, length_);
}

std::string HttpResponse::Head(bool closing) const {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(Reason(status)) + "\r\n";
    for (const auto& [name, value] : headers_) {
        // These two are left out even if set by hand, since Head writes them itself and a second,
        // differing length would confuse the client.
        if (HttpRequest::SameName(name, "Content-Length") || HttpRequest::SameName(name, "Connection")) continue;
        head += name + ": " + value + "\r\n";
    }
    // An empty body still gets "Content-Length: 0", so a client on a kept connection knows where
    // the answer ends.
    if (!HasNoBody(status)) head += "Content-Length: " + std::to_string(length_) + "\r\n";
    if (closing) head += "Connection: close\r\n";
    return head + "\r\n";
}

std::string_view HttpResponse::Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

bool HttpResponse::HasNoBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

}  // namespace lifelong
