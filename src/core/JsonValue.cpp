// A recursive-descent reader over the RFC 8259 grammar, with no extensions: no comments, no
// trailing commas, no NaN. Strings are checked to be whole UTF-8 and escapes come out as UTF-8.
// Every step is linear in the text, and the nesting stops at 64 levels, so no shape of file
// costs more than its length.
#include "core/JsonValue.h"

#include <charconv>
#include <unordered_set>

namespace lifelong {

// Turns text into a tree of JsonValue with one cursor that only moves forward, and writes text
// back as JSON string literals. Whole asks ReadValue for the outermost value; ReadValue picks a
// routine by the first byte, and the object and array routines call it again for what they hold. A
// routine that succeeds leaves the cursor just past what it read. The first false travels up
// through every caller and the half-built tree is dropped, so a routine that fails need not
// restore anything.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Whole() {
        JsonValue value;
        SkipSpace();
        if (!ReadValue(value, 0)) return std::nullopt;
        SkipSpace();
        // Anything but space after the value refuses the whole text, so "1 2" gives none rather
        // than 1.
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // The outermost value has depth 0, so a value inside 64 arrays is still read and one inside 65
    // is refused. The limit bounds the recursion and with it the stack.
    static constexpr int kDeepest = 64;

    bool ReadValue(JsonValue& value, int depth) {
        if (depth > kDeepest || at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '{': value.kind_ = JsonValue::Kind::Object; return ReadObject(value, depth);
            case '[': value.kind_ = JsonValue::Kind::Array; return ReadArray(value, depth);
            case '"': value.kind_ = JsonValue::Kind::String; return ReadString(value.text_);
            // A Bool has no field of its own: its word in text_ is what tells true from false.
            case 't': value.kind_ = JsonValue::Kind::Bool; value.text_ = "true"; return Word("true");
            case 'f': value.kind_ = JsonValue::Kind::Bool; value.text_ = "false"; return Word("false");
            case 'n': value.kind_ = JsonValue::Kind::Null; return Word("null");
            // Any other byte lands here too; ReadNumber refuses it when it finds no digit.
            default: value.kind_ = JsonValue::Kind::Number; return ReadNumber(value.text_);
        }
    }

    bool ReadObject(JsonValue& value, int depth) {
        ++at_;
        SkipSpace();
        if (Take('}')) return true;
        for (;;) {
            std::string name;
            SkipSpace();
            // A name is demanded on every turn, so a comma before the closing brace fails here.
            if (at_ >= text_.size() || text_[at_] != '"' || !ReadString(name)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            JsonValue member;
            if (!ReadValue(member, depth + 1)) return false;
            value.members_.emplace_back(std::move(name), std::move(member));
            SkipSpace();
            if (Take('}')) return NamesAreUnique(value.members_);
            if (!Take(',')) return false;
        }
    }

    // Checked once the object is whole, through a set when it is wide, so a crafted object of a
    // hundred thousand names costs what its text does rather than the square of it.
    static bool NamesAreUnique(const std::vector<std::pair<std::string, JsonValue>>& members) {
        // Up to eight names take at most 28 comparisons and no allocation.
        constexpr std::size_t kFew = 8;
        if (members.size() <= kFew) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                for (std::size_t j = i + 1; j < members.size(); ++j) {
                    if (members[i].first == members[j].first) return false;
                }
            }
            return true;
        }
        // The views point into the members' own strings, which must not move or change while the
        // set is in use.
        std::unordered_set<std::string_view> names;
        names.reserve(members.size());
        for (const auto& member : members) {
            if (!names.insert(member.first).second) return false;
        }
        return true;
    }

    bool ReadArray(JsonValue& value, int depth) {
        ++at_;
        SkipSpace();
        if (Take(']')) return true;
        for (;;) {
            SkipSpace();
            JsonValue item;
            if (!ReadValue(item, depth + 1)) return false;
            value.items_.push_back(std::move(item));
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    bool ReadNumber(std::string& out) {
        const std::size_t start = at_;
        Take('-');
        // A leading zero ends the whole part. In "01" the 1 stays unread, and the caller refuses
        // it because it expects a comma, a closing bracket or the end.
        if (Take('0')) {
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) return false;
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        // The number stays as written, so nothing is rounded and a value too large for any type
        // still parses.
        out = std::string(text_.substr(start, at_ - start));
        return true;
    }

    // Tells whether at least one digit was there, which is how "-", "1." and "1e" come to be
    // refused.
    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // Appends to the string it is given, so callers pass an empty one.
    bool ReadString(std::string& out) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            // Where char is signed, bytes from 0x80 up would be negative and fail the control
            // character test below.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!ReadEscape(out)) return false;
            } else if (c < 0x80) {
                out.push_back(static_cast<char>(c));
                ++at_;
            } else if (!CopyUtf8(out)) {
                return false;
            }
        }
        return false;
    }

    bool ReadEscape(std::string& out) {
        if (++at_ >= text_.size()) return false;
        const char c = text_[at_++];
        switch (c) {
            case '"': out.push_back('"'); return true;
            case '\\': out.push_back('\\'); return true;
            case '/': out.push_back('/'); return true;
            case 'b': out.push_back('\b'); return true;
            case 'f': out.push_back('\f'); return true;
            case 'n': out.push_back('\n'); return true;
            case 'r': out.push_back('\r'); return true;
            case 't': out.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t code = 0;
        if (!Hex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which the next branch reads.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: for D83D DE00, 0x3D shifted by ten is 0xF400, plus 0x200
            // and 0x10000 gives U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    bool Hex4(std::uint32_t& code) {
        // The cursor never passes the end, so this subtraction cannot wrap.
        if (text_.size() - at_ < 4) return false;
        const char* first = text_.data() + at_;
        const auto [end, error] = std::from_chars(first, first + 4, code, 16);
        // from_chars stops quietly at the first byte that is no hex digit, so "12G4" is caught
        // only by comparing the end.
        if (error != std::errc() || end != first + 4) return false;
        at_ += 4;
        return true;
    }

    // One whole UTF-8 sequence: no overlong form, no surrogate, nothing past U+10FFFF.
    bool CopyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        // Bytes 0x80 to 0xC1 get length 0: they are continuation bytes, or leads that could only
        // begin an overlong form.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || text_.size() - at_ < static_cast<std::size_t>(length)) return false;
        // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. E2 82 AC thus builds up as 0x2, 0x82, 0x20AC.
        std::uint32_t code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs this length; E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out.append(text_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        return true;
    }

    // Relies on ReadEscape having ruled out surrogates; a joined pair cannot exceed U+10FFFF.
    // U+00E9, for example, becomes C3 A9.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Does not look at what follows the word: "truex" passes here and is refused by the caller at
    // the x.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Only a view, so the caller's text must outlive the reader; the values hold copies and may
    // outlive both.
    std::string_view text_;
    // The next unread byte, at most text_.size(); Word depends on that, since substr throws beyond
    // the end.
    std::size_t at_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) { return JsonReader(text).Whole(); }

// Quoting escapes everything a string may not hold raw, so only a broken UTF-8 sequence fails.
bool JsonValue::IsUtf8(std::string_view text) { return Parse(Quote(text)).has_value(); }

std::string JsonValue::Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        } else {
            // Bytes from 0x80 up pass unchecked, which is what lets IsUtf8 find a broken sequence
            // when it parses the result.
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::optional<std::int32_t> JsonValue::AsInt32() const {
    if (kind_ != Kind::Number) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    // The whole text must be used up, so "3.0" and "1e3" give none although their values are
    // whole; 2147483648 gives none as out of range.
    if (error != std::errc() || end != text_.data() + text_.size()) return std::nullopt;
    return value;
}

// Searches in file order, and finds nothing in a value that is not an object. The pointer leads
// into this value and is good only while it lives unchanged.
const JsonValue* JsonValue::Member(std::string_view name) const {
    for (const auto& [memberName, value] : members_) {
        if (memberName == name) return &value;
    }
    return nullptr;
}

}  // namespace lifelong
