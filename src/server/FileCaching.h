// How long a browser may keep a file of the page, and the validator it asks again with. The
// build names its files by their content ("lifelong.0123abcd4567.wasm"), so such a name never
// holds anything else and is kept for a year; every other file (the page, the service worker,
// the manifest) is asked again each time and answered 304 when it has not changed.
#pragma once

#include <string>
#include <string_view>

namespace lifelong {

class FileCaching {
public:
    static constexpr std::string_view kKeepForever = "public, max-age=31536000, immutable";
    static constexpr std::string_view kAskEachTime = "no-cache";

    // NAME.<8 to 64 lowercase hex digits>.EXT
    static bool IsNamedByContent(std::string_view fileName);
    static std::string_view CacheControlFor(std::string_view fileName);
    // A strong validator of the body as sent: the same file in another content coding
    // ("gzip", "br"; empty for none) is another representation, so another tag.
    static std::string StrongTag(std::string_view file, std::string_view contentCoding);
    // The tag of the same file in `contentCoding`, from its plain tag (no second pass over it).
    static std::string CodedTag(std::string_view plainTag, std::string_view contentCoding);
    // Whether an If-None-Match value ("\"a\", \"b\"", "*", weak tags too) names `tag`.
    static bool Matches(std::string_view ifNoneMatch, std::string_view tag);

private:
    static bool IsLowerHex(std::string_view text);
    static std::string_view Trimmed(std::string_view text);
};

}  // namespace lifelong
