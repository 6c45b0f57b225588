// Rate limits by key (an install id, or an address): each key has a bucket of `capacity`
// tokens refilled at `perMinute`; a post takes one. Kept in memory only, and bounded: when the
// table is full, buckets that have filled up again (their keys idle) are forgotten first.
// Safe from several threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lifelong {

class TokenBuckets {
public:
    using Clock = std::chrono::steady_clock;

    TokenBuckets(double perMinute, double capacity, std::size_t mostKeys = 100'000);

    // 0 when a token was taken; else the whole seconds until one will be there (Retry-After).
    int Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at{};
    };
    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    void ForgetFull(Clock::time_point now);

    const double perSecond_;
    const double capacity_;
    const std::size_t mostKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace lifelong
