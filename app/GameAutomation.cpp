#include "app/App.h"
#include "shell/tarnwell_engine.h"

namespace app {

void wireGameAutomation(Automation& a) {
    a.addCondition("status", [](const Automation::Args& args, std::string& error) {
        shell::GameState wanted;
        if (args.size() != 1 || !shell::parseGameState(args[0].c_str(), wanted)) {
            error = "usage: status gamePlay|gamePause|gameOver|defaultState";
            return false;
        }
        return shell::tarnwell_engine::gameStatus == wanted;
    });
    a.addStateField("gameStatus", [] { return shell::toString(shell::tarnwell_engine::gameStatus); });
}

} // namespace app
