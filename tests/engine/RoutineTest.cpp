// Routines, timed calls and events: the timing tools of every countdown, stop and prompt.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// Records its progress in said, so a test can tell from the order and number of entries which wait
// each routine has reached.
struct Countdown : engine::Behaviour {
    std::vector<std::string> said;
    bool go = false;
    engine::Routine Scaled() {
        said.push_back("3");
        co_await engine::seconds(1);
        said.push_back("2");
        co_await engine::seconds(1);
        said.push_back("go");
    }
    engine::Routine Realtime() {
        co_await engine::realtimeSeconds(0.5);
        said.push_back("real");
    }
    engine::Routine Frames() {
        co_await engine::nextFrame();
        said.push_back("frame");
        co_await engine::until([this] { return go; });
        said.push_back("until");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in order of declaration, so the Engine above exists before the
    // object is created.
    Countdown& c = GameObject::create("c").addComponent<Countdown>();
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenFollowsScaledTime) {
    c.startRoutine(c.Scaled(), "Scaled");
    EXPECT_EQ(c.said, (std::vector<std::string>{"3"}));
    // 0.99 s is just short of the one-second wait. The next 0.02 s brings the total to 1.01 s and
    // ends it, and 1.1 s more covers the second wait.
    engine.run(0.99f, 0.01f);
    EXPECT_EQ(c.said.size(), 1u);
    engine.run(0.02f, 0.01f);
    EXPECT_EQ(c.said.size(), 2u);
    engine.run(1.1f, 0.01f);
    EXPECT_EQ(c.said.back(), "go");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    c.startRoutine(c.Scaled(), "Scaled");
    c.startRoutine(c.Realtime(), "Realtime");
    engine::Time::setTimeScale(0);
    engine.run(2.0f, 0.01f);
    EXPECT_EQ(c.said, (std::vector<std::string>{"3", "real"}));
    engine::Time::setTimeScale(1);
    // No scaled time passed during the freeze, so the first wait still has its full second to go
    // and 1.05 s ends it.
    engine.run(1.05f, 0.01f);
    EXPECT_EQ(c.said.back(), "2");
}

TEST_F(RoutineTest, NextFrameAndUntilWaitAtLeastOneFrame) {
    c.startRoutine(c.Frames(), "Frames");
    EXPECT_TRUE(c.said.empty());
    engine.frame(0.01f);
    EXPECT_EQ(c.said, (std::vector<std::string>{"frame"}));
    c.go = true;  // already true: the wait still ends no earlier than the next frame
    engine.frame(0.01f);
    EXPECT_EQ(c.said.back(), "until");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndStopByNameStopsOnlyThatOne) {
    c.startRoutine(c.Scaled(), "Scaled");
    c.startRoutine(c.Realtime(), "Realtime");
    c.stopRoutine("Realtime");
    // 0.9 s is past the realtime wait of 0.5 s but short of the scaled second, so "real" would
    // appear here if the stop had failed.
    engine.run(0.9f, 0.01f);
    EXPECT_EQ(c.said, (std::vector<std::string>{"3"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 1u);

    c.gameObject().setActive(false);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    // Reactivating does not revive the stopped routine: three more seconds add nothing to said.
    c.gameObject().setActive(true);
    engine.run(3.0f, 0.01f);
    EXPECT_EQ(c.said, (std::vector<std::string>{"3"}));
    // Handles count up from 1 and are not reused. The two routines started above took 1 and 2.
    EXPECT_EQ(c.startRoutine(c.Scaled()), engine::RoutineHandle{3});  // and it may start again
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    struct SelfStopper : engine::Behaviour {
        int after = 0;
        engine::Routine Run() {
            co_await engine::nextFrame();
            // The routine is dropped from the scheduler while its own code is running. It must get
            // no further than the next co_await, so after stays 0.
            gameObject().setActive(false);
            co_await engine::nextFrame();
            ++after;
        }
    };
    auto& s = GameObject::create("s").addComponent<SelfStopper>();
    s.startRoutine(s.Run());
    engine.run(0.1f, 0.01f);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, TimedCallsFireOnScaledTimeAndCancelByName) {
    int once = 0, repeated = 0, other = 0;
    c.invoke("Once", 0.5f, [&] { ++once; });
    c.invokeRepeating("ManualUpdate", 0.1f, 0.2f, [&] { ++repeated; });
    c.invokeRepeating("Other", 0.1f, 0.2f, [&] { ++other; });
    EXPECT_TRUE(c.isInvoking("ManualUpdate"));
    engine.run(1.0f, 0.01f);  // fires at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);

    c.cancelInvoke("ManualUpdate");
    EXPECT_FALSE(c.isInvoking("ManualUpdate"));
    engine::Time::setTimeScale(0);
    // With the time scale at 0 the pending calls stand still, so "Other" keeps its 5 calls. The
    // following second brings 1.1, 1.3, 1.5, 1.7 and 1.9, which makes 10.
    engine.run(1.0f, 0.01f);
    EXPECT_EQ(other, 5);
    engine::Time::setTimeScale(1);
    engine.run(1.0f, 0.01f);
    EXPECT_EQ(repeated, 5);
    EXPECT_EQ(other, 10);
}

TEST_F(RoutineTest, TimedCallsDieWithTheirBehaviour) {
    int fired = 0;
    c.invoke("Later", 0.5f, [&] { ++fired; });
    engine::destroy(c.gameObject());
    engine.run(1.0f, 0.01f);
    EXPECT_EQ(fired, 0);
}

TEST(EventTest, HandlersStaySubscribedWhileTheirTokenLives) {
    engine::Event<int> callStart;
    int sum = 0;
    {
        // The token is the subscription: leaving this scope ends it, so the raise of 5 below adds
        // nothing and sum stays 2.
        auto token = callStart.subscribe([&](int v) { sum += v; });
        callStart.raise(2);
        EXPECT_TRUE(callStart.hasSubscribers());
    }
    callStart.raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(callStart.hasSubscribers());
}

// A handler subscribed while the event is raised hears it from the next raise on, with a few
// handlers or with many.
TEST(EventTest, AHandlerAddedWhileTheEventIsRaisedHearsTheNextRaise) {
    for (const int others : {1, 40}) {
        engine::Event<int> e;
        int sum = 0, late = 0;
        std::vector<engine::Subscription> tokens;
        for (int i = 0; i < others; ++i) tokens.push_back(e.subscribe([&](int v) { sum += v; }));
        // Declared outside the handler, since a token local to it would end the new subscription
        // as soon as the handler returned.
        engine::Subscription added;
        bool adding = true;
        tokens.push_back(e.subscribe([&](int) {
            // The flag limits this to the first raise. Without it the second raise would replace
            // the subscription while the event is being raised.
            if (adding) added = e.subscribe([&](int v) { late += v; });
            adding = false;
        }));
        e.raise(1);
        EXPECT_EQ(late, 0) << others;
        e.raise(2);
        EXPECT_EQ(late, 2) << others;
        // Each of the other handlers hears both raises, 1 + 2 = 3, so adding a handler midway
        // neither skips nor repeats one.
        EXPECT_EQ(sum, 3 * others) << others;
    }
}

TEST(EventTest, AHandlerMayUnsubscribeAnotherWhileTheEventIsRaised) {
    engine::Event<> e;
    int second = 0;
    // Declared before the first handler, which captures it by reference, and filled only
    // afterwards. The first handler then ends the second one's subscription within the same raise,
    // before its turn has come, so second must stay 0.
    engine::Subscription b;
    auto a = e.subscribe([&] { b.reset(); });
    b = e.subscribe([&] { ++second; });
    e.raise();
    EXPECT_EQ(second, 0);
}

}  // namespace
