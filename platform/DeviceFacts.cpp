/*
 * Starts from the desktop defaults and overrides system, model and touch input on Android.
 */
#include "platform/DeviceFacts.h"

namespace platform {

DeviceFacts deviceFacts() {
    DeviceFacts f;
    f.version = ZORVIK_VERSION;
#if defined(__ANDROID__)
    f.os = "Android";
    f.model = "phone";
    f.touchScreen = true;
#endif
    return f;
}

}  // namespace platform
