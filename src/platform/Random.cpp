// splitmix64: tiny, fast and well distributed enough for a game's dice.
#include "platform/Random.h"

namespace lifelong {

namespace {

// FNV-1a: a stream's name as 64 bits, the same everywhere.
std::uint64_t HashOf(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

Random::Random(std::uint64_t seed) : seed_(seed), state_(seed) {}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed;
    streams_.clear();
}

Random& Random::Stream(std::string_view name) {
    auto found = streams_.find(name);
    if (found != streams_.end()) return *found->second;
    // The seed and the name mixed through one round of the generator, so near names and near
    // seeds give unrelated streams.
    Random mixer(seed_ ^ HashOf(name));
    auto stream = std::make_unique<Random>(mixer.Next());
    return *streams_.emplace(std::string(name), std::move(stream)).first->second;
}

std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Reject the top sliver so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float low, float high) {
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    const float value = static_cast<float>(low + (static_cast<double>(high) - low) * unit);
    return value < high ? value : low;
}

}  // namespace lifelong
