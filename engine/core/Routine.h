#pragma once
// Resumable routines: C++20 coroutines that the frame loop resumes once their wait is over.
//
//   engine::Routine Countdown() {
//       co_await engine::seconds(1);           // scaled time: stands still at time scale 0
//       co_await engine::realtimeSeconds(0.5); // unscaled time
//       co_await engine::nextFrame();
//       co_await engine::until([&] { return ready; });
//   }
//   startRoutine(Countdown(), "Countdown");
//
// A routine runs at once up to its first wait; every wait ends at the earliest in the next
// frame. Routines belong to the behaviour that started them and stop when its object is
// deactivated or destroyed. Their frames are kept for reuse (FreeBlocks): a routine made and
// dropped without running leaves its frame ready for the next one of its size.
#include "engine/core/FreeBlocks.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

struct RoutineWait {
    enum class Kind { None, Scaled, Realtime, NextFrame, Until };
    Kind kind = Kind::None;
    double target = 0;           // Scaled: Time::time; Realtime: realtimeSinceStartup
    std::uint64_t frame = 0;     // the frame in which the wait began
    std::function<bool()> pred;  // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t bytes) { return FreeBlocks::take(bytes); }
        static void operator delete(void* frame) noexcept { FreeBlocks::give(frame); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return h_ != nullptr; }
    /// Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    Handle h_ = nullptr;
};

/// The awaitable behind every wait; fills the promise's wait record.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled time.
WaitAwaiter seconds(double s);
/// Waits `s` seconds of unscaled (real) time.
WaitAwaiter realtimeSeconds(double s);
/// Waits until the next frame.
WaitAwaiter nextFrame();
/// Waits until `pred` holds; tested once a frame.
WaitAwaiter until(std::function<bool()> pred);

/// Identifies a started routine; 0 is none.
using RoutineHandle = std::uint64_t;

}  // namespace engine
