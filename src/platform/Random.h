// Seedable random numbers with the same results on every compiler and platform: the standard
// distributions differ between libraries, so the mapping is ours. Each kind of thing the game
// draws for (the dice, one pet's health) draws from a stream of its own, so adding draws to one
// kind, or another entry to a catalogue, never moves another kind's draws.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lifelong {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    // Starts the draws again from `seed`, every stream with them.
    void Seed(std::uint64_t seed);

    // Uniform integer in [low, high); returns low when the range is empty.
    int Range(int low, int high);

    // Uniform real in [low, high).
    float Range(float low, float high);

    // The stream of draws named `name` ("dice", "Pet:Rex"), seeded from this seed and the name.
    Random& Stream(std::string_view name);

private:
    std::uint64_t Next();

    std::uint64_t seed_;
    std::uint64_t state_;
    std::map<std::string, std::unique_ptr<Random>, std::less<>> streams_;
};

}  // namespace lifelong
