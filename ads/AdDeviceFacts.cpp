/*
 * Collects the device facts and lays them out as form fields. `collect` starts from the platform
 * layer's values, adds system details from `uname` and the Linux DMI entry, and takes the id from
 * the profile; `fields` then only reads the filled struct. A failed `uname` or DMI read leaves its
 * fields as they were.
 */
#include "ads/AdDeviceFacts.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "platform/DeviceFacts.h"

#include <sys/utsname.h>

#include <fstream>
#include <random>

namespace ads {

namespace {
// The language by the name the server knows it by.
std::string languageName(const std::string& code) {
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},    {"de", "German"}, {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"},
        {"pt", "Portuguese"}, {"nl", "Dutch"},  {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"}};
    // `rfind` from position 0 tests the prefix only, so "de" and "de_DE" both give "German".
    for (const auto& [c, name] : names)
        if (code.rfind(c, 0) == 0) return name;
    return "Unknown";
}

std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // A file that cannot be opened leaves `line` empty, which `collect` takes as no answer.
    std::getline(in, line);
    return line;
}

std::string randomId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Thirty-two draws of 4 bits each give a 128-bit id in hex.
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

std::string profileDeviceId() {
    engine::Prefs& prefs = engine::prefs();
    std::string id = prefs.getString(AdDeviceFacts::kDeviceIdKey, "");
    if (id.empty()) {
        id = randomId();
        // Stored as soon as it is made, so later calls read this id back instead of drawing
        // another.
        prefs.setString(AdDeviceFacts::kDeviceIdKey, id);
    }
    return id;
}
}  // namespace

AdDeviceFacts AdDeviceFacts::collect() {
    const platform::DeviceFacts device = platform::deviceFacts();
    AdDeviceFacts f;
    f.packageName = device.packageName;
    f.versionName = device.version;
    f.language = languageName(device.language);
    utsname system{};
    if (uname(&system) == 0) {
        f.osVersion = std::string(system.sysname) + " " + system.release;
        f.model = system.machine;
    }
    // `uname` reports only the machine type, such as "x86_64", so a product name replaces it when
    // there is one.
    if (std::string product = firstLine("/sys/devices/virtual/dmi/id/product_name"); !product.empty())
        f.model = product;
    f.deviceId = profileDeviceId();
    return f;
}

engine::HttpFields AdDeviceFacts::fields(const std::string& appid, const std::string& appname) const {
    return {{"id", deviceId}, {"AppId", appid},     {"appver", versionName}, {"osver", osVersion},
            {"model", model}, {"appname", appname}, {"language", language}};
}

}  // namespace ads
