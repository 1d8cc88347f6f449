#pragma once
// Multicast events. `subscribe` returns a token; the handler stays subscribed while the token
// lives. Handlers added or removed while the event is raised take effect from the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::move(o.cancel_);
            o.cancel_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) cancel_();
        cancel_ = nullptr;
    }

private:
    std::function<void()> cancel_;
};

template <typename... Args>
class Event {
public:
    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> fn) {
        const std::uint64_t id = ++state_->nextId;
        state_->handlers.push_back({id, std::move(fn)});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const Handler& h) { return h.id == id; });
        });
    }

    bool hasSubscribers() const { return !state_->handlers.empty(); }
    std::size_t subscriberCount() const { return state_->handlers.size(); }

    void raise(Args... args) {
        auto snapshot = state_->handlers;  // handlers may (un)subscribe while we walk
        auto keep = state_;
        for (auto& h : snapshot) {
            const bool stillThere = std::any_of(keep->handlers.begin(), keep->handlers.end(),
                                                [&](const Handler& x) { return x.id == h.id; });
            if (stillThere) h.fn(args...);
        }
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Handler {
        std::uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct State {
        std::uint64_t nextId = 0;
        std::vector<Handler> handlers;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
