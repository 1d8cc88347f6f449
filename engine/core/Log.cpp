/*
 * Lines go to one process-wide sink while one is set, else to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogCapture::LogCapture(std::function<void(const std::string&)> s) : previous_(std::move(sink())) {
    sink() = std::move(s);
}

// Captures must end in reverse order of creation, or an ended one's sink comes back.
LogCapture::~LogCapture() { sink() = std::move(previous_); }

}  // namespace engine
