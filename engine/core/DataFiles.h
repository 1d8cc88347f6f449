#pragma once
// Where the game's data files (tracks, economy) are read from.
#include <optional>
#include <string>

namespace engine {

/// Full path of data file `relative` ("economy.json", "tracks/ClassicRaceMode.json"):
/// under $ZORVIK_DATA when set, else the data/ folder of the source tree.
std::string dataFile(const std::string& relative);
/// The whole file, or nothing (with one log line) when it cannot be read.
std::optional<std::string> readDataFile(const std::string& relative);

}  // namespace engine
