#pragma once
// Marks the top of a ragdoll: the bodies of its bones are named by their paths under this
// object (Joint::connectedPath). Carries nothing else.
#include "engine/core/Behaviour.h"

namespace engine {

class RagdollRoot : public Behaviour {};

}  // namespace engine
