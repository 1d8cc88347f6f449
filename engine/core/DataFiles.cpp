/*
 * Looks up the data folder afresh on each call, trying the environment variable, the installed
 * folder and the source tree in that order, and reads whole files from it as unchanged bytes.
 */
#include "engine/core/DataFiles.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// <prefix>/share/zorvik/data for a binary installed as <prefix>/bin/zorvik; empty when absent.
std::string installedDataDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // The two parent steps drop the file name and then bin: /opt/game/bin/zorvik gives /opt/game,
    // and so /opt/game/share/zorvik/data.
    const std::filesystem::path data = exe.parent_path().parent_path() / "share" / "zorvik" / "data";
    return std::filesystem::is_directory(data, ec) ? data.string() : std::string();
}
}  // namespace

std::string dataDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ZORVIK_DATA"); dir && *dir) return dir;
    if (std::string installed = installedDataDirectory(); !installed.empty()) return installed;
    return ZORVIK_SOURCE_DIR "/data";
}

std::string dataFile(const std::string& relative) { return dataDirectory() + "/" + relative; }

std::optional<std::string> readDataFile(const std::string& relative) {
    const std::string path = dataFile(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logf("data: cannot read {}", path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
