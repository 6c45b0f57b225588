// Bounded, streaming decoders on zlib and Debian's libbrotlidec.
#include "server/ContentDecoding.h"

#include <array>
#include <cstdint>
#include <limits>

#include <brotli/decode.h>
#include <zlib.h>

namespace lifelong {

namespace {

// Unpacks gzip and Brotli bodies in 64 KiB pieces and accepts one only if it is a single complete
// stream within the caller's size bound. Gunzip and Unbrotli share one shape: decode into a fixed
// buffer, append what was produced, and stop on the stream's end, an error or too much output.
// DecodesTo picks the decoder and compares the result with the expected file, byte for byte.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

std::optional<std::string> ContentDecoding::Gunzip(std::string_view body, std::size_t mostBytes) {
    if (body.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    std::string out;
    std::array<char, kChunk> buffer{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    int result = Z_OK;
    // The bound is tested after each append, so `out` can pass it by at most one chunk. A
    // truncated body ends the loop too: inflate then returns Z_BUF_ERROR, not Z_OK.
    while (result == Z_OK && out.size() <= mostBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    // Input left after the stream's end, such as a second gzip member, makes the body count as not
    // whole.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && out.size() <= mostBytes;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

std::optional<std::string> ContentDecoding::Unbrotli(std::string_view body, std::size_t mostBytes) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (state == nullptr) return std::nullopt;
    std::string out;
    std::array<std::uint8_t, kChunk> buffer{};
    const auto* next = reinterpret_cast<const std::uint8_t*>(body.data());
    std::size_t available = body.size();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && out.size() <= mostBytes) {
        std::uint8_t* into = buffer.data();
        std::size_t room = buffer.size();
        result = BrotliDecoderDecompressStream(state, &available, &next, &room, &into, nullptr);
        out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - room);
    }
    BrotliDecoderDestroyInstance(state);
    if (result != BROTLI_DECODER_RESULT_SUCCESS || available != 0 || out.size() > mostBytes) return std::nullopt;
    return out;
}

bool ContentDecoding::DecodesTo(std::string_view coding, std::string_view body, std::string_view file) {
    // The file's own size is the bound, since a longer result could not equal it. An unknown
    // coding never matches.
    const std::optional<std::string> decoded =
        coding == "br" ? Unbrotli(body, file.size()) : coding == "gzip" ? Gunzip(body, file.size()) : std::nullopt;
    return decoded && *decoded == file;
}

}  // namespace lifelong
