/*
 * Turns the command line into an Options value, or into an exit code when the run should stop.
 * Most values are written by CLI11 straight into the caller's struct, so an option left out keeps
 * its default there. The seed and the rider's skill pass through local strings and are copied over
 * only after parsing has succeeded.
 */
#include "app/Options.h"

#include "engine/core/DataFiles.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace app {

namespace {
// A seed is a plain decimal the engine's 64-bit seed holds: no sign, no hex, no wrap-around.
std::string seedProblem(const std::string& text) {
    const std::string range = "a seed is a whole number from 0 to " +
                              std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " + text;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return range;
    // strtoull sets errno only on overflow, so an old value must be cleared first. The result
    // can't tell: 18446744073709551616 is clamped to 18446744073709551615, itself a valid seed.
    errno = 0;
    std::strtoull(text.c_str(), nullptr, 10);
    return errno == ERANGE ? range : std::string();
}

// Seconds in 0.1 to 15: a transfer needs some time, and the game's own limit is the most.
std::string adTimeoutProblem(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The number must use up the whole text: "5s" stops at the s and is refused. "nan" parses but
    // fails both comparisons below.
    const bool whole = !text.empty() && end == text.c_str() + text.size();
    return whole && seconds >= 0.1 && seconds <= 15.0 ? std::string() : "not in range 0.1 to 15 seconds: " + text;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Zorvik: bicycle racing"};
    cli.set_version_flag("--version",
                         [] { return std::string("zorvik ") + ZORVIK_VERSION + "\ndata: " + engine::dataDirectory(); });
    cli.add_flag("--headless", o.headless, "Run the loop with no rendering and no sound, as fast as it can");
    cli.add_flag("--offscreen", o.offscreen, "Render without a display");
    cli.add_option("--profile", o.profile,
                   "Profile database (default $XDG_DATA_HOME/zorvik/profile.db; :memory: for none)");
    std::string seed;
    cli.add_option("--seed", seed, "Random seed (0 to 18446744073709551615)")
        ->check(CLI::Validator(seedProblem, "UINT64"));
    cli.add_option("--scene", o.scene, "Start in this scene");
    cli.add_option("--fps", o.fps, "Frames per second of a fixed-step run (10 to 1000)")->check(CLI::Range(10, 1000));
    cli.add_option("--laps", o.laps, "Laps of a track started directly")->check(CLI::Range(1, 3));
    cli.add_option("--ad-server", o.adServer, "Ad configuration server URL");
    cli.add_option("--ad-timeout", o.adTimeout, "Longest an ad configuration transfer may take, in seconds (0.1 to 15)")
        ->check(CLI::Validator(adTimeoutProblem, "SECONDS"));
    cli.add_option("--script", o.script, "Automation script to run");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the first frames and quit");
    std::string skill;
    CLI::Option* autopilot =
        cli.add_option("--autopilot", skill, "A built-in rider rides the player's bicycle (novice, average, expert)")
            ->expected(0, 1)
            ->check(CLI::IsMember({"novice", "average", "expert"}));
    cli.add_option("--quality", o.quality,
                   "Draw this run at a quality preset (low, medium, high); the profile's is kept")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too; exit prints their text and
        // gives 0, and a nonzero code for a bad option.
        return cli.exit(e);
    }
    // A bare --autopilot is counted but leaves the skill empty, so the rider is switched on and
    // the default "expert" stands.
    o.autopilot = autopilot->count() > 0;
    if (!skill.empty()) o.autopilotSkill = skill;
    // The validator has already passed this text, so the conversion can't overflow; "007" gives 7.
    if (!seed.empty()) o.seed = std::strtoull(seed.c_str(), nullptr, 10);
    return std::nullopt;
}

}  // namespace app
