// One-shot gzip with zlib.
#include "server/GzipEncoding.h"

#include <cstddef>
#include <limits>

#include <zlib.h>

namespace lifelong {

std::optional<std::string> GzipEncoding::Compress(std::string_view data) {
    // One deflate call takes at most uInt bytes in and out; the build's files are far smaller.
    if (data.size() > std::numeric_limits<uInt>::max() / 2) {
        return std::nullopt;
    }
    z_stream stream{};
    // 15 window bits + 16 asks zlib for a gzip header and trailer instead of a zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound needs the initialised stream, as the bound depends on its settings. It can
    // exceed the input size, which is why the limit above is half of uInt's range. A buffer this
    // large lets a single Z_FINISH call end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    // zlib declares its input pointer non-const by default but only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    // Runs before the result is checked, so zlib's memory is freed on failure as well.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

}  // namespace lifelong
