// The HUD's hold-to-act buttons reach the bicycle: nitro while held, reverse while held.
#include "RaceFixture.h"

#include "bike/ClickScript.h"
#include "bike/keyboardControls.h"
#include "engine/ui/EventSystem.h"

namespace {

// Each test looks a button up by object name, takes its screen centre and sends a pointer down and
// then up there, reading a static flag of the bike code after each. No frame runs in between, so
// the flags have to change inside the pointer calls themselves.
class HudControlsTest : public racetest::RaceFixture {
protected:
    glm::vec2 centreOf(const char* name) {
        return engine::ui::EventSystem::screenCenterOf(*engine::GameObject::find(name));
    }
};

TEST_F(HudControlsTest, HoldingNitroBoostsUntilReleased) {
    // Long enough to outlast the countdown; the assertion below stops the test if the race is not
    // yet in play.
    runSeconds(4.5f);
    ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
    engine::ui::EventSystem& ui = engine.ui();
    const glm::vec2 at = centreOf("NitroButton");
    ui.pointerDown(3, at);
    EXPECT_TRUE(bike::ClickScript::nitroPressed);
    ui.pointerUp(3, at);
    EXPECT_FALSE(bike::ClickScript::nitroPressed);
}

TEST_F(HudControlsTest, HoldingReverseRunsTheReverseSequence) {
    runSeconds(4.5f);
    engine::ui::EventSystem& ui = engine.ui();
    const glm::vec2 at = centreOf("ReverseButton");
    ui.pointerDown(3, at);
    EXPECT_TRUE(bike::keyboardControls::is_reverse);
    ui.pointerUp(3, at);
    EXPECT_FALSE(bike::keyboardControls::is_reverse);
}

}  // namespace
