#include "platform/DeviceFacts.h"

namespace platform {

DeviceFacts deviceFacts() {
    DeviceFacts f;
    f.version = ZORVIK_VERSION;
    return f;
}

}  // namespace platform
