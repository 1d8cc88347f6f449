#pragma once
// The one installed instance of a platform service: `Default` until another is installed, and
// back to `Default` at every process reset (each test starts from the desktop's stand-ins).
#include "engine/core/ProcessState.h"

#include <memory>

namespace platform {

template <typename Base, typename Default>
class ServiceSlot {
public:
    static Base& get() { return *slot(); }
    static void install(std::unique_ptr<Base> service) {
        if (service) slot() = std::move(service);
    }

private:
    static std::unique_ptr<Base>& slot() {
        static std::unique_ptr<Base> service = std::make_unique<Default>();
        static const bool registered = engine::registerProcessReset([] { service = std::make_unique<Default>(); });
        (void)registered;
        return service;
    }
};

}  // namespace platform
