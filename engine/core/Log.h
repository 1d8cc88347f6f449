#pragma once
// One plain diagnostic line to the platform log (stderr on the desktop).
// Tests may capture the lines to check that a refusal said exactly one thing.
#include <fmt/format.h>

#include <functional>
#include <string>

namespace engine {

/// Writes one line. A trailing newline is added.
void logLine(const std::string& line);

/// Formats and writes one line.
template <typename... Args>
void logf(fmt::format_string<Args...> f, Args&&... args) {
    logLine(fmt::format(f, std::forward<Args>(args)...));
}

/// Redirects every line to `sink` until the returned guard is destroyed (tests only).
class LogCapture {
public:
    explicit LogCapture(std::function<void(const std::string&)> sink);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    std::function<void(const std::string&)> previous_;
};

}  // namespace engine
