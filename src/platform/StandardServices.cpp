// The defaults point at members of their own; the local game services are rebuilt whenever a
// store under them changes, and read the date through `today`, so a host's date reaches them.
#include "platform/StandardServices.h"

#include <ctime>

namespace lifelong {

namespace {

std::string UtcDate() {
    const std::time_t now = std::time(nullptr);
    char text[16] = "1970-01-01";
    if (const std::tm* utc = std::gmtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d", utc);
    return text;
}

}  // namespace

StandardServices::StandardServices(std::uint64_t seed) : clock_(std::make_unique<Scheduler>()), random_(seed) {
    store = &memoryStore_;
    records = &memoryRecords_;
    scheduler = clock_.get();
    audio = &silence_;
    random = &random_;
    log = &log_;
    texts = &noTexts_;
    requests = &requests_;
    rewardedVideos = &videos_;
    web = &web_;
    culture = NumberCulture::FromTag("en-US");
    openUrl = [this](const std::string& url) { log->Info("open-url " + url); };
    today = [] { return UtcDate(); };
    BuildGameServices();
}

void StandardServices::BuildGameServices() {
    local_ = std::make_unique<LocalGameServices>(*records_, *store, [this] { return today ? today() : UtcDate(); });
    if (auto ids = texts->Load("GameServicesIds")) local_->SetIdentifiers(*ids);
    world_ = std::make_unique<WorldGameServices>(*local_, *records_, *this);
    gameServices = world_.get();
}

void StandardServices::UseStore(KeyValueStore& saved) {
    store = &saved;
    BuildGameServices();
}

void StandardServices::UseRecords(KeyValueStore& records) {
    records_ = &records;
    this->records = &records;
    BuildGameServices();
}

void StandardServices::UseTexts(const TextResources& resources) {
    texts = &resources;
    BuildGameServices();
}

void StandardServices::RestartClock() {
    videos_.ClockRestarted();
    clock_ = std::make_unique<Scheduler>();
    scheduler = clock_.get();
}

}  // namespace lifelong
