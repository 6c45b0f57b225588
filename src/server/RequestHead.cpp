// The request head parser. Lines end in CRLF or a bare LF; empty lines before the request
// line are skipped. Anything malformed is refused 400 rather than guessed at.
#include "server/RequestHead.h"

#include <string>

namespace lifelong {

namespace {

constexpr std::size_t kMostMethodBytes = 32;

// Takes off a single return. Another one left in a field's value is refused by IsFieldValueChar.
std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string_view TrimmedSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Keeps nothing between calls: each call reads from the first byte again, so the caller passes all
// the bytes received so far, not just the new ones.
RequestHead::Parsed RequestHead::Parse(std::string_view bytes, const HeadLimits& limits) {
    std::size_t position = 0;
    while (position < bytes.size() && (bytes[position] == '\r' || bytes[position] == '\n')) ++position;
    Parsed parsed;
    std::size_t lines = 0;
    while (true) {
        const std::size_t end = bytes.find('\n', position);
        // Without a newline the line is taken to reach the end of what has arrived, so the bounds
        // below also stop a line that is still growing.
        const std::size_t lineEnd = end == std::string_view::npos ? bytes.size() : end;
        // `end > position` keeps the look back inside this line, and so keeps the subtraction
        // below from wrapping under zero on an empty one.
        const bool endsInReturn = end != std::string_view::npos && end > position && bytes[end - 1] == '\r';
        if (lines == 0 && lineEnd - position - (endsInReturn ? 1 : 0) > limits.mostLineBytes) return Refusal(414);
        // Measured from the start of `bytes`, so skipped empty lines count towards the head as
        // well.
        if (lineEnd > limits.mostHeadBytes) return Refusal(431);
        // `request` may be partly filled by now; it means nothing until the outcome is Complete.
        if (end == std::string_view::npos) return parsed;  // Incomplete
        const std::string_view line = WithoutCarriageReturn(bytes.substr(position, end - position));
        position = end + 1;
        if (lines == 0) {
            if (const int status = ReadRequestLine(line, parsed.request)) return Refusal(status);
        } else if (line.empty()) {
            parsed.outcome = Outcome::Complete;
            // The body starts at this offset. For "GET / HTTP/1.1" and an empty line, both ending
            // in CRLF, it is 14 + 2 + 2 = 18.
            parsed.length = position;
            return parsed;
        } else if (lines > limits.mostHeaders) {
            return Refusal(431);
        } else if (const int status = ReadField(line, parsed.request)) {
            return Refusal(status);
        }
        ++lines;
    }
}

RequestHead::Parsed RequestHead::Refusal(int status) {
    Parsed parsed;
    parsed.outcome = Outcome::Refused;
    parsed.status = status;
    return parsed;
}

int RequestHead::ReadRequestLine(std::string_view line, HttpRequest& request) {
    const std::size_t firstSpace = line.find(' ');
    const std::size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    // Exactly two spaces are accepted: "GET /a b HTTP/1.1" has three and is refused, since where
    // its target ends would be a guess.
    if (secondSpace == std::string_view::npos || line.find(' ', secondSpace + 1) != std::string_view::npos) return 400;
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    if (method.empty() || method.size() > kMostMethodBytes || target.empty()) return 400;
    for (const char c : method) {
        if (!IsTokenChar(c)) return 400;
    }
    for (const char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses control characters, spaces, DEL and bytes outside ASCII, which a URL has to
        // carry percent-encoded.
        if (byte <= 0x20 || byte >= 0x7f) return 400;
    }
    if (version == "HTTP/1.1") {
        request.minorVersion = 1;
    } else if (version == "HTTP/1.0") {
        request.minorVersion = 0;
    } else {
        // "HTTP/2.0" gets 505, a version not spoken here; "http/1.1" gets 400, as the comparison
        // minds case.
        return version.starts_with("HTTP/") ? 505 : 400;
    }
    request.method = std::string(method);
    request.target = std::string(target);
    return 0;
}

int RequestHead::ReadField(std::string_view line, HttpRequest& request) {
    // A line that starts with a space would continue the last field (obsolete line folding).
    const std::size_t colon = line.find(':');
    // Only the first colon divides the line, so "Host: a:8080" has the value "a:8080". An empty
    // value is allowed, an empty name is not.
    if (colon == 0 || colon == std::string_view::npos) return 400;
    const std::string_view name = line.substr(0, colon);
    for (const char c : name) {
        // A space is no token character, so this refuses both a folded line and a space before the
        // colon, as in "Host : a".
        if (!IsTokenChar(c)) return 400;
    }
    const std::string_view value = TrimmedSpace(line.substr(colon + 1));
    for (const char c : value) {
        if (!IsFieldValueChar(c)) return 400;
    }
    request.AddHeader(std::string(name), std::string(value));
    return 0;
}

bool RequestHead::IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The view leaves out the literal's closing zero, so a zero byte in the input is not found
    // here.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool RequestHead::IsFieldValueChar(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
    // unsigned they are allowed in a value.
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
}

}  // namespace lifelong
