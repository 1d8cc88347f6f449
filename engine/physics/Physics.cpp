/*
 * Holds one process-wide table of which layers collide and sends ray casts on to the active
 * scene's world. Changes to the table raise a revision number, which a world compares with the one
 * it last saw to know when its collision filters are stale.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <cmath>

namespace engine {

namespace {
struct LayerMatrix {
    std::array<std::uint32_t, 32> rows;
    std::uint32_t revision = 0;
    void reset() {
        rows.fill(Physics::allLayers);
        ++revision;
    }
};

LayerMatrix& matrix() {
    static LayerMatrix m;
    // Hooks the table into the process reset once, on first use; the lambda needs no capture
    // because m is static.
    static const bool registered = registerProcessReset([] { m.reset(); });
    (void)registered;
    return m;
}

bool validLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        logf("ignoreLayerCollision: layers {} and {} must both be in 0..31", a, b);
        return;
    }
    LayerMatrix& m = matrix();
    // Both rows change together, so the table stays symmetric: ignoring 2 and 5 clears bit 5 in
    // row 2 and bit 2 in row 5.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        m.rows[a] &= ~bitB;
        m.rows[b] &= ~bitA;
    } else {
        m.rows[a] |= bitB;
        m.rows[b] |= bitA;
    }
    ++m.revision;
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (matrix().rows[a] >> b & 1u) == 0;
}

std::uint32_t Physics::collisionMask(int layer) { return validLayer(layer) ? matrix().rows[layer] : 0u; }

bool Physics::layersCollide(int a, int b) { return validLayer(b) && (collisionMask(a) >> b & 1u) != 0; }

std::uint32_t Physics::matrixRevision() { return matrix().revision; }

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit) {
    if (!Engine::exists()) return false;
    return Engine::current().activeScene().physics().raycast(origin, direction, maxDistance, layerMask, hit);
}

}  // namespace engine
