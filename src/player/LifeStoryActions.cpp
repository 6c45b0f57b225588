// The life-story row: the story's type (it reads its history and starts its minute's timer at
// its first load, so there is no load step) and its saved keys.
#include "player/LifeStoryActions.h"

#include "player/LifeStory.h"
#include "player/LifeStoryKeys.h"

namespace lifelong {

namespace {

void RegisterLifeStoryTypes(ComponentRegistry& registry) { LifeStory::Register(registry); }

}  // namespace

Subsystem LifeStorySubsystem() { return {"lifeStory", RegisterLifeStoryTypes, nullptr, nullptr, LifeStorySavedKeys}; }

}  // namespace lifelong
