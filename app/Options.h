#pragma once
// The zorvik command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;   // the same loop with no rendering and no audio device, as fast as it can
    bool offscreen = false;  // render without a display
    std::string profile;     // empty: the default profile location
    std::uint64_t seed = 1;
    std::string scene;  // start here instead of the boot scene
    int fps = 60;       // headless frame rate
    int laps = 1;
    std::string adServer;
    double adTimeout = 15.0;  // seconds a configuration transfer may take in all
    std::string script;
    std::string screenshot;  // write the first frames' picture here and quit
    bool autopilot = false;
    std::string autopilotSkill = "expert";  // novice, average or expert
    std::string quality;                    // low, medium or high: the picture's preset for this run
};

/// Parses argv. Returns the exit code to stop with when the run should not go on
/// (--help, --version, a bad option), nothing otherwise.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
