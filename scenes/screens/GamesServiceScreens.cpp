/*
 * Builds the achievements and leaderboard prompts on the menu's canvas and adds the GamesScreens
 * component that runs them. The builders set out the static parts and store in the component
 * pointers to the parts that change: the bars, percentages, name and score. Until those are
 * written, the widgets show empty or zero values. The close buttons call back into the same
 * component.
 */
#include "scenes/screens/GamesServiceScreens.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/GamesScreens.h"
#include "racemodel/AchievementIds.h"
#include "scenes/screens/MenuWidgets.h"

namespace scenes {

namespace {
using engine::GameObject;
using frontend::GamesScreens;
using racemodel::AchievementIds;
using namespace engine::ui;
namespace st = engine::ui::style;

const glm::vec2 kTopLeft{0.f, 1.f}, kBottom{0.5f, 0.f}, kCentre{0.5f, 0.5f}, kLeft{0.f, 0.5f}, kRight{1.f, 0.5f};

// `handler` only names the button object; what a click runs is `fn`. The two are passed
// separately, so they have to be kept in step by hand.
void closeButton(GameObject& box, GamesScreens& screens, const char* handler, void (GamesScreens::*fn)()) {
    Button& b = UiFactory::button(box, handler, "CLOSE", kBottom, {0.f, 20.f}, {220.f, 72.f}, ButtonLook::Secondary);
    engine::Ref<GamesScreens> owner = &screens;
    b.addListener([owner, fn] {
        if (owner) (owner.get()->*fn)();
    });
}

// One achievement, named by its identifier: its title, the bar of its progress and the percentage.
GamesScreens::Row achievementCell(GameObject& box, const std::string& id, const std::string& title, glm::vec2 at) {
    GameObject& cell = UiFactory::rect(id, box, kTopLeft, at, {250.f, 80.f});
    auto& bg = UiFactory::image(cell, st::rgb(0x0A1240, 0.85f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setRaycastTarget(false);
    menu::line("Title", cell, title, 18.f, {0.5f, 1.f}, {0.f, -20.f}, {236.f, 30.f});
    GamesScreens::Row row;
    // The bar covers 12 to 152 of the cell's 250 units, which leaves the right side to the
    // percentage. Both start at zero, and the returned Row is how the component reaches them
    // later.
    row.bar = &UiFactory::bar("Bar", cell, kLeft, {12.f, -16.f}, {140.f, 14.f}, st::kGold, FillMethod::Horizontal, 0.f);
    row.progress =
        &menu::line(id + "_progress", cell, "0%", 20.f, kRight, {-10.f, -16.f}, {60.f, 28.f}, TextAnchor::MiddleRight);
    return row;
}

void buildAchievements(GameObject& canvas, GamesScreens& screens) {
    GameObject& box = menu::prompt(canvas, "achievementsPanel", "TROPHIES", {1120.f, 640.f});
    screens.achievementsPanel = &menu::promptOf(box);
    menu::solidBox(box);
    // Runs on across both loops and is not reset per column, so rows are stored mode by mode:
    // index = mode position * number of roles + role position. achievementRows needs room for
    // every pair, and code that reads it must use the same order.
    std::size_t i = 0;
    float x = 24.f;
    for (const auto mode : AchievementIds::kModes) {
        // Modes form the columns and roles the rows. The steps are the cell size plus a gap, 250 +
        // 20 across and 80 + 8 down, so the third role of the second mode sits at x = 294, y =
        // -272.
        float y = -96.f;
        for (const auto role : AchievementIds::kRoles) {
            screens.achievementRows[i++] =
                achievementCell(box, AchievementIds::id(mode, role), AchievementIds::title(mode, role), {x, y});
            y -= 88.f;
        }
        x += 270.f;
    }
    closeButton(box, screens, "CloseAchievements", &GamesScreens::CloseAchievements);
}

void buildLeaderboard(GameObject& canvas, GamesScreens& screens) {
    GameObject& box = menu::prompt(canvas, "leaderboardPanel", "RANKING", {640.f, 400.f});
    screens.leaderboardPanel = &menu::promptOf(box);
    menu::solidBox(box);
    menu::line("Board", box, "HIGH SCORE", 26.f, {0.5f, 1.f}, {0.f, -110.f}, {560.f, 40.f}).setColor(st::kTextMuted);
    GameObject& row = UiFactory::rect("Row", box, kCentre, {0.f, 0.f}, {560.f, 80.f});
    auto& bg = UiFactory::image(row, st::rgb(0x0A1240, 0.85f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setRaycastTarget(false);
    // The rank is fixed text, as the board shows a single row; only the name and score are kept
    // for updating.
    menu::line("Rank", row, "1", 32.f, kLeft, {20.f, 0.f}, {50.f, 50.f}).setColor(st::kGold);
    screens.leaderboardName =
        &menu::line("leaderboardName", row, "", 28.f, kLeft, {90.f, 0.f}, {270.f, 50.f}, TextAnchor::MiddleLeft);
    screens.leaderboardScore =
        &menu::line("leaderboardScore", row, "0", 32.f, kRight, {-20.f, 0.f}, {180.f, 50.f}, TextAnchor::MiddleRight);
    closeButton(box, screens, "CloseLeaderboard", &GamesScreens::CloseLeaderboard);
}
}  // namespace

void buildGamesServiceScreens(GameObject& canvas) {
    // Added before the builders run, because they take it by reference and fill in its fields.
    auto& screens = canvas.addComponent<GamesScreens>();
    buildAchievements(canvas, screens);
    buildLeaderboard(canvas, screens);
}

}  // namespace scenes
