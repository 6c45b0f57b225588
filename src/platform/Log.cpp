// Log lines are kept until someone takes them, and optionally echoed as they arrive.
#include "platform/Log.h"

#include <cstdio>

namespace lifelong {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (sink_) {
        sink_(level, text);
        return;
    }
    pending_.Add({level, std::string(text)});
    if (echo_) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
}

}  // namespace lifelong
