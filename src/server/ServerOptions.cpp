// Reads lifelong-serve's command line; every mistake gives a message instead of a guess.
#include "server/ServerOptions.h"

#include <cstddef>
#include <cstdlib>

namespace lifelong {

// Stops at the first mistake or request for help, whichever comes first in `args`. Exactly one of
// the three outcomes is filled. An option given twice keeps its last value.
ParsedServerOptions ServerOptions::Parse(const std::vector<std::string>& args) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so one inside a database URL's query stays in the
        // value. The value is copied before `name` is cut short.
        if (std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--help" || name == "-h") {
            return {std::nullopt, true, ""};
        }
        if (name == "--time-url-only" || name == "--no-boards") {
            // Even an empty value, as in "--no-boards=", is refused.
            if (inlineValue) {
                return {std::nullopt, false, name + " takes no value"};
            }
            (name == "--no-boards" ? options.noBoards : options.timeUrlOnly) = true;
            continue;
        }
        // Each name let through here needs its own branch below. The last branches take whatever
        // is left for --port, so an option added only to this list would have its value read as a
        // port.
        if (name != "--host" && name != "--port" && name != "--dir" && name != "--time-file" && name != "--data" &&
            name != "--database" && name != "--posts-per-install" && name != "--posts-per-address") {
            return {std::nullopt, false, "unknown option '" + args[i] + "'"};
        }
        if (!inlineValue && i + 1 == args.size()) {
            return {std::nullopt, false, name + " needs a value"};
        }
        // Taking the next argument moves `i` on, so the loop does not read the value again as an
        // option. The check above guarantees there is one.
        const std::string value = inlineValue ? *inlineValue : args[++i];
        // Catches both "--dir=" and an empty argument after "--dir". An empty `dataDir` or
        // `timeFile` therefore always means the option was not given.
        if (value.empty()) {
            return {std::nullopt, false, name + " needs a value"};
        }
        if (name == "--host") {
            options.host = value;
        } else if (name == "--dir") {
            options.dir = value;
        } else if (name == "--time-file") {
            options.timeFile = value;
        } else if (name == "--data") {
            options.dataDir = value;
        } else if (name == "--database") {
            options.database = value;
        } else if (name == "--posts-per-install" || name == "--posts-per-address") {
            const std::optional<double> rate = ParseRate(value);
            if (!rate) return {std::nullopt, false, name + " must be a number of posts a minute, not '" + value + "'"};
            (name == "--posts-per-install" ? options.installPostsPerMinute : options.addressPostsPerMinute) = *rate;
        } else if (std::optional<int> port = ParsePort(value)) {
            options.port = *port;
        } else {
            return {std::nullopt, false, "--port must be a number from 0 to 65535, not '" + value + "'"};
        }
    }
    return {options, false, ""};
}

// The defaults in this text are written by hand and must be changed together with the members'
// initial values in the header.
std::string ServerOptions::Usage() {
    return "usage: lifelong-serve [--host 127.0.0.1] [--port 8080] [--dir dist] [--time-url-only] [--time-file PATH]\n"
           "                     [--data DIR] [--database postgresql://...] [--no-boards]\n"
           "                     [--posts-per-install N] [--posts-per-address N]\n"
           "  --host HOST        address to listen on (default 127.0.0.1)\n"
           "  --port PORT        port to listen on, 0 for any free port (default 8080)\n"
           "  --dir DIR          folder of the browser build to serve (default dist)\n"
           "  --time-url-only    answer only the time, serve no files\n"
           "  --time-file PATH   for tests: the time's date is read from PATH (YYYY-MM-DD) at each request\n"
           "  --data DIR         the server's data folder: the world boards' SQLite file\n"
           "                     (default ~/.local/share/lifelong-serve)\n"
           "  --database URL     keep the world boards in PostgreSQL instead (postgresql://user@host/db)\n"
           "  --no-boards        answer no world boards\n"
           "  --posts-per-install N, --posts-per-address N\n"
           "                     posts a minute on each board from one install (10), from one address (120)\n";
}

std::optional<double> ServerOptions::ParseRate(const std::string& text) {
    char* end = nullptr;
    const double rate = std::strtod(text.c_str(), &end);
    // `end` must have reached the end of the text, so "10x" is refused while "1e3" passes as 1000.
    // The range is written as a negated test because NaN fails both comparisons and is thereby
    // refused, as are infinity and 0.5.
    if (text.empty() || *end != '\0' || !(rate >= 1 && rate <= 1e9)) return std::nullopt;
    return rate;
}

std::optional<int> ServerOptions::ParsePort(const std::string& text) {
    // Five digits make at most 99999, so the sum below cannot overflow an int. Leading zeros count
    // as digits: "00080" is 80, "000080" is refused.
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    int port = 0;
    for (char c : text) {
        // Signs and spaces are refused too, so "-1" and "+80" are no ports.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // "8080" builds up as 8, 80, 808, 8080.
        port = port * 10 + (c - '0');
    }
    // Five digits still leave 65536 to 99999 to turn away.
    if (port > 65535) {
        return std::nullopt;
    }
    return port;
}

}  // namespace lifelong
