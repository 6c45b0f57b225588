// What counts as one client for the per-address cap: an IPv4 address (IPv4-mapped IPv6 ones
// included), or the /64 prefix of an IPv6 one, the block a single subscriber is usually given.
#pragma once

#include <string>
#include <sys/socket.h>

namespace lifelong {

class PeerAddress {
public:
    // A key of raw address bytes; empty for any other kind of address.
    static std::string KeyOf(const sockaddr_storage& address);
};

}  // namespace lifelong
