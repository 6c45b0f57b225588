// What the message pop-up shows: its header, its message and its header's colour.
#pragma once

#include <string>

#include "platform/Color.h"
#include "GameFixture.h"

namespace lifelong::test {

struct Shown {
    std::string header;
    std::string message;
    Color colour;
};

inline Shown Popup(TestGame& game) {
    return {game.At("@errorHeader").Text(), game.At("@errorMessage").Text(), game.At("@errorHeaderColor").image->color};
}

}  // namespace lifelong::test
