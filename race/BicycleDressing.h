#pragma once
// Dressing the bicycles of a race, before its first frame. The player's bicycle takes the
// material lists of the model chosen in the garage; every opponent's bicycle takes one colour
// of a palette shuffled anew each race (no two opponents share one) and its rider an outfit
// drawn at random. Only materials change: the bicycles ride as they did.
//
// Material slots (scenes/prefabs/BikeLooks.h): the colour goes into slot 1 of each wheel,
// slot 2 of the frame and slot 1 of the swing arm; the outfit's first material into slot 0
// of the jersey and trousers, its second into slot 0 of the gloves, goggles, helmet and shoes.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace race {

using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

class BicycleDressing {
public:
    /// The four dressable parts of a bicycle, by child path from its root.
    static constexpr std::array<const char*, 4> kParts{
        "wheels/coll_front_wheel/bicycle_wheel_front", "wheels/coll_rear_wheel/bicycle_wheel_rear",
        "bicycle_fullSusp_body", "bicycle_fullSusp_body/pendulum_hidden/pendulum"};
    /// The slot each part's colour goes into.
    static constexpr std::array<int, 4> kColourSlots{1, 1, 2, 1};
    /// The rider's dressable parts and the outfit entry each takes.
    static constexpr std::array<const char*, 6> kRiderParts{"Jerkin_geo",  "Jean_geo",   "Gloves_geo",
                                                            "Goggles_geo", "Helmet_geo", "Shoue_geo"};
    static constexpr std::array<int, 6> kOutfitEntry{0, 0, 1, 1, 1, 1};

    /// The shared material list of part `part` of `bicycle` (empty when it has none).
    static MaterialList partMaterials(const engine::GameObject& bicycle, int part);
    /// Gives `bicycle`'s part `part` the material list `materials`.
    static void setPartMaterials(engine::GameObject& bicycle, int part, MaterialList materials);
    /// Shuffles `palette` in place: entry i swaps with an entry from i to the end.
    static void shuffle(MaterialList& palette, engine::Random& random);
    /// The seed of the next race's deal of colours and outfits: from the run's seed and the
    /// number of races dressed so far in this process (each call counts one).
    static std::uint64_t dealSeed(std::uint64_t runSeed);
    /// Paints `bicycle` in `colour`, on its own copies of its parts' material lists.
    static void paint(engine::GameObject& bicycle, const std::shared_ptr<engine::Material>& colour);
    /// Dresses `bicycle`'s rider in `outfit` (at least two materials).
    static void dressRider(engine::GameObject& bicycle, const MaterialList& outfit);
    /// The main colour of `bicycle` (its frame's paint), or null.
    static std::shared_ptr<engine::Material> colourOf(const engine::GameObject& bicycle);
    /// The rider's part `name` of `bicycle`, or null.
    static engine::GameObject* riderPart(const engine::GameObject& bicycle, const std::string& name);
};

}  // namespace race
