#pragma once
// What the ad configuration server is told about the device. On the desktop: the game's
// version, the system's own description and model, and a random id made once per profile
// and kept in it. Never a hardware identifier; nothing here is read before the player has
// accepted the privacy notice.
#include "engine/net/Http.h"

#include <string>

namespace ads {

struct AdDeviceFacts {
    std::string android_id;  // not on the desktop; never sent
    std::string packageName;
    std::string versionName;
    std::string language;
    std::string osVersion;
    std::string model;
    std::string deviceId;

    /// The facts of this machine and profile (makes the profile's id on first use).
    static AdDeviceFacts collect();
    /// The form fields of a configuration request, in the order the server reads them.
    engine::HttpFields fields(const std::string& appid, const std::string& appname) const;

    /// The profile key holding the random device id.
    static constexpr const char* kDeviceIdKey = "AdDeviceId";
};

}  // namespace ads
