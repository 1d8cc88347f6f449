#pragma once
// The games service's two screens as the desktop shows them, in the main menu: the
// achievements (every mode's five, with the progress the service holds) and the high-score
// leaderboard (the best score the service holds, under the player's name). The local service
// asks for them; each opens over the menu and closes with its button.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <array>
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace frontend {

class GamesScreens : public engine::Behaviour {
public:
    static constexpr std::size_t kAchievements = 20;  // four modes, five each

    struct Row {
        engine::Ref<engine::ui::Text> progress;
        engine::Ref<engine::ui::Image> bar;
    };

    engine::Ref<engine::GameObject> achievementsPanel, leaderboardPanel;
    std::array<Row, kAchievements> achievementRows;  // in the order of AchievementIds' modes, then roles
    engine::Ref<engine::ui::Text> leaderboardName, leaderboardScore;

    void awake() override;
    void onDestroy() override;

    void ShowAchievements();
    void ShowLeaderboard(const std::string& leaderboardId);
    void CloseAchievements();
    void CloseLeaderboard();

private:
    void open(engine::GameObject& panel);
    void close(engine::GameObject& panel);

    engine::Subscription achievements_, leaderboard_;
};

}  // namespace frontend
