#pragma once
// Where the game's data files (tracks, economy) are read from.
#include <optional>
#include <string>

namespace engine {

/// The folder the data files are read from: $ZORVIK_DATA when set; else, for an installed game,
/// share/zorvik/data beside the binary's bin/ folder when it exists; else the source tree's data/.
std::string dataDirectory();
/// Full path of data file `relative` ("economy.json", "tracks/ClassicRaceMode.json") in dataDirectory().
std::string dataFile(const std::string& relative);
/// The whole file, or nothing (with one log line) when it cannot be read.
std::optional<std::string> readDataFile(const std::string& relative);

}  // namespace engine
