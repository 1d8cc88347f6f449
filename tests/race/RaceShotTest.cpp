// Renders a won classic race to PNG files for looking at, when asked:
//   ZORVIK_RACE_SHOTS=/tmp/shots zorvik_tests --gtest_filter='RaceShot*'
// writes win-pop.png (the panel popping in) and win.png (settled). The player rides the
// course through the node triggers, as the race tests do, since this build's bicycle does
// not pedal yet; the binary's scripts cover the HUD and the loss by the clock.
#include "RaceFixture.h"

#include "ads/AdCoVideoAdCalling.h"
#include "bike/Power_Player.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/FramePainter.h"

#include <cstdlib>
#include <filesystem>

namespace {

class RaceShot : public racetest::RaceFixture {};

TEST_F(RaceShot, WritesTheWinPanelAsPng) {
    const char* dir = std::getenv("ZORVIK_RACE_SHOTS");
    if (!dir) GTEST_SKIP() << "set ZORVIK_RACE_SHOTS=directory to render the race";
    std::filesystem::create_directories(dir);
    engine::WindowConfig config;
    config.offscreen = true;
    auto window = engine::Window::open(config);
    ASSERT_TRUE(window);
    engine::ui::FramePainter painter;
    const glm::ivec2 size = window->pixelSize();
    engine.input().setScreenSize(size.x, size.y);
    engine.setRenderer([&] { painter.paint(engine, size, engine::Time::deltaTime()); });
    // A finished look: a named rider, a video ready to double the prize, a bonus collected.
    engine::prefs().setString("PlayerSetName", "Alex");
    ads::AdCoVideoAdCalling::is_reward_btn = true;
    player().getComponent<bike::Power_Player>()->Bonus_amount = 350;
    runSeconds(4.5f);
    ridePlayer(layout.length() - 6.f, layout.length() + 14.f, 15.f);
    ASSERT_TRUE(manager().winPanel->activeSelf());
    runSeconds(0.3f);
    EXPECT_TRUE(window->writePng(std::string(dir) + "/win-pop.png"));
    runSeconds(1.5f);
    EXPECT_TRUE(window->writePng(std::string(dir) + "/win.png"));
}

}  // namespace
