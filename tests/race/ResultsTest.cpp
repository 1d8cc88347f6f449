// Scoring a classic race: the win and loss panels, the prize and bonus paid into the
// profile once, the play and win counts, the texts, and the double-reward hand-off.
#include "RaceFixture.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "bike/Power_Player.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"

#include <limits>

namespace {

using racetest::RaceFixture;

// Holds the four saved totals a scored race may change. The same type serves for totals and for
// differences: read() gives totals, since() gives what was added between two readings.
struct Profile {
    int cash, highScore, plays, wins;
    // Reads the prefs anew on each call and returns plain ints, so a reading taken earlier stays
    // as it was while the stored totals move on.
    static Profile read() {
        auto& p = engine::prefs();
        return {p.getInt("TotalCash"), p.getInt("HighScore"), p.getInt("Game_Play_Count"), p.getInt("Level_Count")};
    }
    // Subtracts field by field, later minus earlier. If TotalCash went from 1000 to 8750, cash
    // comes out as 7750, whatever the balance was before the race.
    Profile since(const Profile& before) const {
        return {cash - before.cash, highScore - before.highScore, plays - before.plays, wins - before.wins};
    }
};

class ResultsTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // The baseline is read after one frame, so whatever building the race and its first step
        // store is already in it and does not count as paid by the result.
        engine.frame(1.f / 60.f);
        before = Profile::read();
    }

    /// Puts the player at `place` in the race order (1-based) and decides the race.
    void finishAt(int place) {
        auto& list = order().newwCarlist;
        auto* me = order().playerCar();
        // The player's record is taken out by identity first, so the insert below moves it and the
        // order never holds it twice. The other riders keep their relative order.
        std::erase_if(list, [&](const engine::Ref<racemodel::Car>& c) { return c.get() == me; });
        // Place 1 is index 0, so place 4 goes in at begin() + 3. The list must hold at least place
        // - 1 other riders, or the iterator would run past its end.
        list.insert(list.begin() + (place - 1), engine::Ref<racemodel::Car>(me));
        // The place is kept apart from the list, so both are set here and agree when the result is
        // worked out.
        racemodel::RaceController::playerCyclePos = place;
        manager().ShowResult();
    }
    // The bonus sits on the player object of the current race, so the tests set it after
    // buildRace() and before finishAt(), which pays it.
    void setBonus(int cash) { player().getComponent<bike::Power_Player>()->Bonus_amount = cash; }
    // Counts from `before`, so a test that runs several races has to read `before` again for each
    // one, or the sums would run on.
    Profile paid() const { return Profile::read().since(before); }

    Profile before{};
};

TEST_F(ResultsTest, EachPlacePaysItsPrizeAndOnlyFirstIsAWin) {
    struct Case {
        int place;
        const char* headline;
        int prize;
        bool win;
    };
    // Third place is the last with a prize. Fourth gets 0, which separates the bonus from the
    // prize: cash still rises by 250 while the high score does not move.
    for (const Case c : {Case{1, "You Win", 7500, true}, Case{2, "You loose", 5000, false},
                         Case{3, "You loose", 3500, false}, Case{4, "You loose", 0, false}}) {
        SCOPED_TRACE(c.place);
        // Each case needs a new race, because a race that has been scored pays nothing the second
        // time.
        buildRace();
        engine.frame(1.f / 60.f);
        before = Profile::read();
        // The request counter is static and runs on through the cases, so only its growth by one
        // is checked. The podium count below is handled the same way.
        const int ads = ads::AdEngine::interstitialRequests;
        setBonus(250);
        const int podiums = engine.prefs().getInt("classic_win_count");
        finishAt(c.place);
        EXPECT_EQ(manager().winnerString, c.headline);
        EXPECT_EQ(manager().winPanel->activeSelf(), c.win);
        EXPECT_EQ(manager().loosePanel->activeSelf(), !c.win);
        EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gameOver);
        const Profile d = paid();
        // For second place this is 5000 + 250 = 5250 in cash against 5000 in the high score.
        EXPECT_EQ(d.cash, c.prize + 250);  // the bonus is paid whatever the place
        EXPECT_EQ(d.highScore, c.prize);   // but it is no score
        EXPECT_EQ(d.plays, 1);
        EXPECT_EQ(d.wins, c.win ? 1 : 0);
        EXPECT_EQ(ads::AdEngine::interstitialRequests, ads + 1);
        // The classic mode counts every podium place as a win of its achievements.
        EXPECT_EQ(engine.prefs().getInt("classic_win_count"), podiums + (c.place <= 3 ? 1 : 0));
        // Each panel has its own headline text, so the check follows the panel that was opened.
        auto* headline = (c.win ? manager().lastLapPosTextWin : manager().lastLapPosTextLoose).get();
        EXPECT_EQ(headline->text(), c.headline);
    }
}

// Sixth place is heard as 0: the event carries a place only for the podium. Third is heard as 3
// but not as won, so a listener needs both values.
TEST_F(ResultsTest, TheDecidedRaceIsAnnouncedOnceWithThePodiumPlaceAndWhetherItWon) {
    for (const auto& [place, heard, won] : {std::tuple{1, 1, true}, std::tuple{3, 3, false}, std::tuple{6, 0, false}}) {
        SCOPED_TRACE(place);
        buildRace();
        engine.frame(1.f / 60.f);
        std::vector<std::pair<int, bool>> decided;
        // The handler captures the vector by reference. Declared after it, the subscription is
        // destroyed before it at the end of each pass.
        engine::Subscription s =
            racemodel::RaceEvents::raceDecided.subscribe([&](int p, bool w) { decided.emplace_back(p, w); });
        finishAt(place);
        // This one is an ASSERT because the next line reads decided[0], which must exist.
        ASSERT_EQ(decided.size(), 1u);
        EXPECT_EQ(decided[0], std::pair(heard, won));
        EXPECT_EQ(manager().scoreShown, true);  // announced once the result is on the panel
    }
}

TEST_F(ResultsTest, TheLossPanelNamesThePlayersPlaceAndBothPanelsThePodium) {
    finishAt(5);
    EXPECT_EQ(manager().Player_lose_pos->text(), player().name() + " Rank 5th");
    // With the player fifth, at index 4, indices 0 to 2 are other riders, so the three podium
    // names checked below are not the player's.
    const auto& list = order().newwCarlist;
    EXPECT_EQ(manager().winnerTextLapFailed->text(), list[0]->gameObject().name());
    EXPECT_EQ(manager().runnerTextLapFailed->text(), list[1]->gameObject().name());
    EXPECT_EQ(manager().looserTextLapComplete->text(), list[2]->gameObject().name());
    EXPECT_EQ(manager().istPrizeTextFailed->text(), "7500");
    EXPECT_EQ(manager().thirdPrizeTextWin->text(), "3500");
    EXPECT_EQ(manager().lastLapDistanceLooseText->text(), "Best Speed -0 MPH");
}

TEST_F(ResultsTest, ABonusShowsOnBothPanelsAndNoBonusHidesBoth) {
    // A bonus of 0 hides the read-out on the panel that is shown as well as on the other one, so
    // the test looks at both after a win.
    setBonus(0);
    finishAt(1);
    EXPECT_FALSE(manager().Player_bonus_win->activeSelf());
    EXPECT_FALSE(manager().Player_bonus_loose->activeSelf());

    buildRace();
    engine.frame(1.f / 60.f);
    setBonus(120);
    finishAt(2);
    // Second place opens only the loss panel, yet the win panel's read-out must be switched on
    // too. activeSelf() asks for the object's own switch and ignores a hidden parent.
    for (auto* readout : {manager().Player_bonus_win.get(), manager().Player_bonus_loose.get()}) {
        EXPECT_TRUE(readout->activeSelf());
        EXPECT_EQ(readout->transform().find("amount")->gameObject().getComponent<engine::ui::Text>()->text(), "120");
    }
}

TEST_F(ResultsTest, AScoredRaceIsNeverScoredAgainWhicheverWayTheResultComesBack) {
    setBonus(40);
    finishAt(1);
    // Read after the first result, which made its own request; from here on the number must not
    // move.
    const int ads = ads::AdEngine::interstitialRequests;
    std::vector<int> decided;
    // Subscribed only after the race was decided, so the list stays empty unless one of the calls
    // below announces the race again.
    engine::Subscription s = racemodel::RaceEvents::raceDecided.subscribe([&](int p, bool) { decided.push_back(p); });
    struct Again {
        const char* how;
        void (race::RaceManager::*call)();
    };
    // The four calls run one after another on the same scored race, without a rebuild, so the
    // totals must hold through all of them together.
    for (const Again again : {Again{"the result again", &race::RaceManager::ShowResult},
                              Again{"the win panel again", &race::RaceManager::ShowWinPanel},
                              Again{"the loss panel after the win", &race::RaceManager::ShowLoosePanel},
                              Again{"the scoring step again", &race::RaceManager::ShowScore}}) {
        SCOPED_TRACE(again.how);
        (manager().*again.call)();
        const Profile d = paid();
        // 7500 for the win and 40 bonus, paid once. A repeated bonus alone would already show as
        // 7580.
        EXPECT_EQ(d.cash, 7540);
        EXPECT_EQ(d.highScore, 7500);
        EXPECT_EQ(d.plays, 1);
        EXPECT_EQ(d.wins, 1);
        EXPECT_EQ(ads::AdEngine::interstitialRequests, ads);
        // Even a direct call of ShowLoosePanel() must leave the panel shut once the win has been
        // scored.
        EXPECT_FALSE(manager().loosePanel->activeSelf());
        EXPECT_EQ(manager().winnerString, "You Win");
    }
    EXPECT_TRUE(decided.empty());  // the achievements hear of the race once
}

// A balance near the top of int's range: a win (7500 prize, 250 bonus) fills it to the top and
// never wraps negative; below the top it still adds up to the unit.
TEST_F(ResultsTest, ABalanceNearTheTopStopsThereAfterAWin) {
    constexpr int top = std::numeric_limits<int>::max();
    // Row one ends one below the top: top - 7751 + 7750 = top - 1. Row two lands on it exactly. In
    // row three the prize alone would pass it by 7400, so the sum has to be held at the top. Row
    // four starts full and stays full.
    struct Case {
        int cash, highScore, count;  // count: the plays and wins so far
        int paidCash, paidHighScore, paidCount;
    } cases[] = {
        {top - 7751, top - 7501, top - 2, top - 1, top - 1, top - 1},
        {top - 7750, top - 7500, top - 1, top, top, top},
        {top - 100, top - 1, top, top, top, top},
        {top, top, top, top, top, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        buildRace();
        engine.frame(1.f / 60.f);
        // The totals are planted after the build and its first frame, right before the race is
        // decided, so the scoring starts from exactly these numbers.
        auto& p = engine::prefs();
        p.setInt("TotalCash", c.cash);
        p.setInt("HighScore", c.highScore);
        p.setInt("Game_Play_Count", c.count);
        p.setInt("Level_Count", c.count);
        setBonus(250);
        finishAt(1);
        // Compared as totals rather than with paid(), since the point is where the balance stops
        // and not how much was added.
        const Profile now = Profile::read();
        EXPECT_EQ(now.cash, c.paidCash);
        EXPECT_EQ(now.highScore, c.paidHighScore);
        EXPECT_EQ(now.plays, c.paidCount);
        EXPECT_EQ(now.wins, c.paidCount);
    }
}

TEST_F(ResultsTest, PrizesRoundHalvesToTheEvenNeighbourButTheTextsKeepTheHalf) {
    // Both prizes lie exactly between two integers: 3750.5 goes down to the even 3750, 1687.5 goes
    // up to the even 1688. Always rounding up would give 3751, and cutting off would give 1687.
    for (auto [prize, paidOut] : {std::pair{3750.5f, 3750}, std::pair{1687.5f, 1688}}) {
        buildRace();
        engine.frame(1.f / 60.f);
        before = Profile::read();
        frontend::startScript::istPrizeValue = prize;
        finishAt(1);
        EXPECT_EQ(paid().highScore, paidOut);
        // No bonus is set in this test, so cash and high score rise by the same rounded prize.
        EXPECT_EQ(paid().cash, paidOut);
        EXPECT_EQ(manager().istPrizeTextWin->text(), engine::format::number(prize));
    }
    // Spells out the last pass as a literal, so the check does not rest on format::number() alone.
    EXPECT_EQ(manager().istPrizeTextWin->text(), "1687.5");
}

TEST_F(ResultsTest, TextsTheSceneSwitchedOffAreLeftAsTheyWere) {
    manager().lastLapDistanceTextWin->setText("kept");
    // Only the text's own object is switched off after it gets its marker. If the result wrote to
    // it all the same, the marker would be gone.
    manager().lastLapDistanceTextWin->gameObject().setActive(false);
    manager().sndPrizeTextWin->setText("kept too");
    manager().sndPrizeTextWin->gameObject().setActive(false);
    finishAt(1);
    EXPECT_EQ(manager().lastLapDistanceTextWin->text(), "kept");
    EXPECT_EQ(manager().sndPrizeTextWin->text(), "kept too");
    // The control: a text left on is written by the same result, so the two kept ones were passed
    // over on purpose.
    EXPECT_EQ(manager().istPrizeTextWin->text(), "7500");
}

class DoubleRewardTest : public ResultsTest {
protected:
    // Returns the scene's video object if there is one and makes it otherwise, so the test works
    // with either. An existing AD_Loading must carry the component, as the pointer is dereferenced
    // unchecked.
    ads::AdCoVideoAdCalling& video() {
        if (auto* o = engine::GameObject::find("AD_Loading")) return *o->getComponent<ads::AdCoVideoAdCalling>();
        return engine::GameObject::create("AD_Loading").addComponent<ads::AdCoVideoAdCalling>();
    }
};

TEST_F(DoubleRewardTest, TheButtonAsksForAVideoWorthThePrizeAndAWatchedOneShowsItDoubled) {
    // The fraction tells cutting off from rounding: the request must be for 5000, where rounding
    // would ask for 5001.
    frontend::startScript::sndPrizeValue = 5000.9f;
    finishAt(2);
    auto& v = video();
    manager().WV_Btn();
    EXPECT_EQ(v.requests, 1);
    EXPECT_EQ(v.requestedAmount, 5000);
    // Taken after the race was paid, so any change found later would come from the doubling.
    const Profile beforeVideo = Profile::read();
    // Stands for a video watched to its end. The next frame must take the flag down again, so one
    // video doubles the text once.
    ads::AdCoVideoAdCalling::is_reward_double = true;
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(ads::AdCoVideoAdCalling::is_reward_double);
    // Twice the cut-off 5000. Doubling 5000.9 first would give 10001.8, so the fraction is dropped
    // before the doubling.
    EXPECT_EQ(manager().sndPrizeTextWin->text(), "10000");
    EXPECT_EQ(manager().istPrizeTextWin->text(), "7500");
    EXPECT_EQ(Profile::read().highScore, beforeVideo.highScore);  // the text only
}

TEST_F(DoubleRewardTest, WithoutTheFlagOrFromFourthPlaceThePrizeTextsStay) {
    finishAt(1);
    engine.frame(1.f / 60.f);  // no watched video, no flag (a prize of 500 or less never raises it)
    EXPECT_EQ(manager().istPrizeTextWin->text(), "7500");

    buildRace();
    engine.frame(1.f / 60.f);
    finishAt(4);
    // This time the flag is up, but fourth place has no prize of its own to double, so none of the
    // three texts may turn into 0.
    ads::AdCoVideoAdCalling::is_reward_double = true;
    engine.frame(1.f / 60.f);
    for (auto* t :
         {manager().istPrizeTextWin.get(), manager().sndPrizeTextWin.get(), manager().thirdPrizeTextWin.get()})
        EXPECT_NE(t->text(), "0");
    EXPECT_EQ(manager().sndPrizeTextWin->text(), "5000");
}

TEST_F(DoubleRewardTest, TheDoubleButtonShowsOnlyWhileAVideoIsReady) {
    EXPECT_FALSE(manager().Reward_Btn->activeSelf());
    // Raised before the race is built, so the new race finds the video ready in its first frame.
    ads::AdCoVideoAdCalling::is_reward_btn = true;
    buildRace();
    engine.frame(1.f / 60.f);
    EXPECT_TRUE(manager().Reward_Btn->activeSelf());
    EXPECT_FALSE(manager().Reward_Btn->activeInHierarchy());  // on the win panel, hidden until the result
}

}  // namespace
