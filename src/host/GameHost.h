// Runs the game on a set of platform services: builds the screen from the content, starts it,
// advances its clock, and rebuilds it from scratch when the game asks for a reload.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "content/Content.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/TurnWriter.h"

namespace lifelong {

class GameHost {
public:
    // On the game's own component types, or on `registry` (the shipped subsystems and more).
    GameHost(Services& services, const Content& content);
    GameHost(Services& services, const Content& content, const ComponentRegistry& registry);
    ~GameHost();

    // Builds and starts the screen; a content mistake stops here.
    std::optional<ContentError> Start();
    // Start() in two halves, for a host that runs them in separate tasks (the page): the screen
    // built from the content, then started. Start() is the one followed at once by the other.
    std::optional<ContentError> BuildScreen();
    void StartScreen();
    // BuildScreen in parts (the layout, the catalogues, the checks): BeginBuild, then BuildStep
    // while it returns true; a content mistake ends it and is then BuildError's.
    void BeginBuild();
    bool BuildStep();
    std::optional<ContentError> BuildError() const { return buildError_; }

    // The screen reload of a language change or a new life: every schedule dies with it.
    void Reload();

    // Moves the clock on in frames; reloads happen between frames.
    void Advance(double seconds, double frameSeconds);

    // Player input; a reload the input asked for happens before they return.
    bool Click(SceneObject& button);
    // What the last click did to the player (money, gems, XP, the bars), for the page to show
    // over the button; taken once, and nothing when the click changed none of them.
    std::optional<PressEffect> TakeEffect();
    bool EndEdit(SceneObject& input, std::string_view text);
    bool Select(SceneObject& dropdown, int index);
    // The host's answer to an outside request, run now as a turn of its own; false when the id
    // is not waiting (unknown, answered already, or posted by a screen since rebuilt).
    bool Answer(RequestId id, const std::string& body);
    // A host's own action on the game (the runner's restore), run as a turn of its own.
    void Act(const std::function<void()>& action);

    Screen& GetScreen() { return *screen_; }
    Services& Platform() { return services_; }
    int Reloads() const { return reloads_; }

private:
    void EndTurn();

    Services& services_;
    const Content& content_;
    const ComponentRegistry& registry_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<ContentBuilding> building_;  // while a build in parts is under way
    std::optional<ContentError> buildError_;
    int reloads_ = 0;
    std::optional<PressEffect> effect_;
};

}  // namespace lifelong
