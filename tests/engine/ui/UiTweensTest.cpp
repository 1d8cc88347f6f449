// UI tweens: the house pop-in lands exactly on its targets at 0.85 s.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

TEST(UiTweensTest, PopInSlidesGrowsPunchesAndFadesInIn085Seconds) {
    engine::Engine e;
    auto& canvas = UiFactory::canvas();
    // Starts 400 units below the centre; the pop-in is given (0, 20) as the place to land.
    auto& panel = UiFactory::rect("ResultPanel", canvas, {0.5f, 0.5f}, {0, -400}, {600, 300});
    auto& body = UiFactory::image(panel, {1, 1, 1, 1});
    auto& rt = *panel.getComponent<RectTransform>();
    bool done = false;
    popIn(rt, body, {0, 20}).onComplete([&] { done = true; });

    // The three runs add up to 0.4, 0.84 and 0.87 s, so the last two checks stand on either side
    // of the 0.85 s end. The slide is already over at the first.
    e.run(0.4f, 0.01f);
    EXPECT_FALSE(done);
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, 20));  // snapped, whole units
    e.run(0.44f, 0.01f);
    EXPECT_FALSE(done);
    e.run(0.03f, 0.01f);
    EXPECT_TRUE(done);
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(body.alpha(), 1.f);
}

TEST(UiTweensTest, FillAndFadeTweensDieWithTheirImage) {
    engine::Engine e;
    auto& canvas = UiFactory::canvas();
    auto& bar = UiFactory::rect("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {300, 40});
    auto& img = UiFactory::image(bar, {1, 1, 1, 1});
    // A one second tween, cut off halfway when its bar is destroyed at 0.5 s.
    doFillAmount(img, 1.f, 1.f);
    e.run(0.5f, 0.01f);
    EXPECT_GT(img.fillAmount(), 0.f);
    engine::destroy(bar);
    // Runs past the time the tween would have ended, so an update that still reached the image
    // would happen here.
    e.run(1.f, 0.01f);  // nothing touches the destroyed image (ASan would tell)
    EXPECT_EQ(e.tweens().activeCount(), 0u);
}

}  // namespace
