#pragma once
// Multicast events. `subscribe` returns a token; the handler stays subscribed while the token
// lives. Handlers added or removed while the event is raised take effect from the next raise.
#include <algorithm>
#include <array>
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
        state_->handlers.push_back(std::make_shared<Handler>(id, std::move(fn)));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const auto& h) { return h->cancelIf(id); });
        });
    }

    bool hasSubscribers() const { return !state_->handlers.empty(); }
    std::size_t subscriberCount() const { return state_->handlers.size(); }

    void raise(Args... args) {
        // Handlers may (un)subscribe while we walk: walk the list as it stood (on the stack when
        // it is short, so a raise allocates nothing), calling each one still subscribed.
        const auto keep = state_;
        const auto& handlers = keep->handlers;
        if (handlers.size() > kFew) {
            const auto copy = handlers;
            for (const auto& h : copy) h->call(args...);
            return;
        }
        std::array<std::shared_ptr<Handler>, kFew> few;
        const auto end = std::copy(handlers.begin(), handlers.end(), few.begin());
        for (auto h = few.begin(); h != end; ++h) (*h)->call(args...);
    }
    void operator()(Args... args) { raise(args...); }

private:
    static constexpr std::size_t kFew = 16;
    struct Handler {
        Handler(std::uint64_t i, std::function<void(Args...)> f) : id(i), fn(std::move(f)) {}
        std::uint64_t id;
        std::function<void(Args...)> fn;
        bool subscribed = true;
        bool cancelIf(std::uint64_t cancelled) {
            if (id != cancelled) return false;
            subscribed = false;
            return true;
        }
        void call(Args... args) const {
            if (subscribed) fn(args...);
        }
    };
    struct State {
        std::uint64_t nextId = 0;
        std::vector<std::shared_ptr<Handler>> handlers;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
