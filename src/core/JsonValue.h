// A small strict JSON reader and string writer for the core, which uses the standard library
// only: the life backup's file is read with it. Objects keep their members in file order and
// a name given twice, text after the value, a lone surrogate or nesting past 64 levels is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lifelong {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The value of the whole text, or none when it is not exactly one JSON value.
    static std::optional<JsonValue> Parse(std::string_view text);

    // `text` as a JSON string literal, quotes included; control characters escaped. Only whole
    // UTF-8 (IsUtf8) reads back as it was.
    static std::string Quote(std::string_view text);
    static bool IsUtf8(std::string_view text);

    Kind kind() const { return kind_; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // A string's text, or a number's text as written ("-12", "3.5e2").
    const std::string& Text() const { return text_; }
    // A number written as a whole number that fits 32 bits.
    std::optional<std::int32_t> AsInt32() const;

    const std::vector<JsonValue>& Items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }
    // An object's member, or null.
    const JsonValue* Member(std::string_view name) const;

private:
    friend class JsonReader;

    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace lifelong
