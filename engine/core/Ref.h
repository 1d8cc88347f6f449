#pragma once
// Weak handles to engine objects. A Ref reads null once its target is destroyed, so a
// component may keep one across frames and test it before use ("the marker's opponent is
// gone"). Copying a Ref is cheap; it never keeps its target alive.
#include <memory>

namespace engine {

/// The shared life token of one object: `alive` turns false when the object is destroyed.
struct Anchor {
    bool alive = true;
};

/// Base of everything a Ref can point at (game objects and components).
class Object {
public:
    Object() : anchor_(std::make_shared<Anchor>()) {}
    Object(const Object&) : anchor_(std::make_shared<Anchor>()) {}  // a copy is a new object
    Object& operator=(const Object&) { return *this; }              // keeps its own identity
    virtual ~Object() { anchor_->alive = false; }

    /// True until the object is destroyed (at the end of the frame, or at once by destroyImmediate).
    bool alive() const { return anchor_->alive; }
    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

protected:
    /// An object whose life token the caller made (from memory kept for reuse).
    explicit Object(std::shared_ptr<Anchor> anchor) : anchor_(std::move(anchor)) {}

private:
    friend class Engine;
    void markDestroyed() { anchor_->alive = false; }

    std::shared_ptr<Anchor> anchor_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), anchor_(target ? target->anchor() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null when it was never set or has been destroyed.
    T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        anchor_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
