// lifelong-headless: plays Lifelong from a script file or standard input.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "headless/DeviceLocale.h"
#include "headless/HeadlessRunner.h"
#include "platform/native/SavePath.h"

namespace {

// Turns the command line into RunnerOptions and plays a script file or standard input through a
// HeadlessRunner. Values settle in layers: built-in defaults, then the device's language and
// culture, then the arguments from left to right, so a repeated option keeps its last value. Only
// after the whole line is read are the save path worked out, the script opened and the runner
// started. A bad argument, an unreadable script or a failed Start ends with 2; otherwise the exit
// code is Run's.
void PrintUsage() {
    std::cerr << "usage: lifelong-headless [--store PATH|default] [--content DIR] [--language NAME] [--culture TAG]\n"
                 "                         [--seed N] [--today YYYY-MM-DD] [--time-service URL] [--game-page URL]\n"
                 "                         [--boards URL]\n"
                 "                         [--interactive] [SCRIPT]\n";
}

}  // namespace

int main(int argc, char** argv) {
    lifelong::RunnerOptions options;
    options.timeService.clear();  // a player's runner asks the content's web time service
    options.contentDir = LIFELONG_CONTENT_DIR;
    // The device's language and number culture, as the page takes the browser's; the options win.
    const lifelong::DeviceLocale device = lifelong::DeviceLocaleOf([](const char* name) { return std::getenv(name); });
    // An empty answer from the device leaves the default already in the options.
    if (!device.language.empty()) options.language = device.language;
    if (!device.culture.empty()) options.culture = device.culture;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i past the value it takes, so the loop does not read that value as an option of
        // its own. When the option is the last word it returns false and leaves `out` unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string seed;
        bool ok = true;
        if (arg == "--store") ok = value(options.storePath);
        else if (arg == "--content") ok = value(options.contentDir);
        else if (arg == "--language") ok = value(options.language);
        else if (arg == "--culture") ok = value(options.culture);
        else if (arg == "--today") ok = value(options.today);
        else if (arg == "--time-service") ok = value(options.timeService);
        else if (arg == "--game-page") ok = value(options.gamePage);
        else if (arg == "--boards") ok = value(options.boardsService);
        else if (arg == "--seed") {
            ok = value(seed);
            if (ok) {
                const char* end = seed.data() + seed.size();
                // The number must fill the whole text: "12x" parses as 12 but stops at the x, so
                // it is refused, as are an empty text and a number too large for the seed's type.
                auto [stop, error] = std::from_chars(seed.data(), end, options.seed);
                ok = error == std::errc() && stop == end;
            }
        } else if (arg == "--interactive") options.interactive = true;
        else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            // A second bare word finds `script` already filled and falls through to the usage
            // error.
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && script.empty()) script = arg;
        else ok = false;
        if (!ok) {
            PrintUsage();
            return 2;
        }
    }
    // Resolved after the loop, so a later --store PATH still replaces "default".
    if (options.storePath == "default") {
        options.storePath = lifelong::DefaultSavePath();
        if (options.interactive) std::cout << "Your save is " << options.storePath << ".\n";
    }
    // The script is opened first: a missing one must not create or touch a save.
    const bool fromInput = script.empty() || script == "-";
    std::ifstream file;
    if (!fromInput) {
        file.open(script);
        if (!file) {
            std::cerr << "error: cannot read " << script << "\n";
            return 2;
        }
    }
    lifelong::HeadlessRunner runner(options, std::cout, std::cerr);
    if (!runner.Start()) return 2;
    return fromInput ? runner.Run(std::cin) : runner.Run(file);
}
