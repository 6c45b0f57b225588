// The runner's output on its way to the terminal: held a line at a time and written out through
// TerminalText, so no text the game shows (a player's name, a restored key) reaches the terminal
// as a control sequence, whichever command prints it.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace lifelong {

class TerminalSafeBuffer : public std::streambuf {
public:
    explicit TerminalSafeBuffer(std::ostream& target) : target_(target) {}
    ~TerminalSafeBuffer() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    // A flush (the interactive prompt's) writes what is held, line or not.
    int sync() override;

private:
    void WriteHeld();

    std::ostream& target_;
    std::string held_;
};

}  // namespace lifelong
