// Post bodies, read with nlohmann-json without exceptions (its reader also refuses text that is
// not whole UTF-8). A character is a code point; the spaces trimmed are ASCII spaces, the
// no-break space and the ideographic space.
#include "server/BoardPostReading.h"

#include <nlohmann/json.hpp>

#include <set>

namespace lifelong {

namespace {

using Json = nlohmann::json;

// 400 is for a body of the wrong shape: bad JSON, wrong fields or wrong types. 422 below is for a
// well-formed field whose value the boards do not take.
PostRefused Malformed(std::string reason) { return {400, std::move(reason)}; }
PostRefused Unacceptable(std::string reason) { return {422, std::move(reason)}; }

// The code points of valid UTF-8 (the JSON reader has checked it).
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For the
        // bytes C3 A9, C3 & 1F is 3, and (3 << 6) | 29 gives E9, the code point U+00E9.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The size test keeps the loop from reading past the end of the text should a sequence be
        // cut short.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

bool IsTrimmedSpace(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u3000'; }
// Covers the ASCII controls, DEL and the range U+0080 to U+009F, so tabs and line breaks count as
// controls, not as spaces to trim.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Every field of `object` is one of `wanted`, and each of `wanted` is there.
std::optional<PostRefused> ExactFields(const Json& object, const std::set<std::string>& wanted) {
    // Unknown fields are looked for first, so a misspelt field is reported by its own name and not
    // as the missing one.
    for (const auto& [key, value] : object.items()) {
        if (!wanted.contains(key)) return Malformed("unknown field \"" + key + "\"");
    }
    for (const std::string& key : wanted) {
        if (!object.contains(key)) return Malformed("the field \"" + key + "\" is missing");
    }
    return std::nullopt;
}

std::variant<Json, PostRefused> Parsed(std::string_view body) {
    // With no callback and exceptions off, a parse failure comes back as a discarded value, which
    // the next line must catch.
    Json parsed = Json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded()) return Malformed("the body is not JSON");
    if (!parsed.is_object()) return Malformed("the body is not a JSON object");
    return parsed;
}

}  // namespace

bool BoardPostReading::IsInstallId(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        // Upper-case hex is refused, so one id has a single spelling and cannot stand for two
        // installs.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::variant<std::string, PostRefused> BoardPostReading::CleanText(std::string_view text, std::string_view field,
                                                                    std::size_t most, bool mayBeEmpty) {
    std::vector<char32_t> points = CodePoints(text);
    // Checked before trimming, over the whole text, so a line break at either end refuses the text
    // instead of being cut off.
    for (const char32_t c : points) {
        if (IsControl(c)) return Unacceptable(std::string(field) + " holds a control character");
    }
    std::size_t first = 0;
    std::size_t end = points.size();
    while (first < end && IsTrimmedSpace(points[first])) ++first;
    while (end > first && IsTrimmedSpace(points[end - 1])) --end;
    // Text made of spaces alone ends here too: the first loop runs up to `end`, leaving nothing
    // between the two.
    if (end == first && !mayBeEmpty) return Unacceptable(std::string(field) + " is empty");
    // The limit counts code points after trimming, not bytes: 24 characters of three bytes each
    // pass as a name, though they take 72 bytes.
    if (end - first > most) {
        return Unacceptable(std::string(field) + " is over " + std::to_string(most) + " characters");
    }
    // Back to bytes: the trimmed spaces are whole code points at the ends.
    std::size_t startByte = 0;
    std::size_t endByte = text.size();
    // The trimmed spaces take one, two or three bytes, so a four-byte case cannot arise. For an
    // ideographic space, "Al" and an ASCII space (6 bytes), startByte becomes 3 and endByte 5,
    // which leaves "Al".
    for (std::size_t i = 0; i < first; ++i) startByte += points[i] < 0x80 ? 1 : points[i] < 0x800 ? 2 : 3;
    for (std::size_t i = points.size(); i > end; --i) endByte -= points[i - 1] < 0x80 ? 1 : points[i - 1] < 0x800 ? 2 : 3;
    return std::string(text.substr(startByte, endByte - startByte));
}

std::variant<ScoreSent, PostRefused> BoardPostReading::Score(std::string_view body) {
    auto parsed = Parsed(body);
    if (auto* refused = std::get_if<PostRefused>(&parsed)) return *refused;
    const Json& object = std::get<Json>(parsed);
    // Must come before the lookups below: on a const object, operator[] with a key that is not
    // there is undefined behaviour.
    if (auto refused = ExactFields(object, {"install", "name", "country", "score"})) return *refused;
    if (!object["install"].is_string() || !IsInstallId(object["install"].get<std::string>())) {
        return Malformed("install is not an install id (32 hex digits)");
    }
    if (!object["name"].is_string()) return Malformed("name is not text");
    if (!object["country"].is_string()) return Malformed("country is not text");
    const Json& score = object["score"];
    if (!score.is_number()) return Malformed("score is not a number");
    // A number written with a fraction or an exponent, such as 5.0 or 1e3, is parsed as floating
    // point and refused here even when its value is whole.
    if (!score.is_number_integer()) return Unacceptable("score is not a whole number");
    // Must precede the signed read below, where 9223372036854775808 would wrap to a negative
    // number. The parser stores non-negative integers as unsigned, so ordinary scores pass through
    // this test as well.
    if (score.is_number_unsigned() && score.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return Unacceptable("score is beyond what the game can reach");
    }
    const auto value = score.get<std::int64_t>();
    if (value < 0) return Unacceptable("score is negative");
    auto name = CleanText(object["name"].get<std::string>(), "name", kMostNameCharacters, false);
    if (auto* refused = std::get_if<PostRefused>(&name)) return *refused;
    // Unlike the name, the country may be empty, also after trimming.
    auto country = CleanText(object["country"].get<std::string>(), "country", kMostCountryCharacters, true);
    if (auto* refused = std::get_if<PostRefused>(&country)) return *refused;
    return ScoreSent{object["install"].get<std::string>(), std::get<std::string>(name), std::get<std::string>(country),
                     value};
}

std::variant<std::string, PostRefused> BoardPostReading::Removal(std::string_view body) {
    auto parsed = Parsed(body);
    if (auto* refused = std::get_if<PostRefused>(&parsed)) return *refused;
    const Json& object = std::get<Json>(parsed);
    if (auto refused = ExactFields(object, {"install"})) return *refused;
    if (!object["install"].is_string() || !IsInstallId(object["install"].get<std::string>())) {
        return Malformed("install is not an install id (32 hex digits)");
    }
    return object["install"].get<std::string>();
}

}  // namespace lifelong
