// What the runner prints is shown on a terminal, where a control character in a text (a name's
// ESC sequences, a bell, a carriage return) would drive the terminal instead of being read.
#pragma once

#include <string>
#include <string_view>

namespace lifelong {

// `text` with every control character but the line break written out: "\t", "\r", "\x1b",
// "\x7f", C1 controls as "\u009b", and bytes that are no part of whole UTF-8 as "\xff". Whole
// UTF-8 letters of any script stay as they are.
std::string TerminalText(std::string_view text);

}  // namespace lifelong
