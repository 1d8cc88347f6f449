/*
 * Holds the game's two wishes for the program in process-wide variables: a quit stays asked, a
 * full-screen wish is handed over once, and the registered process reset clears both.
 */
#include "engine/core/Application.h"

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
bool quitAsked = false;
std::optional<bool> fullscreenAsked;

const bool registered = registerProcessReset([] {
    quitAsked = false;
    fullscreenAsked.reset();
});
}  // namespace

void Application::quit() { quitAsked = true; }

bool Application::quitRequested() { return quitAsked; }

void Application::setFullscreen(bool on) { fullscreenAsked = on; }

std::optional<bool> Application::takeFullscreenRequest() {
    const std::optional<bool> asked = fullscreenAsked;
    fullscreenAsked.reset();
    return asked;
}

}  // namespace engine
