#pragma once
// Facts about the device the game runs on, as the phone would report them.
#include <string>

namespace platform {

struct DeviceFacts {
    std::string packageName = "com.zorvik.bicycle";
    std::string version;
    std::string language = "en";
    std::string os = "Linux";
    std::string model = "desktop";
    bool touchScreen = false;  // the player taps (a phone) rather than clicks (a desktop)
};

/// The facts of this machine (the version is the build's).
DeviceFacts deviceFacts();

}  // namespace platform
