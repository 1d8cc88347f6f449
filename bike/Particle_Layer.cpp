/*
 * Copies the fixed layer name and order into the instance, and only beside a ParticleSystem.
 */
#include "bike/Particle_Layer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace bike {

void Particle_Layer::start() {
    if (!getComponent<engine::ParticleSystem>()) return;
    sortingLayerName = layerName;
    sortingOrder = layerOrder;
}

}  // namespace bike
