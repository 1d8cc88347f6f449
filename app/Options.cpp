#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Zorvik: bicycle racing"};
    cli.set_version_flag("--version", std::string("zorvik ") + ZORVIK_VERSION);
    cli.add_flag("--headless", o.headless, "Run the loop with no rendering and no sound, as fast as it can");
    cli.add_flag("--offscreen", o.offscreen, "Render without a display");
    cli.add_option("--profile", o.profile,
                   "Profile database (default $XDG_DATA_HOME/zorvik/profile.db; :memory: for none)");
    cli.add_option("--seed", o.seed, "Random seed");
    cli.add_option("--scene", o.scene, "Start in this scene");
    cli.add_option("--fps", o.fps, "Headless frames per second")->check(CLI::Range(1, 1000));
    cli.add_option("--laps", o.laps, "Laps of a track started directly")->check(CLI::Range(1, 3));
    cli.add_option("--ad-server", o.adServer, "Ad configuration server URL");
    cli.add_option("--script", o.script, "Automation script to run");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the first frames and quit");
    cli.add_flag("--autopilot", o.autopilot, "A built-in rider rides the player's bicycle");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
