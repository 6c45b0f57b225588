// One pass over the bytes: ASCII first, then whole UTF-8 sequences, each checked as the JSON
// reader checks them (no overlong form, no surrogate, nothing past U+10FFFF).
#include "headless/TerminalText.h"

#include <cstdint>
#include <cstdio>

namespace lifelong {

namespace {

void AppendEscaped(std::string& out, const char* format, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, format, value);
    out += escaped;
}

// The length of the whole UTF-8 sequence at `at` and its code point; 0 when there is none.
std::size_t SequenceAt(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() - at < length) return 0;
    code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte == '\n' || (byte >= 0x20 && byte != 0x7F)) {
                out += static_cast<char>(byte);
            } else if (byte == '\t') {
                out += "\\t";
            } else if (byte == '\r') {
                out += "\\r";
            } else {
                AppendEscaped(out, "\\x%02x", byte);
            }
            ++at;
            continue;
        }
        std::uint32_t code = 0;
        const std::size_t length = SequenceAt(text, at, code);
        if (length == 0) {
            AppendEscaped(out, "\\x%02x", byte);
            ++at;
        } else if (code <= 0x9F) {
            AppendEscaped(out, "\\u%04x", code);
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace lifelong
