// Reads a request's head (the request line and the header fields) from the bytes a connection
// has received so far, within bounds: a request line over `mostLineBytes` is refused 414, a head
// over `mostHeadBytes` or with more than `mostHeaders` fields 431, before the rest of it is even
// waited for, so a flood of header bytes never costs more than those bounds.
#pragma once

#include <cstddef>
#include <string_view>

#include "server/HttpRequest.h"

namespace lifelong {

struct HeadLimits {
    std::size_t mostLineBytes = 8 * 1024;
    std::size_t mostHeadBytes = 16 * 1024;
    std::size_t mostHeaders = 64;
};

class RequestHead {
public:
    enum class Outcome { Incomplete, Complete, Refused };
    struct Parsed {
        Outcome outcome = Outcome::Incomplete;
        HttpRequest request;     // when Complete
        std::size_t length = 0;  // bytes of the head, the empty line included, when Complete
        int status = 0;          // the refusal's status, when Refused
    };

    static Parsed Parse(std::string_view bytes, const HeadLimits& limits);

private:
    static Parsed Refusal(int status);
    // 0 when the line is a request line we answer, else the status refusing it.
    static int ReadRequestLine(std::string_view line, HttpRequest& request);
    static int ReadField(std::string_view line, HttpRequest& request);
    static bool IsTokenChar(char c);
    static bool IsFieldValueChar(char c);
};

}  // namespace lifelong
