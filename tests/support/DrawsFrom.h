// Lets a test choose the game's next random draws: while it lives, the game draws from the
// test's own source (seeded to give the draws the case needs), then from its own again.
#pragma once

#include "platform/Random.h"
#include "platform/Services.h"
#include "GameFixture.h"

namespace lifelong::test {

class DrawsFrom {
public:
    DrawsFrom(TestGame& game, Random& random) : services_(game.GetScreen().Platform()), original_(services_.random) {
        services_.random = &random;
    }
    ~DrawsFrom() { services_.random = original_; }
    DrawsFrom(const DrawsFrom&) = delete;
    DrawsFrom& operator=(const DrawsFrom&) = delete;

private:
    Services& services_;
    Random* original_;
};

}  // namespace lifelong::test
