// Reads an Accept-Encoding header: how much the client wants each content coding, and which
// of the bodies a file has stored to send it.
#pragma once

#include <initializer_list>
#include <string_view>

namespace lifelong {

class AcceptEncoding {
public:
    static constexpr int kFull = 1000;  // q=1, in thousandths

    // The client's q-value for `coding` ("br", "gzip", "identity"), in thousandths: its own
    // entry, else "*", else full for identity and nothing for the rest. An empty header takes
    // identity alone.
    static int Quality(std::string_view acceptEncoding, std::string_view coding);
    // Of `offered`, in the server's order of preference, the coding the client rates highest,
    // ties going to the earlier one (an empty name is not on offer); the plain body, taken by
    // default, counts least unless the client rates it. "identity" when it takes none of them.
    static std::string_view Choose(std::string_view acceptEncoding, std::initializer_list<std::string_view> offered);

private:
    // The q-value the header gives `coding` by name ("*" included), -1 when it names it not.
    static int Named(std::string_view acceptEncoding, std::string_view coding);
    static bool Names(std::string_view acceptEncoding, std::string_view coding);
    // A "q=0.5" parameter list's value; full without one, -1 when it is malformed.
    static int QualityOf(std::string_view parameters);
};

}  // namespace lifelong
