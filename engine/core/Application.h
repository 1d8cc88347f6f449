#pragma once
// What the game asks of the program around it: to quit, or to switch the window to full
// screen. The game only records the wish; the app's loop reads it once a frame (so a quit asked
// for from a button ends the run after that frame, with the frame's profile writes committed).
#include <optional>

namespace engine {

class Application {
public:
    /// Asks the program to end after the current frame.
    static void quit();
    static bool quitRequested();

    /// Asks for full screen (true) or a window (false); the app applies it when it can.
    static void setFullscreen(bool on);
    /// The last wish not yet taken by the app, cleared by taking it.
    static std::optional<bool> takeFullscreenRequest();
};

}  // namespace engine
