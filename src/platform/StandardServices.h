// The services every host starts from, each one working on its own: the saved game and the game
// services' records in memory, a fresh clock, no sound, seeded random numbers, a log that keeps
// its lines, no text resources, today's date from the system clock, addresses only logged, web
// requests posted to the host and our own rewarded videos. A host replaces what it has of its own (a file store, Web Audio, the date).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/LocalGameServices.h"
#include "platform/LocalRewardedVideos.h"
#include "platform/MemoryStore.h"
#include "platform/Services.h"
#include "platform/WorldGameServices.h"

namespace lifelong {

class StandardServices : public Services {
public:
    explicit StandardServices(std::uint64_t seed = 1);
    StandardServices(const StandardServices&) = delete;
    StandardServices& operator=(const StandardServices&) = delete;

    // The store, the records and the text resources are replaced only through these, before the
    // game starts: the local game services are built on them (the saved game tells one life from
    // the next, the records outlive it, the identifiers come with the text resources).
    void UseStore(KeyValueStore& saved);
    void UseRecords(KeyValueStore& records);
    void UseTexts(const TextResources& resources);

    // A clock at zero with nothing scheduled, as a new run of the game has.
    void RestartClock();

    // The store the game services keep their records in.
    KeyValueStore& Records() { return *records_; }

    // The game services' own client, whether or not `gameServices` points at it.
    LocalGameServices& LocalServices() { return *local_; }
    // The same with the world boards: the client `gameServices` points at.
    WorldGameServices& WorldServices() { return *world_; }

    // Our own rewarded videos, whether or not `rewardedVideos` points at them.
    LocalRewardedVideos& LocalVideos() { return videos_; }

private:
    void BuildGameServices();

    MemoryStore memoryStore_;
    MemoryStore memoryRecords_;
    std::unique_ptr<Scheduler> clock_;
    SilentAudioOutput silence_;
    Random random_;
    Log log_;
    TextResources noTexts_;
    OutsideRequests requests_;
    LocalRewardedVideos videos_{*this};
    WebRequests web_{*this};
    KeyValueStore* records_ = &memoryRecords_;
    std::unique_ptr<LocalGameServices> local_;
    std::unique_ptr<WorldGameServices> world_;  // over local_, and what `gameServices` points at
};

}  // namespace lifelong
