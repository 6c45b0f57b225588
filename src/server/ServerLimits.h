// What lifelong-serve grants each client, so slow, idle or greedy ones cannot keep others out:
// how many connections in all and from one address, how long a request's head and body may take
// to arrive, how long a kept-alive connection may sit idle, and the bounds of a request's head.
#pragma once

#include <chrono>
#include <cstddef>

#include "server/RequestHead.h"

namespace lifelong {

struct ServerLimits {
    using Duration = std::chrono::milliseconds;

    // In all; never more than the process may open files (less a few for its own use).
    std::size_t mostConnections = 4096;
    // From one IPv4 address or one IPv6 /64. A browser opens six at most to a site.
    std::size_t mostPerAddress = 64;
    // When all are taken, a new connection closes the one idle longest (a kept-alive one or
    // one that never sent a byte), else the request slowest to arrive, else it is refused.

    // A new connection's first byte, and a kept-alive one's next request.
    Duration firstRequest{10'000};
    Duration keepAlive{30'000};
    // From a request's first byte to the end of its head, and of its body.
    Duration wholeHead{10'000};
    Duration wholeBody{10'000};
    // Longest a client may take no byte of its answer.
    Duration writeStall{30'000};
    // After an answer that ends the connection: how long, and how many bytes, to read and drop
    // what the client is still sending, so it hears the answer before the connection closes.
    Duration linger{2'000};
    std::size_t mostLingerBytes = 256 * 1024;

    std::size_t mostRequestsPerConnection = 1000;
    std::size_t mostBodyBytes = 64 * 1024;
    // Bodies up to this are handed to the answer (the boards' posts); larger ones are dropped.
    std::size_t mostKeptBodyBytes = 2048;
    HeadLimits head;
    // Threads that make answers; they never wait on a client.
    std::size_t workers = 4;
};

}  // namespace lifelong
