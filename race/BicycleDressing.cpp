/*
 * Changes the materials of a bicycle and its rider by finding child objects by path and writing
 * edited material lists back to their renderers. A missing child or renderer is skipped, so an
 * incomplete model is dressed as far as it goes. paint and dressRider replace one entry per part
 * and leave the others in place. The only state held here is the count of seeds dealt, which a
 * process reset clears.
 */
#include "race/BicycleDressing.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

#include <utility>

namespace race {

namespace {
engine::MeshRenderer* rendererAt(const engine::GameObject& bicycle, const char* path) {
    engine::Transform* t = bicycle.transform().find(path);
    return t ? t->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
}
}  // namespace

// The part number is used as an index without a check, so the caller must keep it within kParts.
// An empty list can also mean that the part has no renderer.
MaterialList BicycleDressing::partMaterials(const engine::GameObject& bicycle, int part) {
    const engine::MeshRenderer* r = rendererAt(bicycle, kParts[static_cast<std::size_t>(part)]);
    return r ? r->sharedMaterials() : MaterialList{};
}

void BicycleDressing::setPartMaterials(engine::GameObject& bicycle, int part, MaterialList materials) {
    if (engine::MeshRenderer* r = rendererAt(bicycle, kParts[static_cast<std::size_t>(part)]))
        r->setSharedMaterials(std::move(materials));
}

namespace {
std::uint64_t racesDressed = 0;
const bool registered = engine::registerProcessReset([] { racesDressed = 0; });
}  // namespace

// Each call gives a different seed even for the same runSeed, because the count is raised before
// mixing; after a process reset the same calls deal the same seeds again. The mixing relies on
// unsigned arithmetic wrapping around.
std::uint64_t BicycleDressing::dealSeed(std::uint64_t runSeed) {
    // A splitmix step keeps neighbouring seeds and counts far apart.
    std::uint64_t z = runSeed * 0x9E3779B97F4A7C15ull + ++racesDressed * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void BicycleDressing::shuffle(MaterialList& palette, engine::Random& random) {
    const int n = static_cast<int>(palette.size());
    // Each place swaps with itself or a later one, so entries already dealt are not moved again.
    // The drawn index has to stay below n.
    for (int i = 0; i < n; ++i)
        std::swap(palette[static_cast<std::size_t>(i)], palette[static_cast<std::size_t>(random.range(i, n))]);
}

void BicycleDressing::paint(engine::GameObject& bicycle, const std::shared_ptr<engine::Material>& colour) {
    for (std::size_t part = 0; part < kParts.size(); ++part) {
        engine::MeshRenderer* r = rendererAt(bicycle, kParts[part]);
        if (!r) continue;
        MaterialList own = r->materials();
        const auto slot = static_cast<std::size_t>(kColourSlots[part]);
        // A part with too few materials to have a colour slot keeps its look.
        if (slot >= own.size()) continue;
        own[slot] = colour;
        r->setSharedMaterials(std::move(own));
    }
}

// Tries each rider path in turn and returns the first that has the named child, so a rider under
// the frame wins over one beside it.
engine::GameObject* BicycleDressing::riderPart(const engine::GameObject& bicycle, const std::string& name) {
    // The rider sits under the frame or, swaying on its own, beside it.
    for (const char* rider :
         {"bicycle_fullSusp_body/char_anim_Enemy/Cyclist_Man_Character", "char_anim_Enemy/Cyclist_Man_Character"})
        if (engine::Transform* t = bicycle.transform().find(std::string(rider) + "/" + name)) return &t->gameObject();
    return nullptr;
}

void BicycleDressing::dressRider(engine::GameObject& bicycle, const MaterialList& outfit) {
    for (std::size_t i = 0; i < kRiderParts.size(); ++i) {
        // Maps the rider part to its material in the outfit; when the outfit is too short for that
        // entry, the part is left as it is.
        const auto entry = static_cast<std::size_t>(kOutfitEntry[i]);
        engine::GameObject* part = riderPart(bicycle, kRiderParts[i]);
        auto* r = part ? part->getComponent<engine::Renderer>() : nullptr;  // skinned parts too
        if (!r || entry >= outfit.size()) continue;
        MaterialList own = r->materials();
        // Gives a renderer without materials one slot, so that the write to index 0 is valid.
        if (own.empty()) own.resize(1);
        own[0] = outfit[entry];
        r->setSharedMaterials(std::move(own));
    }
}

// Reads the slot that paint fills on part 2, letting that one part speak for the whole bicycle;
// null when the part, its renderer or the slot is missing.
std::shared_ptr<engine::Material> BicycleDressing::colourOf(const engine::GameObject& bicycle) {
    const MaterialList body = partMaterials(bicycle, 2);
    return body.size() > static_cast<std::size_t>(kColourSlots[2]) ? body[static_cast<std::size_t>(kColourSlots[2])]
                                                                   : nullptr;
}

}  // namespace race
