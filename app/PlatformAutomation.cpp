// What the phone's services were told, as `print state` reports it: the last host calls and
// the games service's sign-in, achievements and leaderboards.
#include "app/App.h"
#include "platform/DesktopHost.h"
#include "platform/LocalGamesService.h"

namespace app {

namespace {
// The last host calls, oldest first: {"name", "args": [...]}.
nlohmann::json hostState() {
    nlohmann::json calls = nlohmann::json::array();
    if (const auto* desktop = dynamic_cast<const platform::DesktopHost*>(&platform::HostActivity::ctx()))
        for (const auto& call : desktop->log().calls()) calls.push_back({{"name", call.name}, {"args", call.args}});
    return calls;
}

// {"signedIn", "achievements": {id: percent}, "leaderboards": {id: best score}}.
nlohmann::json gamesState() {
    const auto* local = platform::LocalGamesService::local();
    if (!local) return {{"signedIn", platform::GamesService::current().isSignedIn()}};
    nlohmann::json achievements = nlohmann::json::object();
    for (const auto& [id, percent] : local->achievements()) achievements[id] = percent;
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [id, score] : local->leaderboards()) boards[id] = static_cast<long>(score);
    return {{"signedIn", local->isSignedIn()}, {"achievements", achievements}, {"leaderboards", boards}};
}
}  // namespace

void wirePlatformAutomation(Automation& a) {
    a.addStateField("host", hostState);
    a.addStateField("games", gamesState);
}

}  // namespace app
