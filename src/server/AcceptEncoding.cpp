// Accept-Encoding as HTTP defines it: "br, gzip;q=0.8, *;q=0", names in any case, x-gzip for gzip.
#include "server/AcceptEncoding.h"

#include <cctype>
#include <string>

namespace lifelong {

namespace {

// Works out which content coding suits a client from its Accept-Encoding header. Choose weighs the
// offered codings by Quality, which asks Named for the coding itself and then for "*". Named
// splits the header at commas and leaves each item's parameters to QualityOf. Qualities are whole
// thousandths, and -1 means not named or malformed, which differs from a named quality of 0, a
// refusal.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower;
    for (const char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower;
}

// Only names from the header pass through here, so callers must give the coding in lower case, and
// as "gzip" rather than "x-gzip".
std::string CodingName(std::string_view text) {
    std::string name = Lower(Trim(text));
    return name == "x-gzip" ? "gzip" : name;
}

}  // namespace

int AcceptEncoding::Quality(std::string_view acceptEncoding, std::string_view coding) {
    const int own = Named(acceptEncoding, coding);
    if (own >= 0) return own;
    const int any = Named(acceptEncoding, "*");
    if (any >= 0) return any;
    // A coding the header does not cover is refused, except identity, the unencoded body.
    return coding == "identity" ? kFull : 0;
}

bool AcceptEncoding::Names(std::string_view acceptEncoding, std::string_view coding) {
    return Named(acceptEncoding, coding) >= 0;
}

int AcceptEncoding::Named(std::string_view acceptEncoding, std::string_view coding) {
    int quality = -1;
    // The end itself is a valid start, so an empty header or a trailing comma gives one empty
    // item, which is skipped below; the next start lies past the end and stops the loop.
    for (std::size_t start = 0; start <= acceptEncoding.size();) {
        std::size_t end = acceptEncoding.find(',', start);
        if (end == std::string_view::npos) end = acceptEncoding.size();
        const std::string_view item = acceptEncoding.substr(start, end - start);
        start = end + 1;
        const std::size_t semicolon = item.find(';');
        const std::string name = CodingName(item.substr(0, semicolon));
        const int itemQuality = QualityOf(semicolon == std::string_view::npos ? "" : item.substr(semicolon + 1));
        if (name.empty() || itemQuality < 0) continue;
        // The last mention wins: "gzip;q=0, gzip" accepts gzip.
        if (name == coding) quality = itemQuality;
    }
    return quality;
}

std::string_view AcceptEncoding::Choose(std::string_view acceptEncoding,
                                        std::initializer_list<std::string_view> offered) {
    std::string_view chosen = "identity";
    // Starting at 0 with a strict comparison keeps refused codings out and gives a tie to the one
    // offered first. If nothing qualifies, identity is returned, even when the client refuses it.
    int best = 0;
    // The plain body is taken by default, but a coding the client names is what it prefers.
    const bool identityNamed = Names(acceptEncoding, "identity") || Names(acceptEncoding, "*");
    for (const std::string_view coding : offered) {
        if (coding.empty()) continue;
        // An identity the client does not mention weighs one thousandth, so "gzip;q=0.5" wins with
        // 500.
        const int quality = coding == "identity" && !identityNamed ? 1 : Quality(acceptEncoding, coding);
        if (quality > best) {
            best = quality;
            chosen = coding;
        }
    }
    return chosen;
}

int AcceptEncoding::QualityOf(std::string_view parameters) {
    for (std::size_t start = 0; start < parameters.size();) {
        std::size_t end = parameters.find(';', start);
        if (end == std::string_view::npos) end = parameters.size();
        const std::string parameter = Lower(Trim(parameters.substr(start, end - start)));
        start = end + 1;
        if (!parameter.starts_with("q=")) continue;
        const std::string value = parameter.substr(2);
        // "0", "1", "0.5", "0.125", "1.000": a digit, then at most three decimals.
        if (value.empty() || value.size() > 5 || (value[0] != '0' && value[0] != '1')) return -1;
        if (value.size() > 1 && value[1] != '.') return -1;
        int thousandths = (value[0] - '0') * kFull;
        int scale = 100;
        // The first decimal is worth 100, the next 10, the last 1: "0.125" adds up to 125.
        for (std::size_t i = 2; i < value.size(); ++i, scale /= 10) {
            if (!std::isdigit(static_cast<unsigned char>(value[i]))) return -1;
            thousandths += (value[i] - '0') * scale;
        }
        // The digit checks let "1.5" through, so values above one are turned away here.
        return thousandths > kFull ? -1 : thousandths;
    }
    // Without a q parameter the coding is fully accepted; other parameters are passed over.
    return kFull;
}

}  // namespace lifelong
