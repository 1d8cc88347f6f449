/*
 * Builds the pick-ups of a course in two halves under one "Power_Ups" object: a template for each
 * kind of item, kept inactive, and groups of three empty spots that mark where items may stand. A
 * kind's look sets the colour, names, duration and glyph, and these feed the model, the shimmer,
 * the burst and the icon, so the parts of one item match. The templates and spots are handed to
 * the Power_Ups component, which does the dealing; no item is placed on the course here.
 */
#include "scenes/prefabs/TrackItems.h"

#include "bike/CrossFade.h"
#include "bike/Item.h"
#include "bike/ItemBurst.h"
#include "bike/Particle_Layer.h"
#include "bike/PowerParticleHandler.h"
#include "bike/Power_Ups.h"
#include "bike/Rotate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "scenes/tracks/TrackLayout.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace scenes {

namespace {
using engine::GameObject;
using engine::MeshFactory;
using shell::TypeItem;

// Applied to the spinning model only, so the coin's 1.1 m disc becomes about 1.49 m across while
// the trigger box and the shimmer keep their sizes.
constexpr float kItemModelScale = 1.35f;  // the shapes below are drawn for 1 m across; riders read them larger

struct ItemLook {
    const char* name;
    glm::vec4 colour;
    float duration;  // s
    const char* glyph;
};

constexpr float kSprintSeconds = 3, kBoostSprintSeconds = 4, kSlowSeconds = 3;

// The name is also the stem for the burst and icon objects, as in "ItemBonusBurst". A duration of
// 0 marks a kind with no timed effect, such as the coin.
ItemLook lookOf(TypeItem kind) {
    const glm::vec4 colour = itemColour(kind);
    switch (kind) {
    case TypeItem::Bonus: return {"ItemBonus", colour, 0.f, "$"};
    case TypeItem::ItemBoost: return {"ItemBoost", colour, kBoostSprintSeconds, "N"};
    case TypeItem::ItemSprint: return {"ItemSprint", colour, kSprintSeconds, ">"};
    case TypeItem::ItemSlow: return {"ItemSlow", colour, kSlowSeconds, "~"};
    default: return {"Item", colour, 0.f, ""};
    }
}

// The left-handed form turns local +z towards `forward`, matching the x right, y up, z forward
// axes used here; the right-handed one would face the spots backwards. `forward` must not be zero
// or vertical.
glm::quat facing(const glm::vec3& forward) { return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)); }

GameObject& piece(const char* name, std::shared_ptr<engine::Mesh> mesh, const glm::vec4& colour, GameObject& parent,
                  glm::vec3 at, glm::vec3 angles = glm::vec3(0.f)) {
    auto& o = GameObject::create(name, &parent.transform());
    o.addComponent<engine::MeshRenderer>(std::move(mesh), engine::makeMaterial(colour, true, name));
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(angles);
    return o;
}

glm::vec4 lighter(const glm::vec4& c) { return {glm::mix(glm::vec3(c), glm::vec3(1.f), 0.55f), c.a}; }

// What spins: a shape a rider reads at a glance, in the kind's colour.
void buildModel(TypeItem kind, const glm::vec4& c, GameObject& model) {
    switch (kind) {
    case TypeItem::Bonus:  // a coin standing on its rim
        // The quarter turn about x stands the disc up; the shimmer uses the same shape unturned to
        // lie flat. The rim needs the same turn to stay around it.
        piece("Coin", MeshFactory::cylinder(0.55f, 0.14f, 24), c, model, {0, 0, 0}, {90, 0, 0});
        piece("CoinRim", MeshFactory::torus(0.55f, 0.06f, 24, 6), lighter(c), model, {0, 0, 0}, {90, 0, 0});
        break;
    case TypeItem::ItemBoost:  // a nitro canister with bright bands
        piece("Canister", MeshFactory::capsule(0.3f, 1.1f, 16), c, model, {0, 0, 0});
        piece("BandTop", MeshFactory::torus(0.31f, 0.05f, 16, 6), lighter(c), model, {0, 0.25f, 0});
        piece("BandLow", MeshFactory::torus(0.31f, 0.05f, 16, 6), lighter(c), model, {0, -0.25f, 0});
        break;
    case TypeItem::ItemSprint:  // an arrow pointing the way
        // The turn about x takes the cone's axis from y to z, so the arrow lies along the item's
        // forward axis with its shaft behind.
        piece("Head", MeshFactory::cone(0.42f, 0.6f, 16), c, model, {0, 0, 0.25f}, {90, 0, 0});
        piece("Shaft", MeshFactory::box({0.28f, 0.28f, 0.6f}), lighter(c), model, {0, 0, -0.3f});
        break;
    case TypeItem::ItemSlow:  // a snail's shell in a ring
        piece("Shell", MeshFactory::sphere(0.42f, 16, 10), c, model, {0, 0, 0});
        piece("Coil", MeshFactory::torus(0.52f, 0.07f, 24, 6), lighter(c), model, {0, 0, 0}, {90, 0, 0});
        break;
    default: break;
    }
}

std::vector<std::shared_ptr<engine::Texture>> shimmerPages() {
    // Drawn once and kept, so the shimmers of all kinds share the same three textures; the
    // returned vector copies only the pointers.
    static const std::vector<std::shared_ptr<engine::Texture>> pages = [] {
        // The clear colour stays white with zero alpha, so texels blended between the two fade out
        // without darkening.
        const glm::u8vec4 white{255, 255, 255, 255}, clear{255, 255, 255, 0};
        return std::vector<std::shared_ptr<engine::Texture>>{engine::TextureFactory::softDot(64),
                                                             engine::TextureFactory::checker(64, 4, white, clear),
                                                             engine::TextureFactory::stripes(64, 4, white, clear)};
    }();
    return pages;
}

// A flickering disc on the road under the item.
void buildShimmer(const glm::vec4& c, GameObject& item) {
    auto& disc = GameObject::create("Shimmer", &item.transform());
    // Taking off itemLift cancels the height of the item itself: with the item that far above the
    // road, the disc lies 0.05 m over the surface.
    disc.transform().setLocalPosition({0.f, 0.05f - bike::Power_Ups::itemLift, 0.f});
    auto material = engine::makeMaterial({c.r, c.g, c.b, 0.6f}, false, "Shimmer");
    disc.addComponent<engine::MeshRenderer>(MeshFactory::cylinder(0.95f, 0.02f, 24), material);
    disc.addComponent<bike::PowerParticleHandler>().mat = shimmerPages();
}

GameObject& buildBurst(const ItemLook& look, GameObject& parent) {
    auto& burst = GameObject::create(std::string(look.name) + "Burst", &parent.transform());
    burst.transform().setEulerAngles({-90.f, 0.f, 0.f});  // sparks fly up and out
    auto& sparks = burst.addComponent<engine::ParticleSystem>();
    // Starts silent, so the burst gives off nothing until something sets it going.
    sparks.emitting = false;
    sparks.lifetime = 0.8f;
    sparks.startSpeed = 6.f;
    // Sparks spread widely about the upward axis. One going straight up at 6 m/s against a pull of
    // 9 peaks near 2 m after 0.67 s, shortly before its 0.8 s life ends.
    sparks.spreadAngle = 70.f;
    sparks.gravity = {0.f, -9.f, 0.f};
    sparks.startColor = {look.colour.r, look.colour.g, look.colour.b, 0.95f};
    sparks.endColor = {1.f, 1.f, 1.f, 0.f};
    sparks.startSize = 0.35f;
    sparks.endSize = 0.1f;
    burst.addComponent<bike::Particle_Layer>();
    burst.addComponent<bike::ItemBurst>();
    return burst;
}

// The icon that flies to the HUD: a disc in the kind's colour with its glyph.
GameObject& buildIcon(const ItemLook& look, GameObject& parent) {
    using engine::ui::UiFactory;
    // The outer rect carries the disc and the glyph together, so moving it moves both. The
    // cross-fade sits on the disc alone, with the glyph beside it rather than beneath it.
    GameObject& icon = UiFactory::rect(std::string(look.name) + "Icon", parent, {0.5f, 0.5f}, {0, 0}, {72, 72});
    GameObject& disc = UiFactory::rect("Icon", icon, {0.5f, 0.5f}, {0, 0}, {72, 72});
    // The disc ignores raycasts so that a flying icon doesn't catch presses meant for the HUD
    // under it.
    UiFactory::image(disc, look.colour, engine::ui::BuiltinSprite::Circle).setRaycastTarget(false);
    disc.addComponent<bike::CrossFade>();
    auto& glyph = UiFactory::text("Glyph", icon, look.glyph, 44, engine::ui::FontStyle::Bold);
    UiFactory::outline(glyph, 2.f);
    return icon;
}
}  // namespace

glm::vec4 itemColour(TypeItem kind) {
    switch (kind) {
    case TypeItem::Bonus: return {1.f, 0.8f, 0.12f, 1.f};        // gold
    case TypeItem::ItemBoost: return {0.1f, 0.72f, 1.f, 1.f};    // nitro blue
    case TypeItem::ItemSprint: return {1.f, 0.42f, 0.05f, 1.f};  // orange
    case TypeItem::ItemSlow: return {0.62f, 0.22f, 0.92f, 1.f};  // purple
    default: return glm::vec4(1.f);
    }
}

float itemSpotsAt(const TrackLayout& track, float from, float to) {
    // On a 1000 m course, 980 to 40 becomes 980 to 1040, whose middle of 1010 wraps to 10. From
    // 900 to 40 the middle is 970 and needs no wrap. One subtraction is enough as long as both
    // distances lie within a single lap.
    if (to < from) to += track.length();  // a stretch over the start line
    const float s = (from + to) / 2;
    return s < track.length() ? s : s - track.length();
}

// Doesn't switch the item off itself: it stays out of play only because `parent` is inactive, so a
// caller must pass an inactive parent.
GameObject& buildItemTemplate(TypeItem kind, GameObject& parent) {
    const ItemLook look = lookOf(kind);
    auto& item = GameObject::create(look.name, &parent.transform());
    item.setTag("Item");
    // A trigger reports the rider without blocking the way. It sits on the item rather than the
    // model, so it neither spins nor grows with it.
    item.addComponent<engine::BoxCollider>(glm::vec3(2.2f, 3.f, 1.6f)).setTrigger(true);
    auto& model = GameObject::create("Model", &item.transform());
    model.transform().setLocalScale(glm::vec3(kItemModelScale));
    model.addComponent<bike::Rotate>();
    buildModel(kind, look.colour, model);
    buildShimmer(look.colour, item);

    auto& pickUp = item.addComponent<bike::Item>();
    pickUp.typeItem = kind;
    pickUp.duration = look.duration;
    // The burst and icon are made beside the item, not under it, so they are not among its
    // children and the pick-up reaches them through these references.
    pickUp.effectHit = &buildBurst(look, parent);
    pickUp.Particle_count = &buildIcon(look, parent);
    const auto& sheet = engine::ui::SpriteSheet::builtin();
    pickUp.bonus_icon = sheet.sprite(engine::ui::BuiltinSprite::Circle);
    pickUp.boost_icon = sheet.sprite(engine::ui::BuiltinSprite::Circle);
    return item;
}

bike::Power_Ups& buildTrackItems(const TrackLayout& track) {
    auto& root = GameObject::create("Power_Ups");
    auto& deal = root.addComponent<bike::Power_Ups>();
    // The templates wait out of sight: the deal copies them onto the course.
    auto& templates = GameObject::create("ItemTemplates", &root.transform());
    // Switched off before the templates are added, so they are never active in the scene while
    // they are being put together.
    templates.setActive(false);
    // The order here is the order in Powers: coin, arrow, canister, shell. Code that picks by
    // index would be affected by a change.
    for (TypeItem kind : {TypeItem::Bonus, TypeItem::ItemSprint, TypeItem::ItemBoost, TypeItem::ItemSlow})
        deal.Powers.emplace_back(&buildItemTemplate(kind, templates));

    auto& spots = GameObject::create("ItemSpots", &root.transform());
    int group = 0;
    for (const auto& [from, to] : track.itemSpots()) {
        const float s = itemSpotsAt(track, from, to);
        // One frame serves the whole group, so its three spots stand at the same course distance
        // and face the same way.
        const TrackFrame f = track.frameAt(s);
        auto& g = GameObject::create("Group" + std::to_string(++group), &spots.transform());
        bike::Power_Ups::Set set;
        // Middle first, then left and right. On a road 10 m wide the side spots aim for 3 m either
        // side of the centre, before the line is bent round obstacles.
        for (float across : {0.f, -kItemSideSpot, kItemSideSpot}) {
            auto& spot = GameObject::create("ItemSpot", &g.transform());
            // The riders' lines bend round barriers and cones: so do the spots.
            const float line = opponentLineAt(track, s, across * track.width());
            spot.transform().setPositionAndRotation(track.pointAt(s, line), facing(f.forward));
            set.pos.emplace_back(&spot.transform());
        }
        // Sets follow the order of the layout's spot pairs, so the first set belongs to "Group1".
        deal.set.push_back(std::move(set));
    }
    return deal;
}

}  // namespace scenes
