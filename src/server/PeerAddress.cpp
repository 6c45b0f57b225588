// Address keys for the per-address cap.
#include "server/PeerAddress.h"

#include <cstring>
#include <netinet/in.h>

namespace lifelong {

// Turns a socket address into a short binary key, its first character naming the family; the port
// plays no part, and families other than IPv4 and IPv6 share the empty key.
std::string PeerAddress::KeyOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &address, sizeof(v4));
        return "4" + std::string(reinterpret_cast<const char*>(&v4.sin_addr), sizeof(v4.sin_addr));
    }
    if (address.ss_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, &address, sizeof(v6));
        const auto* bytes = reinterpret_cast<const char*>(&v6.sin6_addr);
        // An IPv4 client arriving as ::ffff:a.b.c.d gets the same key as over plain IPv4.
        if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) return "4" + std::string(bytes + 12, 4);
        // Only the first 64 bits count, so addresses within one /64 network share a key.
        return "6" + std::string(bytes, 8);
    }
    return "";
}

}  // namespace lifelong
