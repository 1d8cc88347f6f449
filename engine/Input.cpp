#include "engine/Input.h"

namespace engine {
void Input::beginFrame() {}
} // namespace engine
