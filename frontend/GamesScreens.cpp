/*
 * Fills two menu panels from the local games service and opens or closes them through PanelMotion.
 * awake subscribes to the service's two events, so a request raised there runs the matching Show
 * method, which writes its texts and bars before the panel opens. The numbers are read at each
 * showing and do not follow later changes while a panel stays open.
 */
#include "frontend/GamesScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/PanelMotion.h"
#include "platform/LocalGamesService.h"
#include "racemodel/AchievementIds.h"
#include "shell/PlayerPrefsScript.h"

#include <cmath>

namespace frontend {

namespace {
constexpr float kBackdropAlpha = 0.6f;
}  // namespace

void GamesScreens::awake() {
    achievements_ = platform::LocalGamesService::achievementsOpened.subscribe([this] { ShowAchievements(); });
    leaderboard_ = platform::LocalGamesService::leaderboardOpened.subscribe(
        [this](const std::string& id) { ShowLeaderboard(id); });
}

// The subscribed lambdas capture this, so both subscriptions end with the object.
void GamesScreens::onDestroy() {
    achievements_.reset();
    leaderboard_.reset();
}

void GamesScreens::ShowAchievements() {
    const auto* service = platform::LocalGamesService::local();
    // i runs on across both loops, so rows are matched by position: with five roles a mode, mode 1
    // and role 2 land in row 1 * 5 + 2 = 7.
    std::size_t i = 0;
    for (const auto mode : racemodel::AchievementIds::kModes)
        for (const auto role : racemodel::AchievementIds::kRoles) {
            const double p = service ? service->progress(racemodel::AchievementIds::id(mode, role)) : 0.0;
            const Row& row = achievementRows[i++];
            // Rounding down keeps 99.9 at "99%", so unfinished progress never reads as 100%; the
            // bar takes the unrounded 0.999.
            if (row.progress) row.progress->setText(std::to_string(static_cast<int>(std::floor(p))) + "%");
            if (row.bar) row.bar->setFillAmount(static_cast<float>(p / 100.0));
        }
    if (achievementsPanel) open(*achievementsPanel);
}

void GamesScreens::ShowLeaderboard(const std::string& leaderboardId) {
    const auto* service = platform::LocalGamesService::local();
    if (leaderboardName) leaderboardName->setText(shell::PlayerPrefsScript::playerName());
    if (leaderboardScore) leaderboardScore->setText(std::to_string(service ? service->bestScore(leaderboardId) : 0));
    if (leaderboardPanel) open(*leaderboardPanel);
}

void GamesScreens::CloseAchievements() {
    if (achievementsPanel) close(*achievementsPanel);
}

void GamesScreens::CloseLeaderboard() {
    if (leaderboardPanel) close(*leaderboardPanel);
}

void GamesScreens::open(engine::GameObject& panel) {
    PanelMotion::popIn(panel, {0.f, 0.f}, glm::vec3(1.f), kBackdropAlpha);
}

void GamesScreens::close(engine::GameObject& panel) {
    PanelMotion::popOut(panel, {0.f, 0.f}, glm::vec3(PanelMotion::kClosedScale), 0.f);
}

}  // namespace frontend
