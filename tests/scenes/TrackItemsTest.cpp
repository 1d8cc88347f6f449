// The track's items on the real course data and templates: the deal two seconds in and on the
// player's laps, pick-ups by riders running into them, and what each kind does to its rider.
#include "bike/Item.h"
#include "bike/PowerParticleHandler.h"
#include "bike/Power_Player.h"
#include "bike/Power_Ups.h"
#include "bike/keyboardControls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "scenes/prefabs/TrackItems.h"
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using shell::TypeItem;

// A fixed seed makes the random draws of spots and kinds the same on each run, so a test that
// waits for a kind to come up cannot fail by chance.
engine::EngineConfig seeded(std::uint64_t seed) {
    engine::EngineConfig c;
    c.seed = seed;
    return c;
}

// Each test gets its own engine, course and deal. `e` is declared before the rest, so it is up
// before the constructor builds the items, and it goes last. Tests apply an effect directly with
// take(), or place an item with item() and let the physics bring about the pick-up; run() moves
// the clock in frames of 1/60 s.
class TrackItemsTest : public ::testing::Test {
protected:
    TrackItemsTest() : e(seeded(7)) {
        std::string error;
        layout = *scenes::TrackLayout::load("ClassicRaceMode", error);
        deal = &scenes::buildTrackItems(layout);
    }
    // is_reverse is static and outlives the fixture, so it is cleared here, even after a test that
    // stopped at a failed ASSERT.
    ~TrackItemsTest() override { bike::keyboardControls::is_reverse = false; }

    /// A rider far off the course, floating (no gravity): a box body holding pick-ups.
    engine::GameObject& rider(const char* tag, glm::vec3 at = {500.f, 50.f, 500.f}, bool holds = true) {
        auto& o = engine::GameObject::create(std::string(tag) + "Rider");
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>().setUseGravity(false);
        o.addComponent<engine::BoxCollider>(glm::vec3(0.6f, 1.2f, 1.6f));
        if (holds) {
            auto& held = o.addComponent<bike::Power_Player>();
            // The torque a slow-down reads and sets is the fixture's `legs`, one value shared by
            // all riders made here. A test that checks it should slow just one rider.
            held.legsPower = [this] { return legs; };
            held.setLegsPower = [this](float torque) { legs = torque; };
        }
        o.addComponent<racemodel::Car>();
        return o;
    }
    static bike::Power_Player& held(engine::GameObject& o) { return *o.getComponent<bike::Power_Player>(); }

    /// An item of `kind` on the course where nobody rides.
    engine::GameObject& item(TypeItem kind, glm::vec3 at = {-500.f, 50.f, -500.f}) {
        for (const auto& power : deal->Powers)
            if (power->getComponent<bike::Item>()->typeItem == kind) {
                auto& copy = engine::instantiate(*power, at, glm::quat(1.f, 0.f, 0.f, 0.f));
                // Listed with the dealt items so that itemsOnCourse() counts it; pos_list gets no
                // entry for it.
                deal->power_list.emplace_back(&copy);
                return copy;
            }
        ADD_FAILURE() << "no template";
        return *deal->Powers.front();
    }
    /// The effect of an item of `kind` on `who`, as a pick-up hands it over.
    void take(TypeItem kind, engine::GameObject& who) {
        // Goes straight to collect() without a physics step, so it does not matter how far the
        // item is from the rider. The rider must have a BoxCollider to hand over.
        item(kind).getComponent<bike::Item>()->collect(*who.getComponent<engine::BoxCollider>());
    }

    int itemsOnCourse() const {
        int n = 0;
        // An item destroyed during the frame can still stand in the list until it is gone, so a
        // pending one is left out as well as an empty reference.
        for (const auto& i : deal->power_list) n += i && !i->destroyPending();
        return n;
    }
    void run(float s) { e.run(s, 1.f / 60.f); }
    void frame() { e.frame(1.f / 60.f); }

    engine::Engine e;
    scenes::TrackLayout layout;
    bike::Power_Ups* deal = nullptr;
    float legs = 40.f;  // the riders' pedalling torque, N·m
};

TEST_F(TrackItemsTest, TwoSecondsInEachSpotGroupGetsOneItemOverOneOfItsSpotsAndTheSpotsHide) {
    run(1.9f);
    EXPECT_EQ(itemsOnCourse(), 0);
    run(0.2f);
    ASSERT_EQ(deal->set.size(), layout.itemSpots().size());
    ASSERT_EQ(deal->power_list.size(), deal->set.size());
    ASSERT_EQ(deal->pos_list.size(), deal->set.size());
    // set, pos_list and power_list run side by side: entry g of each belongs to the same group,
    // which is why their sizes are asserted first.
    for (std::size_t g = 0; g < deal->set.size(); ++g) {
        SCOPED_TRACE(g);
        const auto& spots = deal->set[g].pos;
        EXPECT_NE(std::find(spots.begin(), spots.end(), deal->pos_list[g]), spots.end());
        const glm::vec3 expected = deal->pos_list[g]->position() + glm::vec3(0, bike::Power_Ups::itemLift, 0);
        EXPECT_LT(glm::distance(deal->power_list[g]->transform().position(), expected), 1e-3f);
        for (const auto& spot : spots) EXPECT_FALSE(spot->gameObject().activeSelf());
    }
}

TEST_F(TrackItemsTest, GroupsOfOneSpotAreDealtTheSameSpotsEveryTimeWithKindsDrawnAtRandom) {
    // With one spot left in each group the place cannot vary, so whatever differs between deals is
    // the kind.
    for (auto& group : deal->set) group.pos.resize(1);
    run(2.1f);
    std::set<TypeItem> kinds;
    for (int deals = 0; deals < 12; ++deals) {
        deal->init_power();
        frame();
        ASSERT_EQ(itemsOnCourse(), static_cast<int>(deal->set.size()));
        for (std::size_t g = 0; g < deal->set.size(); ++g) {
            EXPECT_EQ(deal->pos_list[g], deal->set[g].pos[0]);
            kinds.insert(deal->power_list[g]->getComponent<bike::Item>()->typeItem);
        }
    }
    EXPECT_EQ(kinds.size(), 4u) << "bonus, sprint, boost and slow-down all come up";
}

TEST_F(TrackItemsTest, ThePlayersLapDealsAFreshSetAndAnOpponentsLapDoesNot) {
    auto& player = rider("Player");
    auto& opponent = rider("Enemy");
    run(2.1f);
    const std::vector<engine::Ref<engine::GameObject>> first = deal->power_list;

    racemodel::RaceEvents::lapCompleted.raise(*opponent.getComponent<racemodel::Car>());
    EXPECT_EQ(deal->power_list, first);

    racemodel::RaceEvents::lapCompleted.raise(*player.getComponent<racemodel::Car>());
    frame();
    // An item of the old deal may be gone, inactive, or back in the new list exactly once; an
    // active one that is not listed, or one listed twice, fails.
    for (const auto& old : first)
        EXPECT_TRUE(!old || !old->activeInHierarchy() || std::ranges::count(deal->power_list, old) == 1)
            << "the last deal's items have left the course, unless dealt again";
    EXPECT_EQ(itemsOnCourse(), static_cast<int>(deal->set.size()));
}

TEST_F(TrackItemsTest, ItemsTakenBeforeTheLapAreDealtAgainAsFreshOnes) {
    auto& player = rider("Player");
    auto& body = *player.getComponent<engine::BoxCollider>();
    run(2.1f);
    const std::vector<engine::Ref<engine::GameObject>> first = deal->power_list;
    for (const auto& i : first) i->getComponent<bike::Item>()->collect(body);
    run(1.f);
    racemodel::RaceEvents::lapCompleted.raise(*player.getComponent<racemodel::Car>());
    frame();
    // Read after the first round, whose pick-ups are counted too, so that the sum below covers the
    // second deal alone.
    const int before = held(player).collected;
    long dealtAgain = 0;
    for (const auto& i : std::vector(deal->power_list)) {
        ASSERT_TRUE(i && i->activeInHierarchy());
        dealtAgain += std::ranges::count(first, i);
        i->getComponent<bike::Item>()->collect(body);
    }
    // Without at least one item from the first deal in the second, the check that a used one can
    // be taken again would have tested nothing.
    EXPECT_GT(dealtAgain, 0);
    EXPECT_EQ(held(player).collected, before + static_cast<int>(deal->set.size())) << "each can be taken again";
    EXPECT_EQ(itemsOnCourse(), 0);
}

TEST_F(TrackItemsTest, AnItemDealtAgainShimmersAsANewOneDoes) {
    run(2.1f);
    std::set<const engine::GameObject*> dealtBefore;
    int dealtAgain = 0;
    for (int deals = 0; deals < 6; ++deals) {
        for (const auto& i : deal->power_list) {
            SCOPED_TRACE(deals);
            auto* shimmer = i->getComponentInChildren<bike::PowerParticleHandler>();
            ASSERT_NE(shimmer, nullptr);
            frame();
            const int page = shimmer->page();
            EXPECT_GE(page, 0);
            run(0.2f);
            EXPECT_NE(shimmer->page(), page) << "its pages turn";
            // insert() gives false in `second` for an item met before, so this counts the reused
            // ones; the last check makes sure there were some.
            dealtAgain += !dealtBefore.insert(i.get()).second;
        }
        deal->init_power();
    }
    EXPECT_GT(dealtAgain, 0);
}

TEST_F(TrackItemsTest, TwoRidersInAnItemInTheSameStepCollectItOnce) {
    auto& player = rider("Player", {0.f, 50.f, 0.f});
    // Standing 0.3 m apart with the item 0.5 m ahead, both riders' boxes, 1.6 m long, reach it
    // from the first physics step, so two contacts compete for one item.
    auto& opponent = rider("Enemy", {0.3f, 50.f, 0.f});
    item(TypeItem::Bonus, {0.f, 50.f, 0.5f});
    run(0.1f);
    EXPECT_EQ(held(player).collected + held(opponent).collected, 1);
    EXPECT_EQ(itemsOnCourse(), 0);
    // The timed deal comes during this run, so the riders' counts are compared afterwards and not
    // the items on the course.
    run(2.f);
    EXPECT_EQ(held(player).collected + held(opponent).collected, 1) << "still overlapping, nothing more";
}

TEST_F(TrackItemsTest, SomethingWithoutAHolderUsesTheItemUpAndGetsNothing) {
    auto& box = rider("Untagged", {0.f, 50.f, 0.f}, false);
    auto& sprint = item(TypeItem::ItemSprint, {0.f, 50.f, 0.3f});
    // The reference turns empty when the object is destroyed, whereas `sprint` itself cannot be
    // asked once the item is gone.
    const engine::Ref<engine::GameObject> taken = &sprint;
    run(0.1f);
    EXPECT_FALSE(taken);
    EXPECT_EQ(itemsOnCourse(), 0);
    EXPECT_NE(engine::GameObject::find("ItemSprintBurst(Clone)"), nullptr) << "it bursts all the same";
    run(1.f);
    EXPECT_EQ(box.getComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.f)) << "and nothing pushes it";
}

TEST_F(TrackItemsTest, TwoBonusesMake200AndTheReadOutFollowsEachBy1point2Seconds) {
    auto& player = rider("Player");
    auto& readOut = engine::GameObject::create("Bonus_text").addComponent<engine::ui::Text>();
    held(player).Bonus_text = &readOut;
    take(TypeItem::Bonus, player);
    take(TypeItem::Bonus, player);
    // 100 for each bonus, credited at the pick-up itself; the text is still empty 1.1 s later and
    // shows the total by 1.3 s.
    EXPECT_EQ(held(player).Bonus_amount, 200);
    run(1.1f);
    EXPECT_EQ(readOut.text(), "");
    run(0.2f);
    EXPECT_EQ(readOut.text(), "200");

    auto& opponent = rider("Enemy");
    take(TypeItem::Bonus, opponent);
    EXPECT_EQ(held(opponent).Bonus_amount, 0) << "opponents' cash is not counted";
}

TEST_F(TrackItemsTest, ASprintPushesThePlayerHalfAsHardAgainAsAnOpponent) {
    auto& player = rider("Player");
    auto& opponent = rider("Enemy", {-500.f, 80.f, 500.f});
    take(TypeItem::ItemSprint, player);
    take(TypeItem::ItemSprint, opponent);
    // Stops within the 3 s sprint. Both bodies are alike and start at rest, so the ratio of their
    // speeds is the ratio of the pushes.
    run(1.5f);
    ASSERT_TRUE(held(player).is_sprint);
    const float pushed = player.getComponent<engine::Rigidbody>()->velocity().z;
    const float opponentPushed = opponent.getComponent<engine::Rigidbody>()->velocity().z;
    ASSERT_GT(opponentPushed, 0.5f);
    EXPECT_NEAR(pushed / opponentPushed, 1.5f, 0.02f);
    run(2.f);
    EXPECT_FALSE(held(player).is_sprint);
    EXPECT_FALSE(held(opponent).is_sprint);
}

TEST_F(TrackItemsTest, HoldingReverseStopsTheSprintsPushButNotItsClock) {
    auto& player = rider("Player");
    bike::keyboardControls::is_reverse = true;
    take(TypeItem::ItemSprint, player);
    run(1.f);
    // The clock starts from 3 s about 0.1 s after the pick-up, so 0.9 s later some 2.1 s are left;
    // a clock held by reverse would still read 3.
    EXPECT_LT(held(player).time_sprint, 2.2f);
    EXPECT_EQ(player.getComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.f));
}

TEST_F(TrackItemsTest, ABoostIsStoredByThePlayerAndSprintsAnOpponent) {
    auto& player = rider("Player");
    auto& opponent = rider("Enemy", {-500.f, 80.f, 500.f});
    auto& counter = engine::GameObject::create("Booster");
    auto& count = engine::GameObject::create("boost_text", &counter.transform()).addComponent<engine::ui::Text>();
    counter.setActive(false);
    held(player).Booster = &counter;

    take(TypeItem::ItemBoost, player);
    take(TypeItem::ItemBoost, opponent);
    EXPECT_EQ(held(player).Boost_count, 1);
    // Half a second is enough for the opponent's sprint to begin but too soon for the player's
    // counter, which appears between 0.5 s and 1.3 s.
    run(0.5f);
    EXPECT_FALSE(held(player).is_sprint);
    EXPECT_TRUE(held(opponent).is_sprint);
    EXPECT_EQ(held(opponent).Boost_count, 0);
    EXPECT_FALSE(counter.activeSelf());
    run(0.8f);
    EXPECT_TRUE(counter.activeSelf());
    EXPECT_EQ(count.text(), "1");
    EXPECT_GT(opponent.getComponent<engine::Rigidbody>()->velocity().z, 0.f);
}

TEST_F(TrackItemsTest, ASecondSprintRestartsTheClockWhichThenRunsDownTwiceAsFast) {
    auto& player = rider("Player");
    take(TypeItem::ItemSprint, player);  // 3 s: alone it would end at 3.1 s
    run(1.f);
    take(TypeItem::ItemSprint, player);  // back to 3 s at 1.1 s, counted by both
    run(0.2f);
    // At 1.2 s, both sprints have counted for 0.1 s since the restart: 3 - 0.2 = 2.8 s.
    EXPECT_NEAR(held(player).time_sprint, 3.f - 2.f * 0.1f, 0.05f);
    run(1.3f);
    // At 2.5 s, 1.4 s counted twice leave 0.2 s; the next 0.4 s goes past the end at 2.6 s.
    EXPECT_TRUE(held(player).is_sprint);
    run(0.4f);
    EXPECT_FALSE(held(player).is_sprint) << "3 s counted twice over end 1.5 s after the second";
}

TEST_F(TrackItemsTest, ASlowDownOverAnotherEndsWithItAndTheLastToEndPutsBackWhatItFound) {
    auto& player = rider("Player");
    take(TypeItem::ItemSlow, player);
    EXPECT_FLOAT_EQ(legs, 10.f);
    run(1.f);
    take(TypeItem::ItemSlow, player);
    EXPECT_FLOAT_EQ(legs, 2.5f) << "a quarter of the power already reduced";
    run(1.3f);
    EXPECT_TRUE(held(player).is_slow);
    EXPECT_FLOAT_EQ(legs, 2.5f);
    run(0.4f);
    EXPECT_FALSE(held(player).is_slow);
    // The first slow-down had found 40 and the second 10; the value left once both are over is the
    // second's.
    EXPECT_FLOAT_EQ(legs, 10.f) << "the second put back the reduced power it had found";
}

TEST(TrackItemSpots, APairStandsHalfwayAlongTheShortWayOverTheStartLine) {
    std::string error;
    const auto square = scenes::TrackLayout::parse(
        R"({"points": [[0,0,0],[100,0,0],[100,100,0],[0,100,0]], "itemSpots": [[0.2, 0.4], [0.9, 0.1]]})", error);
    ASSERT_TRUE(square) << error;
    const float lap = square->length();
    EXPECT_NEAR(scenes::itemSpotsAt(*square, 0.2f * lap, 0.4f * lap), 0.3f * lap, 1e-2f);
    // The plain average would be 0.5, the far side of the lap. The short way from 0.9 to 0.1
    // crosses the line and is 0.2 of a lap long, so its middle is the line itself, given as 0 and
    // not as a full lap.
    EXPECT_NEAR(scenes::itemSpotsAt(*square, 0.9f * lap, 0.1f * lap), 0.f, 1e-2f);
    EXPECT_NEAR(scenes::itemSpotsAt(*square, 0.8f * lap, 0.f), 0.9f * lap, 1e-2f);

    engine::Engine e;
    bike::Power_Ups& deal = scenes::buildTrackItems(*square);
    ASSERT_EQ(deal.set.size(), 2u);
    for (const auto& group : deal.set) {
        ASSERT_EQ(group.pos.size(), 3u);
        // Across the road: the middle spot on the centre line, the others either side of it.
        const glm::vec3 middle = group.pos[0]->position();
        EXPECT_NEAR(glm::distance(middle, group.pos[1]->position()), scenes::kItemSideSpot * square->width(), 0.05f);
        EXPECT_NEAR(glm::distance(middle, group.pos[2]->position()), scenes::kItemSideSpot * square->width(), 0.05f);
    }
}

}  // namespace
