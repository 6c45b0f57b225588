// Reads a Range header against a file's length. Only one range is ever served: a list of
// several gets the whole file, so no answer costs more than the file itself; a header this
// server cannot read is ignored (the whole file), one no byte of the file satisfies is 416.
#pragma once

#include <cstdint>
#include <string_view>

namespace lifelong {

class ByteRange {
public:
    enum class Kind { Whole, Part, Unsatisfiable };

    Kind kind = Kind::Whole;
    std::uint64_t first = 0;  // of a Part: the first and last byte, both inside the file
    std::uint64_t last = 0;

    static ByteRange Of(std::string_view rangeHeader, std::uint64_t fileLength);

private:
    static ByteRange Whole() { return {}; }
    static ByteRange Unsatisfiable() { return {Kind::Unsatisfiable, 0, 0}; }
    // Digits only; values past what fits are held at the largest, which no file reaches.
    static bool ReadNumber(std::string_view digits, std::uint64_t& value);
};

}  // namespace lifelong
