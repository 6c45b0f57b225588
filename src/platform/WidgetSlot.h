// Where a screen object keeps one kind of widget, if it carries one: read and written like an
// optional, but held apart from the object. Most objects carry one widget or none, so objects
// stay small and the walks over a large tree touch less memory.
#pragma once

#include <memory>
#include <utility>

namespace lifelong {

template <class T>
class WidgetSlot {
public:
    WidgetSlot() = default;
    WidgetSlot(const WidgetSlot& other) : widget_(other.widget_ ? std::make_unique<T>(*other.widget_) : nullptr) {}
    WidgetSlot(WidgetSlot&&) noexcept = default;
    WidgetSlot& operator=(const WidgetSlot& other) {
        if (this != &other) widget_ = other.widget_ ? std::make_unique<T>(*other.widget_) : nullptr;
        return *this;
    }
    WidgetSlot& operator=(WidgetSlot&&) noexcept = default;
    WidgetSlot& operator=(T widget) {
        if (widget_) *widget_ = std::move(widget);
        else widget_ = std::make_unique<T>(std::move(widget));
        return *this;
    }

    bool has_value() const { return widget_ != nullptr; }
    explicit operator bool() const { return widget_ != nullptr; }
    void reset() { widget_.reset(); }

    T& operator*() { return *widget_; }
    const T& operator*() const { return *widget_; }
    T* operator->() { return widget_.get(); }
    const T* operator->() const { return widget_.get(); }

private:
    std::unique_ptr<T> widget_;
};

}  // namespace lifelong
