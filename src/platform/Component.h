// Base of every game component on the screen: catalogue entries (a food, a bar) and
// controllers (the game controller, the language manager). The screen gives each its object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lifelong {

class Random;
class SceneObject;
class Screen;
struct Services;

class Component {
public:
    virtual ~Component() = default;

    virtual std::string_view TypeName() const = 0;
    // The content name of a catalogue entry ("Apple" for a food); empty for controllers.
    virtual std::string ContentName() const { return {}; }
    // Runs once when the screen has been built, in tree order.
    virtual void FirstLoad() {}
    // Runs once every component on the screen has had its first load (texts in the player's
    // language, the saved state read), in tree order.
    virtual void Started() {}
    // A copy for a template copied into a container; null when the component cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    SceneObject& Object() const { return *object_; }
    Screen& GetScreen() const;
    Services& Platform() const;
    // Random draws from a stream of their own: a catalogue entry's ("Pet:Rex", so another entry
    // of its catalogue never moves its draws), or the stream a controller names ("dice").
    Random& Draws() const;
    Random& Draws(std::string_view stream) const;

    // Object references given in content, by field name (the runner's `@field` paths read them).
    SceneObject* BoundObject(std::string_view field) const;
    void BindObject(std::string field, SceneObject* object) { boundObjects_[std::move(field)] = object; }

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    std::map<std::string, SceneObject*, std::less<>> boundObjects_;
};

}  // namespace lifelong
