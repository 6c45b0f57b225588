// Seedable random numbers with the same results on every compiler and platform:
// the standard distributions differ between libraries, so the mapping is ours.
#pragma once

#include <cstdint>

namespace lifelong {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    void Seed(std::uint64_t seed);

    // Uniform integer in [low, high); returns low when the range is empty.
    int Range(int low, int high);

    // Uniform real in [low, high).
    float Range(float low, float high);

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

}  // namespace lifelong
