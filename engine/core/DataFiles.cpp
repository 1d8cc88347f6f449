#include "engine/core/DataFiles.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

std::string dataFile(const std::string& relative) {
    const char* dir = std::getenv("ZORVIK_DATA");
    const std::string base = dir && *dir ? dir : ZORVIK_SOURCE_DIR "/data";
    return base + "/" + relative;
}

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
