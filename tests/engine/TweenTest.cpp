// Tweens and sequences: timing, exact landings, time bases, and safe ends (kills, destroyed
// targets, scene unloads).
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenFactories.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;

// Most waits below are whole frames of this length: 6 frames are 0.1 s, 15 are 0.25 s and 60 are 1
// s.
constexpr float kFrame = 1.f / 60.f;

// A UI-like panel: a pixel position and an opacity, animated through generic tweens.
struct Panel : engine::Component {
    glm::vec2 anchoredPosition{0, -900};
    float alpha = 0;
};

// The first argument names the panel as the tween's target, which is how kill, isTweening and the
// stop on destruction find it. The lambdas hold a plain reference to the panel, so they must not
// run once it is gone.
Tween& movePanel(Panel& p, glm::vec2 end, float duration) {
    return engine::tweenTo<glm::vec2>(
        &p, [&p] { return p.anchoredPosition; }, [&p](glm::vec2 v) { p.anchoredPosition = v; }, end, duration);
}

// With no ease set by the caller the fade runs on OutQuad, so tests that check a value part way
// through set Linear or allow for the curve.
Tween& fadePanel(Panel& p, float end, float duration) {
    return engine::tweenTo<float>(
        &p, [&p] { return p.alpha; }, [&p](float a) { p.alpha = a; }, end, duration);
}

// True when rounding changes neither part, which is what snapping promises for pixel positions.
bool whole(glm::vec2 v) { return v.x == std::round(v.x) && v.y == std::round(v.y); }

class TweenTest : public ::testing::Test {
protected:
    // Runs whole engine frames, so behaviours, tweens and deferred destruction all take their turn
    // as in a game.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    engine::TweenManager& tweens() { return engine.tweens(); }

    // Members are initialised in the order they stand, so the engine exists before the panel's
    // object is created, and it is destroyed after them. Keep it first. Both references below
    // dangle once a test destroys the panel's object.
    engine::Engine engine;
    GameObject& panelObject = GameObject::create("panel");
    Panel& panel = panelObject.addComponent<Panel>();
};

TEST_F(TweenTest, PopInSequenceCompletesAtItsLengthAndLandsOnEveryTarget) {
    engine::Transform& t = panelObject.transform();
    t.setLocalScale(glm::vec3(0.5f));
    bool alwaysWhole = true;
    int completions = 0;

    engine::Sequence& pop = engine::makeSequence(&panelObject);
    // Snapping must hold on each update, not just on landing, so the check runs from onUpdate and
    // remembers any miss.
    pop.append(movePanel(panel, {12, 40}, 0.4f).setSnapping().setEase(Ease::OutQuad).onUpdate([&] {
        alwaysWhole = alwaysWhole && whole(panel.anchoredPosition);
    }));
    // Joined, so it starts together with the move and adds nothing to the length: 0.4 + 0.2 + 0.25
    // = 0.85 s.
    pop.join(engine::doScale(t, 1.f, 0.4f));
    pop.append(engine::doPunchScale(t, glm::vec3(0.2f), 0.2f, 6, 1));
    pop.append(fadePanel(panel, 1.f, 0.25f).setEase(Ease::Linear));
    pop.onComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(pop.timelineLength(), 0.85f);

    frames(24);  // 0.4 s: the move and the scale are done and the punch has just begun
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(12, 40));
    EXPECT_NEAR(t.localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(panel.alpha, 0.f);
    // The fade starts at 0.6 s, so at 0.8333 s it has done 0.2333 of its 0.25 s and alpha is about
    // 0.93, with the sequence one frame short of its end.
    frames(26);  // 0.8333 s
    EXPECT_EQ(completions, 0);
    EXPECT_GT(panel.alpha, 0.8f);
    frames(1);  // 0.85 s
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(alwaysWhole);
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(12, 40));
    EXPECT_EQ(t.localScale(), glm::vec3(1.f));  // the punch began on exactly 1 and came back to it
    EXPECT_EQ(panel.alpha, 1.f);
    EXPECT_EQ(tweens().activeCount(), 0);
    // Frames past the end must not fire onComplete again.
    frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PunchSwingsBothWaysOrOneWayAndReturnsToItsStart) {
    struct Case {
        float elasticity;
        bool dipsBelowStart;
    };
    // With elasticity 1 the punch swings to both sides of the start; with 0 it stays on the side
    // of the punch. Each pass sets the scale back to 2 first.
    for (const Case c : {Case{1.f, true}, Case{0.f, false}}) {
        engine::Transform& t = panelObject.transform();
        t.setLocalScale(glm::vec3(2.f));
        float lowest = 2, highest = 2;
        engine::doPunchScale(t, glm::vec3(0.5f), 0.3f, 5, c.elasticity).onUpdate([&] {
            lowest = std::min(lowest, t.localScale().x);
            highest = std::max(highest, t.localScale().x);
        });
        // 19 frames are 0.317 s, just past the 0.3 s punch, so the scale must be back on exactly
        // 2.
        frames(19);
        EXPECT_EQ(t.localScale(), glm::vec3(2.f)) << c.elasticity;
        EXPECT_GT(highest, 2.35f) << c.elasticity;
        EXPECT_EQ(lowest < 1.95f, c.dipsBelowStart) << c.elasticity;
        // The swing back may not go further than the punch itself.
        EXPECT_GE(lowest, 2.f - 0.5f) << c.elasticity;
    }
}

TEST_F(TweenTest, KillAllStopsEverythingMidWay) {
    int callbacks = 0;
    auto& other = GameObject::create("other");
    movePanel(panel, {0, 0}, 1.f).onComplete([&] { ++callbacks; });
    engine::doMove(other.transform(), {10, 0, 0}, 1.f).onComplete([&] { ++callbacks; });
    // The callback sits after the fade at 1 s, so it would run only if the sequence got to its
    // end.
    engine::makeSequence().append(fadePanel(panel, 1.f, 1.f)).appendCallback([&] { ++callbacks; });
    frames(30);
    // The sequence counts as one and the fade inside it is not counted apart: two tweens and one
    // sequence make 3.
    ASSERT_EQ(tweens().activeCount(), 3);
    const glm::vec2 frozenPosition = panel.anchoredPosition;
    const float frozenAlpha = panel.alpha;
    const glm::vec3 frozenMove = other.transform().position();
    EXPECT_GT(frozenAlpha, 0.f);

    // Killing all completes nothing: values stay where they were at 0.5 s and no onComplete runs.
    tweens().killAll();
    EXPECT_EQ(tweens().activeCount(), 0);
    EXPECT_FALSE(tweens().isTweening(panel));
    // Another second takes the clock past the end of all three, so a survivor would show as a
    // changed value or a callback.
    frames(60);
    EXPECT_EQ(panel.anchoredPosition, frozenPosition);
    EXPECT_EQ(panel.alpha, frozenAlpha);
    EXPECT_EQ(other.transform().position(), frozenMove);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesRunOn) {
    float scaled = 0, unscaled = 0;
    engine::doFloat([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 0.5f);
    // setUpdate(true) puts this tween on unscaled time, the one difference between the two.
    engine::doFloat([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 0.5f).setUpdate(true);
    frames(6);  // 0.1 s
    const float before = scaled;
    EXPECT_GT(before, 0.f);

    engine::Time::setTimeScale(0);
    // Half a second of real time at scale 0. The unscaled tween has then had 0.6 s, more than its
    // 0.5 s, while the scaled one has not moved since 0.1 s.
    frames(30);
    EXPECT_EQ(scaled, before);
    EXPECT_EQ(unscaled, 1.f);

    engine::Time::setTimeScale(1);
    // 0.4 s more, added to the 0.1 s before the stop, is just the 0.5 s the scaled tween needs.
    frames(24);
    EXPECT_EQ(scaled, 1.f);
}

TEST_F(TweenTest, TweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    // Run under ASan: a write through the dead panel would be a use after free.
    int updates = 0;
    bool completed = false;
    fadePanel(panel, 1.f, 1.f).onUpdate([&] { ++updates; }).onComplete([&] { completed = true; });
    frames(10);
    engine::destroy(panelObject);
    frames(1);  // freed at the end of this frame
    // Read after the frame in which the object is freed, since an update earlier in that frame is
    // still allowed.
    const int updatesBefore = updates;
    frames(60);
    EXPECT_EQ(updates, updatesBefore);
    // Losing the target is not completion, so the callback stays silent although the second has
    // long passed.
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, SequenceGoesOnWhenOneOfItsTargetsDies) {
    auto& second = GameObject::create("second");
    Panel& survivor = second.addComponent<Panel>();
    bool completed = false;
    engine::Sequence& s = engine::makeSequence();
    // The two fades start together on different targets, so losing one leaves the sequence
    // something to play.
    s.append(fadePanel(panel, 1.f, 0.5f)).join(fadePanel(survivor, 1.f, 0.5f)).onComplete([&] { completed = true; });
    frames(5);
    engine::destroyImmediate(panelObject);
    EXPECT_FALSE(tweens().isTweening(panel));
    EXPECT_TRUE(tweens().isTweening(survivor));
    // With the 5 frames before, 35 frames are 0.583 s, past the sequence's 0.5 s.
    frames(30);
    EXPECT_TRUE(completed);
    EXPECT_EQ(survivor.alpha, 1.f);
}

TEST_F(TweenTest, SceneUnloadUnderRunningTweensIsSafe) {
    Panel* onStage = nullptr;
    engine.loadSceneFrom("Stage", [&] { onStage = &GameObject::create("p").addComponent<Panel>(); });
    // The lambdas hold a raw pointer into the scene. Passing onStage as the last argument makes it
    // the target, and that ties the tween's life to the panel's.
    engine::doFloat([onStage] { return onStage->alpha; }, [onStage](float a) { onStage->alpha = a; }, 1.f, 1.f,
                    onStage);
    frames(5);
    // Loads another scene with most of the tween's second still to run, so the panel goes while
    // the tween is active.
    engine.loadSceneFrom("Next", [] {});
    frames(60);
    EXPECT_EQ(tweens().activeCount(), 0);
}

// Makes a tween on its first update and records the value at its lateUpdate.
class StartsATween : public engine::Behaviour {
public:
    float value = 0;
    std::vector<float> seenInLateUpdate;
    void update() override {
        // Without this guard each frame would start another tween on the same value.
        if (made_) return;
        made_ = true;
        engine::doFloat([this] { return value; }, [this](float v) { value = v; }, 1.f, 10 * kFrame)
            .setEase(Ease::Linear);
    }
    // One entry per frame, so index 0 is the frame in which the tween was made.
    void lateUpdate() override { seenInLateUpdate.push_back(value); }

private:
    bool made_ = false;
};

TEST_F(TweenTest, TweensMadeDuringAFrameStartOnTheNextOne) {
    auto& maker = GameObject::create("maker").addComponent<StartsATween>();
    frames(1);  // start, then update makes the tween
    frames(2);
    ASSERT_EQ(maker.seenInLateUpdate.size(), 3u);
    EXPECT_EQ(maker.seenInLateUpdate[0], 0.f);
    // Linear over 10 frames, so each frame adds 0.1. The first frame shows 0 because the tween was
    // made during it and had to wait.
    EXPECT_NEAR(maker.seenInLateUpdate[1], 0.1f, 1e-5f);
    EXPECT_NEAR(maker.seenInLateUpdate[2], 0.2f, 1e-5f);

    // A tween made by another's onComplete waits for the next frame too.
    float chained = 0;
    // The fade lasts one frame, so its onComplete makes the second tween while the manager is in
    // the middle of its work. That tween shows 0 in this frame and 0.5 after the next, one of its
    // two frames.
    fadePanel(panel, 1.f, kFrame).onComplete([&] {
        engine::doFloat([&] { return chained; }, [&](float v) { chained = v; }, 1.f, 2 * kFrame).setEase(Ease::Linear);
    });
    frames(1);
    EXPECT_EQ(panel.alpha, 1.f);
    EXPECT_EQ(chained, 0.f);
    frames(1);
    EXPECT_NEAR(chained, 0.5f, 1e-5f);
}

// A finished tween's memory serves the next one made; what pointed at the old one must not
// find the new one there.
TEST_F(TweenTest, AHandleToAFinishedTweenStaysEmptyWhenItsMemoryServesTheNext) {
    // Delay, ease and loops all differ from a plain tween's, so any setting left in reused memory
    // would show in the next one. It lasts 0.5 s and three loops of one frame, 33 frames in all,
    // within the 40 run below.
    Tween& first = fadePanel(panel, 1.f, kFrame).setDelay(0.5f).setEase(Ease::Linear).setLoops(3);
    int firstCompletions = 0;
    first.onComplete([&] { ++firstCompletions; });
    // A Ref reads as empty once its tween is freed, whereas the plain address beside it says
    // nothing about what lives there now.
    const engine::Ref<Tween> seen = &first;
    const void* firstAt = &first;
    frames(40);
    ASSERT_EQ(firstCompletions, 1);
    EXPECT_FALSE(seen) << "freed";

    bool reused = false;
    for (int i = 0; i < 8 && !reused; ++i) {
        Tween& next = fadePanel(panel, 0.f, 2 * kFrame);
        // The addresses are just compared. firstAt must not be read through, as the tween it
        // pointed at is gone.
        reused = &next == firstAt;
        EXPECT_FALSE(seen) << "a new tween in the old one's place is not the old one";
        if (!reused) frames(4);
    }
    ASSERT_TRUE(reused) << "the memory came back";
    EXPECT_EQ(tweens().activeCount(), 1);
    // One frame of two: OutQuad at 0.5 is 0.75, so going from 1 to 0 leaves 0.25. A leftover delay
    // would leave 1 and a leftover Linear 0.5.
    frames(1);
    EXPECT_NEAR(panel.alpha, 0.25f, 1e-5f) << "no delay and no ease carried over: OutQuad, half way, from 1 to 0";
    frames(2);
    EXPECT_EQ(panel.alpha, 0.f);
    EXPECT_EQ(firstCompletions, 1) << "nor the old one's callback";
}

TEST_F(TweenTest, KillByTargetStopsOrCompletes) {
    // The same setup is killed twice, first leaving the values where they are, then jumping to the
    // end.
    for (const bool complete : {false, true}) {
        panel.alpha = 0;
        int completions = 0;
        fadePanel(panel, 1.f, 1.f).onComplete([&] { ++completions; });
        // The sequence has no target of its own, so this shows that a kill by target also reaches
        // a tween inside a sequence.
        engine::makeSequence().append(movePanel(panel, {5, 5}, 1.f));
        auto& bystander = GameObject::create("bystander");
        engine::doMove(bystander.transform(), {1, 0, 0}, 1.f);
        frames(10);

        // The fade and the sequenced move make 2. The bystander is not counted, having another
        // target.
        EXPECT_EQ(tweens().kill(panel, complete), 2) << complete;
        EXPECT_FALSE(tweens().isTweening(panel));
        EXPECT_TRUE(tweens().isTweening(bystander.transform()));
        // Read after the kill, so with complete set it is already 1. Later frames must leave it
        // alone either way.
        const float alpha = panel.alpha;
        frames(10);
        EXPECT_EQ(panel.alpha, alpha);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(panel.alpha == 1.f, complete);
        EXPECT_EQ(panel.anchoredPosition == glm::vec2(5, 5), complete);
        // Stops the bystander's move, which has most of its second left, so the next pass starts
        // with nothing running.
        tweens().killAll();
    }
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForthAndEndExactly) {
    struct Case {
        int loops;
        engine::LoopType type;
        float end;
    };
    // A Yoyo turns round on each loop, so an even number of loops ends at the start, 0, and an odd
    // number at the target, 1. Restart ends at the target.
    for (const Case c : {Case{3, engine::LoopType::Restart, 1.f}, Case{2, engine::LoopType::Yoyo, 0.f},
                         Case{3, engine::LoopType::Yoyo, 1.f}}) {
        panel.alpha = 0;
        int completions = 0;
        fadePanel(panel, 1.f, 0.25f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] { ++completions; });
        frames(24);  // 0.4 s: inside the second loop
        const float second = panel.alpha;
        // 0.4 s is 0.15 s into the second loop of 0.25 s, so 0.6 of the way: 0.6 on a restart, 1 -
        // 0.6 = 0.4 on the way back.
        EXPECT_NEAR(second, c.type == engine::LoopType::Yoyo ? 0.4f : 0.6f, 1e-3f) << c.loops;
        // A loop is 15 frames, so this runs what is left: 45 - 24 = 21 frames for three loops, 6
        // for two.
        frames(15 * c.loops - 24);
        EXPECT_EQ(completions, 1) << c.loops;
        EXPECT_EQ(panel.alpha, c.end) << c.loops;
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    // A loop count of -1 has no end. The 600 frames below are 10 s, or 100 passes of 0.1 s.
    engine::Ref<Tween> handle = fadePanel(panel, 1.f, 0.1f).setLoops(-1, engine::LoopType::Yoyo);
    frames(600);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->isActive());
    // The kill ends the tween, and the next frame has the manager free it, which empties the
    // handle.
    handle->kill();
    frames(1);
    EXPECT_FALSE(handle);  // the manager has freed it
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    fadePanel(panel, 10.f, 0.5f).setDelay(0.25f).setEase(Ease::Linear);
    frames(6);
    EXPECT_EQ(panel.alpha, 0.f);
    panel.alpha = 5;  // changed during the delay: the tween starts from here
    // Nine frames finish the 15 of the delay, then 15 more are half of the 0.5 s fade: from 5
    // towards 10 gives 7.5. A start read at setup would give 5.
    frames(9 + 15);
    EXPECT_NEAR(panel.alpha, 7.5f, 1e-3f);
}

TEST_F(TweenTest, SequenceRunsCallbacksIntervalsAndInsertsOnItsTimeline) {
    std::vector<std::string> events;
    engine::Sequence& s = engine::makeSequence();
    // The interval fills 0 to 0.1 s and the fade 0.1 to 0.3 s. The inserted callback has its own
    // time and does not move the end, and join still lines up with the fade, so the move runs from
    // 0.1 to 0.2 s.
    s.appendInterval(0.1f)
        .appendCallback([&] { events.push_back("after interval"); })
        .append(fadePanel(panel, 1.f, 0.2f).onComplete([&] { events.push_back("fade done"); }))
        .insertCallback(0.05f, [&] { events.push_back("inserted"); })
        .join(movePanel(panel, {0, 0}, 0.1f).onComplete([&] { events.push_back("joined move done"); }))
        .onComplete([&] { events.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(s.timelineLength(), 0.3f);

    frames(3);  // 0.05 s
    EXPECT_EQ(events, std::vector<std::string>{"inserted"});
    frames(3);  // 0.1 s
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "after interval"}));
    frames(6);  // 0.2 s
    EXPECT_EQ(events.back(), "joined move done");
    frames(6);  // 0.3 s
    // Children report before the sequence does, even when both end on the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "after interval", "joined move done", "fade done",
                                                "sequence done"}));
}

TEST_F(TweenTest, LoopingSequenceReplaysFromTheSameStart) {
    int completions = 0;
    engine::makeSequence()
        .append(fadePanel(panel, 1.f, 0.2f).setEase(Ease::Linear))
        .appendInterval(0.1f)
        .setLoops(2)
        .onComplete([&] { ++completions; });
    frames(24);  // 0.4 s: a tenth of a second into the second pass
    // One pass is 0.2 + 0.1 = 0.3 s, so 0.4 s is half way through the second fade. It must start
    // from 0 again; starting from the 1 that the first pass left would show no fade.
    EXPECT_NEAR(panel.alpha, 0.5f, 1e-3f);
    frames(12);  // 0.6 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(panel.alpha, 1.f);
}

TEST_F(TweenTest, OneFrameLongerThanTheWholeSequenceStillPlaysEveryStep) {
    std::vector<std::string> events;
    engine::makeSequence(&panelObject)
        .append(fadePanel(panel, 1.f, 0.1f))
        .appendCallback([&] { events.push_back("between"); })
        .append(movePanel(panel, {3, 4}, 0.1f))
        .onComplete([&] { events.push_back("done"); });
    // One step of 0.3 s jumps over the whole 0.2 s timeline. The callback between the steps must
    // still run, ahead of onComplete, and both tweens must land on their targets.
    engine.frame(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"between", "done"}));
    EXPECT_EQ(panel.alpha, 1.f);
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(3, 4));
}

TEST_F(TweenTest, BadSetupIsRefusedWithOneLineAndChangesNothing) {
    std::vector<std::string> lines;
    // Stores each log line while it lives. It writes to lines through a reference, so lines is
    // declared before it and outlives it.
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });

    // With no getter the start value cannot be read, so the tween is refused. The call still
    // returns something to chain on, and the two setters after it must not log again.
    engine::tweenTo<float>(
        &panel, nullptr, [&](float a) { panel.alpha = a; }, 1.f, 0.1f)
        .setDelay(1)
        .setLoops(3);
    EXPECT_EQ(lines.size(), 1u);

    // After one frame the sequence is running and its timeline is fixed, so the append below comes
    // too late.
    engine::Sequence& running = engine::makeSequence().append(fadePanel(panel, 1.f, 1.f));
    frames(1);
    lines.clear();
    running.append(movePanel(panel, {1, 1}, 0.1f));
    EXPECT_EQ(lines.size(), 1u);
    frames(60);
    EXPECT_EQ(panel.alpha, 1.f);
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(1, 1));  // the refused move ran on its own
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Walks the enum by number, which needs the values to run without gaps from 0 to InOutBounce.
    // A curve added after that one would not be tested here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(engine::applyEase(e, 0.f), 0.f) << engine::easeName(e);
        EXPECT_EQ(engine::applyEase(e, 1.f), 1.f) << engine::easeName(e);
        // Input outside 0..1 is held to the ends, and NaN counts as 0, so a bad time cannot spread
        // into the animated value.
        EXPECT_EQ(engine::applyEase(e, -3.f), 0.f) << engine::easeName(e);
        EXPECT_EQ(engine::applyEase(e, 7.f), 1.f) << engine::easeName(e);
        EXPECT_EQ(engine::applyEase(e, NAN), 0.f) << engine::easeName(e);
    }
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values worked out from the curves: OutQuad is 1 - 0.5² = 0.75, InOutCubic is 4 · 0.25³ =
    // 0.0625 and its mirror 0.9375. OutBounce first touches 1 at t = 1 / 2.75, the end of its
    // first arc.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutQuint, 0.5f, 1 - 1 / 32.f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.f},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::applyEase(c.ease, c.t), c.expected, 1e-5f) << engine::easeName(c.ease) << " " << c.t;

    // Each starts at the curve's own bound, so a value changes just when a curve goes beyond it
    // or, for the two bounce limits, comes nearer the far end.
    float lowestInElastic = 0, highestOutBack = 0, lowestBounce = 1, highestBounce = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        lowestInElastic = std::min(lowestInElastic, engine::applyEase(Ease::InElastic, t));
        highestOutBack = std::max(highestOutBack, engine::applyEase(Ease::OutBack, t));
        for (Ease b : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
            lowestBounce = std::min(lowestBounce, engine::applyEase(b, t));
            highestBounce = std::max(highestBounce, engine::applyEase(b, t));
        }
    }
    EXPECT_LT(lowestInElastic, -0.02f);  // winds up before it springs
    EXPECT_GT(highestOutBack, 1.05f);    // overshoots, then settles
    EXPECT_GE(lowestBounce, 0.f);
    EXPECT_LE(highestBounce, 1.f + 1e-6f);
}

}  // namespace
