// Whole lines go out as they end: a line break is never inside a UTF-8 sequence, so each piece
// written holds whole letters.
#include "headless/TerminalSafeBuffer.h"

#include "headless/TerminalText.h"

namespace lifelong {

TerminalSafeBuffer::~TerminalSafeBuffer() { WriteHeld(); }

TerminalSafeBuffer::int_type TerminalSafeBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    held_ += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n') WriteHeld();
    return c;
}

std::streamsize TerminalSafeBuffer::xsputn(const char* text, std::streamsize count) {
    held_.append(text, static_cast<std::size_t>(count));
    if (held_.find('\n') != std::string::npos) {
        const std::size_t lastBreak = held_.rfind('\n') + 1;
        target_ << TerminalText(std::string_view(held_).substr(0, lastBreak));
        held_.erase(0, lastBreak);
    }
    return count;
}

int TerminalSafeBuffer::sync() {
    WriteHeld();
    target_.flush();
    return target_ ? 0 : -1;
}

void TerminalSafeBuffer::WriteHeld() {
    if (held_.empty()) return;
    target_ << TerminalText(held_);
    held_.clear();
}

}  // namespace lifelong
