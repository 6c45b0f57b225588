// The buckets: refilled lazily, when their key next asks.
#include "server/TokenBuckets.h"

#include <algorithm>
#include <cmath>

namespace lifelong {

// Gives each key its own allowance, starting full, and computes the refill from the time passed
// since the key last asked. Take does the whole turn under the lock and calls the two helpers,
// which take no lock themselves. At least one token of capacity and one key are kept.
TokenBuckets::TokenBuckets(double perMinute, double capacity, std::size_t mostKeys)
    : perSecond_(perMinute / 60.0), capacity_(std::max(1.0, capacity)), mostKeys_(std::max<std::size_t>(1, mostKeys)) {}

double TokenBuckets::Refilled(const Bucket& bucket, Clock::time_point now) const {
    // A caller reads its time before it gets the lock, so now can be earlier than bucket.at.
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    return std::min(capacity_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
}

void TokenBuckets::ForgetFull(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= capacity_; });
}

int TokenBuckets::Take(const std::string& key, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        if (buckets_.size() >= mostKeys_) ForgetFull(now);
        // Every key is still busy: a newcomer waits like one whose bucket is empty.
        if (buckets_.size() >= mostKeys_) return static_cast<int>(std::ceil(1.0 / perSecond_));
        found = buckets_.emplace(key, Bucket{capacity_, now}).first;
    }
    Bucket& bucket = found->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.at = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    // At 6 a minute, 0.25 tokens wait 0.75 / 0.1 = 7.5, answered as 8.
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

}  // namespace lifelong
