// The pick-ups' HUD on a real classic race: the icons fly from the middle to their read-outs
// and go, the bonus read-out and the boost badge follow, and the effect timers show while the
// player's sprint or slow-down runs, their bars draining.
#include "RaceFixture.h"
#include "bike/Item.h"
#include "bike/Power_Player.h"
#include "bike/Power_Ups.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using shell::TypeItem;

class PowerUpHud : public racetest::RaceFixture {
protected:
    /// The player runs into an item of `kind`.
    void collect(TypeItem kind) {
        bike::Power_Ups& deal = *bike::Power_Ups::instance;
        for (const auto& power : deal.Powers)
            if (power->getComponent<bike::Item>()->typeItem == kind) {
                auto& copy = engine::instantiate(*power, {0.f, -50.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
                engine.frame(1.f / 60.f);  // it finds its HUD places
                copy.getComponent<bike::Item>()->collect(*player().getComponent<engine::BoxCollider>());
                return;
            }
        FAIL() << "no template";
    }
    engine::GameObject* hud(const char* path) {
        return engine::GameObject::find(std::string("Canvas/GamePlayPanel/") + path);
    }
    std::string text(const char* path) { return hud(path)->getComponent<engine::ui::Text>()->text(); }
    engine::ui::RectTransform& rectOf(engine::GameObject& o) { return *o.getComponent<engine::ui::RectTransform>(); }
};

TEST_F(PowerUpHud, TheCashIconFliesToTheBonusReadOutWhichThenCountsIt) {
    ASSERT_NE(hud("Bonus/icon"), nullptr);
    collect(TypeItem::Bonus);
    engine::GameObject* icon = engine::GameObject::find("Canvas/GamePlayPanel/ItemBonusIcon(Clone)");
    ASSERT_NE(icon, nullptr);
    const engine::Ref<engine::GameObject> flying = icon;
    runSeconds(0.95f);
    ASSERT_TRUE(flying);
    const glm::vec2 target = rectOf(*hud("Bonus/icon")).screenCenter();
    EXPECT_LT(glm::distance(rectOf(*icon).screenCenter(), target), 8.f) << "it lands on the coin";
    EXPECT_EQ(text("Bonus/Bonus_text"), "0");
    runSeconds(0.15f);
    EXPECT_FALSE(flying) << "and is gone";
    runSeconds(0.2f);
    EXPECT_EQ(text("Bonus/Bonus_text"), "100");
}

TEST_F(PowerUpHud, TheBoostIconLandsOnTheNitroButtonAndTheBadgeCountsIt) {
    collect(TypeItem::ItemBoost);
    const auto* badge = player().getComponent<bike::Power_Player>()->Booster.get();
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(engine::GameObject::find("Canvas/GamePlayPanel/ItemBoostIcon(Clone)"), nullptr);
    runSeconds(1.3f);
    EXPECT_TRUE(badge->activeInHierarchy());
    EXPECT_EQ(engine::GameObject::find("Canvas/GamePlayPanel/ItemBoostIcon(Clone)"), nullptr);
}

TEST_F(PowerUpHud, TheTimersShowWhileTheirEffectsRunAndTheirBarsDrain) {
    struct Case {
        TypeItem kind;
        const char* timer;
    };
    bike::Power_Ups& deal = *bike::Power_Ups::instance;
    for (const Case c : {Case{TypeItem::ItemSprint, "Sprint_timer"}, Case{TypeItem::ItemSlow, "Slow_timer"}}) {
        SCOPED_TRACE(c.timer);
        engine::GameObject* timer = (c.kind == TypeItem::ItemSprint ? deal.Sprint_timer : deal.Slow_timer).get();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->transform().parent()->gameObject().name(), "GamePlayPanel");
        EXPECT_FALSE(timer->activeSelf());
        collect(c.kind);
        runSeconds(1.5f);  // half of 3 s, after the 0.1 s start
        EXPECT_TRUE(timer->activeSelf());
        const auto* bar =
            timer->transform().find(std::string(c.timer) + "Bar/Fill")->gameObject().getComponent<engine::ui::Image>();
        EXPECT_NEAR(bar->fillAmount(), 1.6f / 3.f, 0.03f);
        runSeconds(1.8f);
        EXPECT_FALSE(timer->activeSelf());
    }
}

}  // namespace
