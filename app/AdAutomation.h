#pragma once
// The ads in automation: `print state` gains "ads", and the `ads` command tunes the desktop's
// house networks and the internet check, so a script can walk every failover path.
#include "app/Automation.h"

namespace app {

void registerAdAutomation(Automation& a);

}  // namespace app
