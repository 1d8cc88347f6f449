#pragma once
// Automation commands that drive the input layer the way a player's fingers, keys and phone
// would (pixels, origin bottom left), plus the screenshot command:
//   touch begin|move|end ID X Y     tilt X Y Z     key down|up|press KEY
//   type TEXT                       focus lost|gained               screenshot FILE
#include "app/Automation.h"

#include <functional>
#include <string>

namespace app {

/// `screenshot` writes the current frame to a file and returns an error text (empty: done).
void registerInputAutomation(Automation& automation, std::function<std::string(const std::string& path)> screenshot);

}  // namespace app
