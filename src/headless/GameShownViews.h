// The views the game itself shows: the message pop-up, the level-up view, the services'
// screens, a row's button that its own state brings back. Found from the content: objects a
// game component holds by a field or a part, kept hidden by an object no navigation press shows.
#pragma once

#include <string>
#include <vector>

#include "platform/Screen.h"

namespace lifelong {

struct GameShownView {
    SceneObject* view = nullptr;
    std::string holder;  // "GameManager.errorObject", "Job.LockText": who holds it, and by what
};

std::vector<GameShownView> GameShownViews(Screen& screen);

// The outermost view of `views` at or above `object`; null when the object is in none.
const GameShownView* ViewHolding(const std::vector<GameShownView>& views, const SceneObject& object);

}  // namespace lifelong
