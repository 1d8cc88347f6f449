#pragma once
// Automation commands that work the UI the way a finger would: each lands as a real touch at
// the target's centre on screen, so a covered or inactive button does not take it.
//   press HANDLER     the active, interactable button bound to HANDLER
//   click NAME        the active UI object NAME (an object name or an a/b/c path)
// and how `print text`, the `text` condition and `print state`'s panels read the UI.
#include "app/Automation.h"

namespace app {

void registerUiAutomation(Automation& automation);

}  // namespace app
