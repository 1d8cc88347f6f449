// The race read-outs and the standings board on the real track: place, laps and speed, the
// four rows with the player's own row, and the board shrinking after an elimination.
#include "RaceFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/Game_Statics.h"
#include "race/RaceReadouts.h"
#include "race/player_info.h"
#include "racemodel/Car.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace {

using race::LapStyle;
using race::RaceReadouts;
using racetest::RaceFixture;

// The cases sit at the edges: 9 is the last place with a text, while 10, 0 and -1 give an empty
// string rather than a wrong ordinal.
TEST(RaceReadouts, PlacesOneToNineHaveTheirOrdinalAndNothingElseHasOne) {
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                                 {9, "9th"}, {0, ""},    {10, ""},   {-1, ""}};
    for (auto [place, text] : cases) EXPECT_EQ(RaceReadouts::positionText(place), text) << place;
}

TEST(RaceReadouts, EachControllerWritesItsLapsInItsOwnStyle) {
    // These plain tests have no fixture, so the engine the text object is created in is made here
    // and must outlive it.
    engine::Engine e;
    auto& text = engine::GameObject::create("Laps").addComponent<engine::ui::Text>();
    // In the last case the target passed in is 2, yet "7/20" is expected: the OfTwenty style
    // ignores the target and writes a fixed 20.
    const std::tuple<LapStyle, int, int, const char*> cases[] = {
        {LapStyle::Slash, 1, 3, "1/3"}, {LapStyle::SpacedSlash, 1, 3, "1 / 3"}, {LapStyle::OfTwenty, 7, 2, "7/20"}};
    for (auto [style, done, target, expected] : cases) {
        RaceReadouts::writeLaps(&text, done, target, style);
        EXPECT_EQ(text.text(), expected);
    }
}

TEST(RaceReadouts, TheLossPanelEntryTakesThThroughoutPastThird) {
    EXPECT_EQ(RaceReadouts::rankEntry("Alex", 5), "Alex Rank 5th");
    // Only 1, 2 and 3 have a suffix of their own. 21 takes "th" here, not the "st" of ordinary
    // English, and unlike positionText() there is no upper limit at 9.
    const std::pair<int, const char*> cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {21, "th"}};
    for (auto [place, suffix] : cases) EXPECT_EQ(RaceReadouts::ordinalSuffix(place), suffix) << place;
}

class StandingsTest : public RaceFixture {
protected:
    // Kept from the first look: once the race is over the HUD hides it, and find() sees
    // only active objects.
    race::Game_Statics& board() {
        // A fixture object lives for one test, so the kept reference never reaches into another
        // test's race. A test that rebuilt the race would have to clear board_ first.
        if (!board_) board_ = engine::GameObject::find("Game_Statics")->getComponent<race::Game_Statics>();
        return *board_;
    }
    engine::Ref<race::Game_Statics> board_;

    /// A race order of `riders` records with the player at `place` (extra riders are
    /// added to the scene when the track's field is smaller).
    void arrangeOrder(int riders, int place) {
        // Collects the opponents from allCars, skipping empty references and the player, who is
        // put in at the wanted place at the end.
        std::vector<engine::Ref<racemodel::Car>> others;
        for (auto& c : order().allCars)
            if (c && !c->isPlayer()) others.push_back(c);
        // Fills the field up to riders - 1 opponents. With four on the track and riders = 9, i
        // runs from 4 to 7 and adds Extra4 to Extra7, which makes eight.
        for (int i = static_cast<int>(others.size()); i < riders - 1; ++i) {
            auto& extra = engine::GameObject::create("Extra" + std::to_string(i));
            extra.setTag("Enemy");
            others.emplace_back(&extra.addComponent<racemodel::Car>());
        }
        // Cuts a larger field down to size. After the loop there are at least riders - 1 entries,
        // so this never pads the list with empty references. riders must be 1 or more.
        others.resize(static_cast<std::size_t>(riders - 1));
        // With riders - 1 opponents in the list, place may be anything from 1 to riders; the last
        // place inserts at the end.
        others.insert(others.begin() + (place - 1), engine::Ref<racemodel::Car>(order().playerCar()));
        order().newwCarlist = others;
        racemodel::RaceController::playerCyclePos = place;
    }

    // The player's row is told from the others by its colour alone, so the other rows must have a
    // different one for the checks to mean anything.
    static bool onPlayersBackground(const race::player_info& row, const race::Game_Statics& b) {
        return row.background->color() == b.player_score_board_color;
    }
};

TEST_F(StandingsTest, BeforeTheFirstOrderingThePlaceKeepsTheTextTheSceneGaveIt) {
    manager().playerPositionText->setText("--");
    // Place 0 means no ordering has run yet. positionText(0) is empty, so writing it would wipe
    // the scene's text instead of keeping it.
    racemodel::RaceController::playerCyclePos = 0;
    manager().ShowPlayerPosition();
    EXPECT_EQ(manager().playerPositionText->text(), "--");
    racemodel::RaceController::playerCyclePos = 4;
    manager().ShowPlayerPosition();
    EXPECT_EQ(manager().playerPositionText->text(), "4th");
}

TEST_F(StandingsTest, SixthOfNineShowsTheFirstThreeAndThePlayersOwnRowWithRankSix) {
    engine.frame(1.f / 60.f);
    // An ASSERT, as the rows are indexed up to 3 below.
    ASSERT_EQ(board().pos.size(), 4u);
    arrangeOrder(9, 6);
    board().refresh();
    const auto& rows = board().pos;
    const auto& list = order().newwCarlist;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->Rank->text(), std::to_string(i + 1));
        EXPECT_EQ(rows[i]->Name->text(), list[i]->gameObject().name());
        EXPECT_FALSE(onPlayersBackground(*rows[i], board()));
    }
    // Places 4 and 5 are left out: the fourth row jumps to the player and shows the real rank 6,
    // not the row number 4.
    EXPECT_EQ(rows[3]->Rank->text(), "6");
    EXPECT_EQ(rows[3]->Name->text(), player().name());
    EXPECT_TRUE(onPlayersBackground(*rows[3], board()));
    // The last row sits under the board itself, the first three in the Rank container.
    EXPECT_EQ(rows[3]->transform().parent(), &board().transform());
    EXPECT_EQ(rows[0]->transform().parent(), &board().Rank->transform());
}

TEST_F(StandingsTest, ThirdPlaceShowsRidersOneToFourWithTheThirdRowOnThePlayersBackground) {
    engine.frame(1.f / 60.f);
    arrangeOrder(6, 3);
    board().refresh();
    const auto& rows = board().pos;
    // The player is among the first four here, so row i simply shows rider i, and only the row at
    // index 2 has the player's colour.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i]->Rank->text(), std::to_string(i + 1));
        EXPECT_EQ(rows[i]->Name->text(), order().newwCarlist[i]->gameObject().name());
        EXPECT_EQ(onPlayersBackground(*rows[i], board()), i == 2) << "row " << i;
    }
}

TEST_F(StandingsTest, ASpeedOfTwentyThreeReadsTwentyThreeMphOnTheBoardAndTheReadout) {
    engine.frame(1.f / 60.f);
    arrangeOrder(5, 1);
    order().playerCar()->currentSpeed = 23.f;
    order().newwCarlist[1]->currentSpeed = 23.9f;  // the board truncates
    order().newwCarlist[1]->currentLap = 1;
    board().refresh();
    manager().ShowPlayerPosition();
    EXPECT_EQ(board().pos[0]->Speed->text(), "23 MPH");
    EXPECT_EQ(board().pos[1]->Speed->text(), "23 MPH");
    EXPECT_EQ(board().pos[1]->Lap->text(), "1/1");
    EXPECT_EQ(manager().bikeSpeedText->text(), "23 MPH");
    // The player has done no lap while the rider behind has done one, so "0/1" against "1/1" shows
    // that each text takes the lap count of its own rider.
    EXPECT_EQ(manager().CurrentLap->text(), "0/1");
}

TEST_F(StandingsTest, AnEliminationDownToThreeLeavesThreeRowsThatKeepUpdating) {
    engine.frame(1.f / 60.f);
    arrangeOrder(5, 2);
    auto& list = order().newwCarlist;
    // Drops places 4 and 5. The player is second and stays in the order, so no separate player's
    // row is needed.
    list.resize(3);
    board().Update_List();
    engine.frame(1.f / 60.f);  // the dropped row goes at the end of the frame
    ASSERT_EQ(board().pos.size(), 3u);
    // The fourth row hangs under the board itself and not in the Rank container, so it is looked
    // up there by its name.
    EXPECT_EQ(board().transform().find("4"), nullptr);
    // `list` refers to the controller's own vector, so it follows the new order assigned here and
    // the loop below compares with current names.
    arrangeOrder(3, 2);
    board().refresh();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board().pos[i]->Name->text(), list[i]->gameObject().name());
    EXPECT_TRUE(onPlayersBackground(*board().pos[1], board()));
}

TEST_F(StandingsTest, OnceTheRaceIsOverTheBoardKeepsItsLastContents) {
    engine.frame(1.f / 60.f);
    arrangeOrder(5, 2);
    board().refresh();
    const std::string leader = board().pos[0]->Name->text();
    shell::tarnwell_engine::gameStatus = shell::GameState::gameOver;
    // Swaps first and third and leaves the player second. A board still refreshing would now show
    // another leader.
    std::swap(order().newwCarlist[0], order().newwCarlist[2]);
    engine.frame(1.f / 60.f);
    EXPECT_EQ(board().pos[0]->Name->text(), leader);
}

}  // namespace
