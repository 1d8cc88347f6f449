#pragma once
// Owns every running routine and timed call, and resumes or fires them once a frame.
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
struct TimeState;

class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle start(Behaviour& owner, Routine r, std::string name);
    void stop(RoutineHandle h);
    void stop(const Behaviour& owner, const std::string& name);
    void stopAll(const Behaviour& owner);
    bool running(RoutineHandle h) const;
    std::size_t routineCount() const;

    void invoke(Behaviour& owner, std::string name, double at, double rate, std::function<void()> fn);
    void cancelInvoke(const Behaviour& owner, const std::string& name);
    void cancelAllInvokes(const Behaviour& owner);
    bool isInvoking(const Behaviour& owner, const std::string& name) const;

    /// Resumes routines whose wait is over (only those that existed when the pass began).
    void resumeRoutines(const TimeState& t);
    /// Fires due timed calls on scaled time.
    void fireInvokes(const TimeState& t);
    /// Drops everything (scene teardown at exit).
    void clear();

private:
    struct Entry {
        RoutineHandle id;
        Behaviour* owner;
        std::string name;
        Routine::Handle handle;
        bool dead = false;
    };
    struct Timed {
        std::uint64_t id;
        Behaviour* owner;
        std::string name;
        double at;
        double rate;               // < 0: once
        std::function<void()> fn;  // moved out while it runs: the call may add timed calls
        bool dead = false;
    };
    static bool due(const RoutineWait& w, const TimeState& t);
    void step(std::size_t index);
    void compact();

    std::vector<Entry> routines_;
    std::vector<Timed> timed_;
    RoutineHandle nextId_ = 0;
    std::uint64_t nextTimedId_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
