// The game's log: a few plain lines with a level. Back ends decide where they go
// (the runner keeps the latest for its `log` command, the web prints them to the console).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LatestKept.h"

namespace lifelong {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines written since the last call, at most the latest kMostKept of them.
    std::vector<LogLine> TakeLines() { return pending_.Take(); }
    // How many older ones were not kept since the last take.
    std::size_t DroppedLines() const { return pending_.Dropped(); }

    static constexpr std::size_t kMostKept = 1000;

    // Also echo every line to standard error (the interactive player and native tools want it).
    void SetEcho(bool echo) { echo_ = echo; }
    // Send every line here instead of keeping it (the web sends them to the console).
    void SetSink(std::function<void(LogLevel, std::string_view)> sink) { sink_ = std::move(sink); }

private:
    LatestKept<LogLine> pending_{kMostKept};
    std::function<void(LogLevel, std::string_view)> sink_;
    bool echo_ = false;
};

}  // namespace lifelong
