// The screen's life: build, start, advance, reload. Each input and each frame is one store
// batch, so what it changed is saved together before it returns.
#include "host/GameHost.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/GameSubsystems.h"
#include "core/PlayerTally.h"
#include "platform/StoreBatch.h"
#include "player/LifeBackup.h"

namespace lifelong {

GameHost::GameHost(Services& services, const Content& content) : GameHost(services, content, GameComponents()) {}

GameHost::GameHost(Services& services, const Content& content, const ComponentRegistry& registry)
    : services_(services), content_(content), registry_(registry) {}

GameHost::~GameHost() {
    building_.reset();
    services_.scheduler->CancelAll();
    if (services_.requests) services_.requests->Forget();
    screen_.reset();
}

std::optional<ContentError> GameHost::Start() {
    StoreBatch batch(services_.store);
    if (auto error = BuildScreen()) return error;
    StartScreen();
    return std::nullopt;
}

std::optional<ContentError> GameHost::BuildScreen() {
    BeginBuild();
    while (BuildStep()) {
    }
    return buildError_;
}

void GameHost::BeginBuild() {
    services_.scheduler->CancelAll();
    // Answers still to come would reach the screen being replaced.
    if (services_.requests) services_.requests->Forget();
    building_.reset();
    buildError_.reset();
    screen_.reset();
    screen_ = std::make_unique<Screen>(services_, registry_);
    building_ = content_.BeginBuild(*screen_);
}

bool GameHost::BuildStep() {
    if (!building_) return false;
    if (building_->Step()) return true;
    buildError_ = building_->Error();
    building_.reset();
    return false;
}

void GameHost::StartScreen() {
    StoreBatch batch(services_.store);
    // A restore stopped between its two stores is finished before anything reads either.
    if (services_.store && services_.records) LifeBackup::FinishRestore(*services_.store, *services_.records);
    screen_->Start();
}

void GameHost::Reload() {
    ++reloads_;
    if (auto error = Start()) services_.log->Error(error->Message());
}

// The end of a turn: the reload it asked for, and the memory of the copies it discarded.
void GameHost::EndTurn() {
    if (screen_ && screen_->ReloadRequested()) Reload();
    if (screen_) screen_->FreeDiscarded();
}

void GameHost::Advance(double seconds, double frameSeconds) {
    // Whole microseconds, so a script's frames fall on the same instants every run.
    std::int64_t remaining = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    const std::int64_t frame = std::max<std::int64_t>(1, std::llround(frameSeconds * 1e6));
    while (remaining > 0) {
        const std::int64_t step = std::min(remaining, frame);
        StoreBatch batch(services_.store);
        services_.scheduler->AdvanceFrame(static_cast<double>(step) / 1e6);
        remaining -= step;
        EndTurn();
    }
    // The clock only moves between inputs: a quiet moment for the store's own upkeep.
    if (services_.store) services_.store->Tidy();
}

bool GameHost::Click(SceneObject& button) {
    StoreBatch batch(services_.store);
    effect_.reset();
    const std::optional<PlayerTally> before = PlayerTally::Of(*screen_);
    const std::uint32_t buttonId = button.Id();
    const int reloadsBefore = reloads_;
    const bool clicked = screen_->Click(button);
    EndTurn();
    // A click that rebuilt the screen (a new life) has no button left to show it over.
    if (clicked && before && reloads_ == reloadsBefore) {
        std::string text = PlayerTally::Of(*screen_)->ChangeSince(*before, services_.culture);
        if (!text.empty()) effect_ = PressEffect{buttonId, std::move(text)};
    }
    return clicked;
}

std::optional<PressEffect> GameHost::TakeEffect() { return std::exchange(effect_, std::nullopt); }

bool GameHost::EndEdit(SceneObject& input, std::string_view text) {
    StoreBatch batch(services_.store);
    const bool edited = screen_->EndEdit(input, text);
    EndTurn();
    return edited;
}

bool GameHost::Select(SceneObject& dropdown, int index) {
    StoreBatch batch(services_.store);
    const bool selected = screen_->Select(dropdown, index);
    EndTurn();
    return selected;
}

bool GameHost::Answer(RequestId id, const std::string& body) {
    if (!services_.requests || !screen_) return false;
    const bool answered = services_.requests->Answer(id, body);
    EndTurn();
    return answered;
}

void GameHost::Act(const std::function<void()>& action) {
    StoreBatch batch(services_.store);
    action();
    EndTurn();
}

}  // namespace lifelong
