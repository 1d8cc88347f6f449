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
    /// The icon that flew last, while it flies (null: none in flight).
    engine::GameObject* flyingIcon() {
        const auto& inFlight = bike::Power_Ups::instance->gg;
        return inFlight.empty() ? nullptr : inFlight.back().get();
    }
    engine::ui::RectTransform& rectOf(engine::GameObject& o) { return *o.getComponent<engine::ui::RectTransform>(); }
};

TEST_F(PowerUpHud, TheCashIconFliesToTheBonusReadOutWhichThenCountsIt) {
    ASSERT_NE(hud("Bonus/icon"), nullptr);
    collect(TypeItem::Bonus);
    engine::GameObject* icon = flyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "ItemBonusIcon(Clone)");
    EXPECT_EQ(icon->transform().parent()->gameObject().name(), "GamePlayPanel");
    runSeconds(0.95f);
    ASSERT_TRUE(icon->activeInHierarchy());
    const glm::vec2 target = rectOf(*hud("Bonus/icon")).screenCenter();
    EXPECT_LT(glm::distance(rectOf(*icon).screenCenter(), target), 8.f) << "it lands on the coin";
    EXPECT_EQ(text("Bonus/Bonus_text"), "0");
    runSeconds(0.15f);
    EXPECT_FALSE(icon->activeInHierarchy()) << "and is gone";
    EXPECT_EQ(flyingIcon(), nullptr);
    runSeconds(0.2f);
    EXPECT_EQ(text("Bonus/Bonus_text"), "100");
}

// The icons are kept and flown again: a second flight looks and times as the first did,
// from transparent in the middle to opaque on the coin.
TEST_F(PowerUpHud, ACashIconFlownAgainFliesAsTheFirstDid) {
    struct Sight {
        float alpha;
        glm::vec2 at;
        bool shown;
    };
    const auto fly = [&](engine::GameObject*& icon) {
        collect(TypeItem::Bonus);
        icon = flyingIcon();
        std::vector<Sight> seen;
        if (!icon) return seen;
        const auto& image = *icon->transform().find("Icon")->gameObject().getComponent<engine::ui::Image>();
        for (int f = 0; f < 75; ++f) {  // what each frame's picture shows
            engine.frame(1.f / 60.f);
            seen.push_back({image.alpha(), rectOf(*icon).screenCenter(), icon->activeInHierarchy()});
        }
        return seen;
    };
    engine::GameObject *first = nullptr, *second = nullptr;
    const std::vector<Sight> once = fly(first);
    const std::vector<Sight> again = fly(second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first) << "the same icon, kept";
    ASSERT_EQ(again.size(), once.size());
    EXPECT_LT(once.front().alpha, 0.2f) << "it fades in";
    EXPECT_TRUE(once[58].shown) << "on the coin for the frame it lands in";
    EXPECT_EQ(once[20].alpha, 1.f);
    EXPECT_FALSE(once.back().shown);
    for (std::size_t f = 0; f < once.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(again[f].shown, once[f].shown);
        if (!once[f].shown) continue;
        EXPECT_EQ(again[f].alpha, once[f].alpha);
        EXPECT_LT(glm::distance(again[f].at, once[f].at), 1e-3f);
    }
}

TEST_F(PowerUpHud, TheBoostIconLandsOnTheNitroButtonAndTheBadgeCountsIt) {
    collect(TypeItem::ItemBoost);
    const auto* badge = player().getComponent<bike::Power_Player>()->Booster.get();
    ASSERT_NE(badge, nullptr);
    engine::GameObject* icon = flyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "ItemBoostIcon(Clone)");
    runSeconds(1.3f);
    EXPECT_TRUE(badge->activeInHierarchy());
    EXPECT_FALSE(icon->activeInHierarchy());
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
