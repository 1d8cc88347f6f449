/*
 * Builds a rider from simple shapes skinned to a tree of bones, together with a separate ragdoll,
 * and links both to a bicycle. buildRiderModel creates the bones, hangs the skinned parts on them,
 * binds the animator's skeleton, fills its avatar and controller, and makes the ragdoll last. The
 * ragdoll's bones come from the same buildBones, so its bone paths agree with the live rider's.
 * Rest positions in rider space drive everything: bone offsets, meshes, bind matrices and ragdoll
 * capsules. mountRider then hands the finished model and the bicycle's parts to a RiderLogic.
 */
#include "scenes/prefabs/RiderModel.h"

#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RagdollRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/BicycleBody.h"
#include "scenes/prefabs/RiderClips.h"
#include "scenes/prefabs/RiderSkeleton.h"
#include "vehicle/RiderLogic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <memory>
#include <vector>

namespace scenes {

namespace {
using B = RiderBone;
using engine::MeshFactory;
using MeshPtr = std::shared_ptr<engine::Mesh>;

glm::vec3 at(B b) { return riderRestPosition(b); }

// A capsule of `radius` from a to b (rider space).
glm::mat4 segment(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = b - a;
    // The capsule is modelled along y about its middle, so it is turned from y to the segment and
    // moved to the midpoint. When the ends coincide there is no direction to turn to, and up is
    // used.
    const glm::quat turn = engine::rotationBetween({0, 1, 0}, glm::length(d) > 1e-4f ? d : glm::vec3(0, 1, 0));
    return glm::translate(glm::mat4(1.f), (a + b) * 0.5f) * glm::mat4_cast(turn);
}

// The scale applies before the move, so it stretches the shape about its own middle and leaves
// centre as given.
glm::mat4 placed(const glm::vec3& centre, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.f), centre), scale);
}

// Builds a part out of pieces, each following one bone (an index into the scheme's bone list).
struct PartBuilder {
    std::shared_ptr<engine::Mesh> mesh;
    // Held by reference, so the table must outlive the builder.
    const std::vector<int>& boneOf;  // RiderBone -> skin bone index
    // Binds every vertex of the piece to a single bone, so pieces move rigidly and joints are
    // covered by overlap rather than by blended weights. The index is stored in a byte, which
    // limits a skin to 256 bones.
    void add(const engine::Mesh& piece, const glm::mat4& m, B bone) {
        engine::Mesh copy(piece);
        copy.setBoneIndices(
            std::vector<std::uint8_t>(static_cast<std::size_t>(copy.vertexCount()),
                                      static_cast<std::uint8_t>(boneOf[static_cast<std::size_t>(bone)])));
        mesh->append(copy, m);
    }
    // The capsule gets an extra radius at each end so that its round caps cover the joints: a 0.3
    // m limb of radius 0.055 is made 0.41 m long. from and to only place it; bone is what it
    // follows.
    void limb(B from, B to, float radius, B bone) {
        const float len = glm::length(at(to) - at(from));
        add(*MeshFactory::capsule(radius, len + 2 * radius, 8), segment(at(from), at(to)), bone);
    }
};

struct Part {
    const char* name;
    MeshPtr mesh;
};

// The parts' meshes, in rider space, by scheme (the bone indices differ).
const std::vector<Part>& partsFor(const RiderScheme& s, const std::vector<int>& boneOf) {
    // Meshes are built on the first call for a scheme and boneOf is read only then. Later riders
    // can reuse them because buildSkin numbers the bones from the scheme's paths alone, giving the
    // same table each time. The key is an address, so the scheme must outlive the cache.
    static std::map<const RiderScheme*, std::vector<Part>> cache;
    if (auto it = cache.find(&s); it != cache.end()) return it->second;
    const auto make = [&](const char* name) { return PartBuilder{std::make_shared<engine::Mesh>(name), boneOf}; };
    const B head = s.headBone();
    // A scheme without Spine2 falls back to Spine1, whose capsule is then simply added twice.
    // Using the absent bone would bind the piece to index 0, the default in boneOf.
    const B spine2 = s.path(B::Spine2).empty() ? B::Spine1 : B::Spine2;
    PartBuilder jerkin = make("Jerkin");
    jerkin.limb(B::Pelvis, B::Spine1, 0.15f, B::Pelvis);
    jerkin.limb(B::Spine1, B::Chest, 0.15f, B::Spine1);
    jerkin.limb(spine2, B::Chest, 0.15f, spine2);
    jerkin.limb(B::Chest, B::Neck, 0.13f, B::Chest);
    // The shoulders span both arms but follow the chest, so they stay put when an arm swings.
    jerkin.limb(B::LeftArm, B::RightArm, 0.075f, B::Chest);
    jerkin.limb(B::LeftArm, B::LeftForearm, 0.055f, B::LeftArm);
    jerkin.limb(B::RightArm, B::RightForearm, 0.055f, B::RightArm);
    jerkin.limb(B::LeftForearm, B::LeftHand, 0.045f, B::LeftForearm);
    jerkin.limb(B::RightForearm, B::RightHand, 0.045f, B::RightForearm);
    PartBuilder jean = make("Jean");
    jean.limb(B::LeftThigh, B::RightThigh, 0.12f, B::Pelvis);
    jean.limb(B::LeftThigh, B::LeftShin, 0.075f, B::LeftThigh);
    jean.limb(B::RightThigh, B::RightShin, 0.075f, B::RightThigh);
    jean.limb(B::LeftShin, B::LeftFoot, 0.055f, B::LeftShin);
    jean.limb(B::RightShin, B::RightFoot, 0.055f, B::RightShin);
    PartBuilder gloves = make("Gloves");
    gloves.add(*MeshFactory::sphere(0.045f, 8, 5), placed(at(B::LeftHand), glm::vec3(1)), B::LeftHand);
    gloves.add(*MeshFactory::sphere(0.045f, 8, 5), placed(at(B::RightHand), glm::vec3(1)), B::RightHand);
    PartBuilder shoes = make("Shoue");
    for (B foot : {B::LeftFoot, B::RightFoot})
        shoes.add(*MeshFactory::box({0.08f, 0.06f, 0.2f}), placed(at(foot) + glm::vec3(0, 0.01f, 0.04f), glm::vec3(1)),
                  foot);
    // The head, helmet and goggles are all placed from this one point, 10 cm above the head bone,
    // so moving it keeps them together.
    const glm::vec3 face = at(head) + glm::vec3(0.f, 0.1f, 0.02f);
    PartBuilder skin = make("Head");
    skin.add(*MeshFactory::sphere(0.11f, 10, 6), placed(face, {1.f, 1.1f, 1.f}), head);
    PartBuilder helmet = make("Helmet");
    helmet.add(*MeshFactory::sphere(0.13f, 10, 6), placed(face + glm::vec3(0, 0.05f, -0.02f), {1.05f, 0.75f, 1.25f}),
               head);
    PartBuilder goggles = make("Goggles");
    goggles.add(*MeshFactory::box({0.19f, 0.05f, 0.04f}), placed(face + glm::vec3(0, 0.02f, 0.1f), glm::vec3(1)), head);
    // The names matter beyond display: lookOf picks the material by them, and the ragdoll's shapes
    // reuse three of them.
    std::vector<Part> parts{{"Jerkin_geo", jerkin.mesh},   {"Jean_geo", jean.mesh},     {"Gloves_geo", gloves.mesh},
                            {"Goggles_geo", goggles.mesh}, {"Helmet_geo", helmet.mesh}, {"Shoue_geo", shoes.mesh},
                            {"Head_geo", skin.mesh}};
    return cache.emplace(&s, std::move(parts)).first->second;
}

// One set of materials for one rider, shared by its skinned parts and its ragdoll so that both
// look alike.
struct Looks {
    std::shared_ptr<engine::Material> jersey, kit, skin;
};

// Whatever is neither jersey nor skin falls to the kit, so a new or renamed part gets the kit's
// material without any error.
std::shared_ptr<engine::Material> lookOf(const Looks& l, const std::string& part) {
    if (part == "Jerkin_geo" || part == "Helmet_geo") return l.jersey;
    if (part == "Head_geo") return l.skin;
    return l.kit;
}

// The bones under `top`, created along their paths in the scheme's order (parents first).
std::vector<engine::Transform*> buildBones(engine::Transform& top, const RiderScheme& s) {
    // Indexed by RiderBone, with null for a bone the scheme has no path for; callers must check
    // before use.
    std::vector<engine::Transform*> bones(static_cast<std::size_t>(kRiderBones), nullptr);
    for (int i = 0; i < kRiderBones; ++i) {
        const B b = static_cast<B>(i);
        const std::string& path = s.path(b);
        if (path.empty()) continue;
        const auto cut = path.rfind('/');
        // For a path A/B/C the parent is looked up at A/B and the new object is named C. The
        // lookup finds only bones already made, which is why the scheme must list parents first.
        engine::Transform* parent = cut == std::string::npos ? &top : top.find(path.substr(0, cut));
        const std::string leaf = cut == std::string::npos ? path : path.substr(cut + 1);
        auto& obj = engine::GameObject::create(leaf, parent);
        // Bones are created unrotated, so the difference between two rest positions is directly
        // the local offset. Root has no bone above it and keeps its full rest position.
        const glm::vec3 up = b == B::Root ? glm::vec3(0.f) : at(riderParent(s, b));
        obj.transform().setLocalPosition(at(b) - up);
        bones[static_cast<std::size_t>(i)] = &obj.transform();
    }
    return bones;
}

// Gives the bones present in the scheme consecutive skin indices, since RiderBone values would
// leave gaps: without Spine2, each bone after it moves down by one. skinBones, bind and boneOf are
// filled in the same pass and must stay in step, because a vertex's index selects both its bone
// and its bind matrix.
void buildSkin(engine::Transform& rider, const RiderScheme& s, const std::vector<engine::Transform*>& bones,
               const Looks& looks) {
    std::vector<engine::Ref<engine::Transform>> skinBones;
    std::vector<glm::mat4> bind;
    std::vector<int> boneOf(static_cast<std::size_t>(kRiderBones), 0);
    for (int i = 0; i < kRiderBones; ++i) {
        if (!bones[static_cast<std::size_t>(i)]) continue;
        boneOf[static_cast<std::size_t>(i)] = static_cast<int>(skinBones.size());
        skinBones.emplace_back(bones[static_cast<std::size_t>(i)]);
        // Rider space to bone space at rest: the bone's axes are the rider's.
        bind.push_back(glm::translate(glm::mat4(1.f), -at(static_cast<B>(i))));
    }
    auto& character = engine::GameObject::create("Cyclist_Man_Character", &rider);
    for (const Part& p : partsFor(s, boneOf)) {
        auto& part = engine::GameObject::create(p.name, &character.transform());
        auto& skin = part.addComponent<engine::SkinnedMeshRenderer>();
        skin.mesh = p.mesh;
        skin.setSharedMaterial(lookOf(looks, p.name));
        skin.setBones(skinBones, bind);  // the meshes are modelled in the rider's space
    }
}

// Each limb lists its upper bone, lower bone and end, then the direction its middle joint bends.
// The arms' directions are mirrored in x, while both legs use the same forward one. The skeleton
// must be bound before this runs, as the indices come from it.
engine::Animator::Avatar avatarOf(const engine::Skeleton& sk, const RiderScheme& s) {
    engine::Animator::Avatar a;
    const auto idx = [&](B b) { return sk.indexOf(s.path(b)); };
    // The elbows bend outwards and back, the knees forwards.
    a.limbs[0] = {idx(B::RightArm), idx(B::RightForearm), idx(B::RightHand), {0.6f, 0.5f, -0.3f}};
    a.limbs[1] = {idx(B::LeftArm), idx(B::LeftForearm), idx(B::LeftHand), {-0.6f, 0.5f, -0.3f}};
    a.limbs[2] = {idx(B::RightThigh), idx(B::RightShin), idx(B::RightFoot), {0.f, 0.3f, 1.f}};
    a.limbs[3] = {idx(B::LeftThigh), idx(B::LeftShin), idx(B::LeftFoot), {0.f, 0.3f, 1.f}};
    a.chest = idx(B::Chest);
    a.head = idx(s.headBone());
    return a;
}

// --- the ragdoll ---------------------------------------------------------------------

struct RagBone {
    B bone;
    B to;          // where its capsule ends
    float radius;  // m
    float mass;    // share of kRagdollMass
    B joinedTo;    // the body above (the pelvis for itself: none)
    // True for elbows and knees, which bend about one axis; the others swing and twist.
    bool hinge;
};

// Bones not listed get no body of their own. The pelvis names itself as joinedTo, which marks it
// as the body without a joint, and the head names itself as its end because buildRagBone works out
// the skull's capsule separately.
constexpr RagBone kRagBones[] = {
    {B::Pelvis, B::Spine1, 0.14f, 0.16f, B::Pelvis, false},
    {B::Chest, B::Neck, 0.15f, 0.26f, B::Pelvis, false},
    {B::Head, B::Head, 0.12f, 0.08f, B::Chest, false},
    {B::LeftArm, B::LeftForearm, 0.055f, 0.035f, B::Chest, false},
    {B::LeftForearm, B::LeftHand, 0.045f, 0.03f, B::LeftArm, true},
    {B::RightArm, B::RightForearm, 0.055f, 0.035f, B::Chest, false},
    {B::RightForearm, B::RightHand, 0.045f, 0.03f, B::RightArm, true},
    {B::LeftThigh, B::LeftShin, 0.075f, 0.1f, B::Pelvis, false},
    {B::LeftShin, B::LeftFoot, 0.06f, 0.06f, B::LeftThigh, true},
    {B::RightThigh, B::RightShin, 0.075f, 0.1f, B::Pelvis, false},
    {B::RightShin, B::RightFoot, 0.06f, 0.06f, B::RightThigh, true},
};

// Gives one bone a capsule collider, a visible mesh, a rigid body and, except for the pelvis, a
// joint to the body above. Collider and mesh sit on a child object, so they can be turned along
// the limb while the bone keeps the unrotated axes it was created with.
void buildRagBone(const RagBone& r, const RiderScheme& s, const std::vector<engine::Transform*>& bones,
                  const Looks& looks) {
    // The table says Head, but the scheme decides which bone carries the head. Later tests still
    // use r.bone, so the skull's shape, material and limits apply whichever bone that is.
    const B bone = r.bone == B::Head ? s.headBone() : r.bone;
    engine::Transform* t = bones[static_cast<std::size_t>(bone)];
    if (!t) return;
    glm::vec3 from = at(bone), to = at(r.to);
    if (r.bone == B::Head) {  // the skull above the neck
        from = at(bone) + glm::vec3(0, 0.04f, 0);
        to = from + glm::vec3(0, 0.1f, 0.02f);
    }
    const float len = glm::length(to - from);
    // Named after the rider's part it stands in for, whose materials it takes when thrown.
    const bool legs = r.bone >= B::LeftThigh;
    // A bone counts as a leg when its enum value is at or after LeftThigh, so this depends on the
    // order of RiderBone: an upper-body bone placed after LeftThigh would be dressed as a leg.
    const char* part = r.bone == B::Head ? "Head_geo" : legs ? "Jean_geo" : "Jerkin_geo";
    auto& shape = engine::GameObject::create(part, t);
    // The capsule's middle is given relative to the bone, whose axes match the rider's at rest, so
    // subtracting the positions is enough.
    shape.transform().setLocalPosition((from + to) * 0.5f - at(bone));
    shape.transform().setLocalRotation(
        engine::rotationBetween({0, 1, 0}, len > 1e-4f ? to - from : glm::vec3(0, 1, 0)));
    // Collider and mesh use the same length, the segment plus a radius at each end, so what is
    // seen is also what collides.
    shape.addComponent<engine::CapsuleCollider>(r.radius, len + 2 * r.radius);
    const auto& material = r.bone == B::Head ? looks.skin : legs ? looks.kit : looks.jersey;
    shape.addComponent<engine::MeshRenderer>(MeshFactory::capsule(r.radius, len + 2 * r.radius, 8), material);
    auto& body = t->gameObject().addComponent<engine::Rigidbody>();
    body.setMass(kRagdollMass * r.mass);
    body.setDrag(0.05f);
    body.setAngularDrag(2.f);
    body.setInterpolation(engine::Rigidbody::Interpolation::Interpolate);
    // The pelvis stops here: it is the free body from which the rest of the ragdoll hangs.
    if (r.joinedTo == r.bone) return;
    auto& joint = t->gameObject().addComponent<engine::Joint>();
    // A path rather than a pointer, so it names the matching bone in a copy of the template as
    // well.
    joint.connectedPath = s.path(r.joinedTo);
    // By default the axis runs along the limb; the hinge case below replaces it with x, the
    // sideways axis about which knees and elbows fold.
    joint.axis = glm::normalize(len > 1e-4f ? to - from : glm::vec3(0, 1, 0));
    if (r.hinge) {
        joint.kind = engine::Joint::Kind::Hinge;
        joint.axis = {1.f, 0.f, 0.f};
        joint.lowAngle = -100.f;
        joint.highAngle = 100.f;
    } else {
        // Despite its name the flag also covers the chest's joint to the pelvis. Both get tight
        // limits, 30 of swing and 20 of twist, while shoulders and hips get 70 and 35.
        const bool neck = r.bone == B::Head || r.bone == B::Chest;
        joint.swingSpan1 = joint.swingSpan2 = neck ? 30.f : 70.f;
        joint.twistSpan = neck ? 20.f : 35.f;
    }
}

engine::GameObject& buildRagdoll(const RiderScheme& s, const std::string& name, const Looks& looks) {
    // At the top of the scene: the bicycle's colliders are all on its root, and stay so.
    auto& rag = engine::GameObject::create(name);
    rag.setActive(false);  // a template: copies of it fall
    // Components are added only after the object has been made inactive, so the bodies do not
    // start to fall while the ragdoll is still being put together.
    rag.addComponent<engine::RagdollRoot>();
    const std::vector<engine::Transform*> bones = buildBones(rag.transform(), s);
    for (const RagBone& r : kRagBones) buildRagBone(r, s, bones, looks);
    return rag;
}
}  // namespace

// The order of steps matters: bones before the skin that refers to them, and a bound skeleton
// before the avatar and the controller, which look up bone indices in it. The returned struct
// holds plain pointers to objects in the scene. The rider is a child of the bicycle, but the
// ragdoll is not.
RiderModel buildRiderModel(engine::GameObject& bicycle, const std::string& name, const RiderScheme& scheme,
                           const std::string& ragdollName, const glm::vec4& jersey, const std::string& jerseyName) {
    const Looks looks{engine::makeMaterial(jersey, true, jerseyName),
                      engine::makeMaterial({0.14f, 0.15f, 0.2f, 1.f}, true, "Kit"),
                      engine::makeMaterial({0.93f, 0.74f, 0.6f, 1.f}, true, "Skin")};
    RiderModel m;
    m.rider = &engine::GameObject::create(name, &bicycle.transform());
    engine::Transform& rider = m.rider->transform();
    // Puts the origin of rider space at the saddle; rest positions, and the crank's place in the
    // pedalling clips, are measured from here.
    rider.setLocalPosition(kRiderSeat);
    const std::vector<engine::Transform*> bones = buildBones(rider, scheme);
    buildSkin(rider, scheme, bones, looks);

    auto& animator = m.rider->addComponent<engine::Animator>();
    std::vector<std::string> paths;
    // Bones the scheme lacks have empty paths and are dropped, so skeleton indices need not equal
    // RiderBone values. Look a bone up by its path instead.
    for (const std::string& p : scheme.paths)
        if (!p.empty()) paths.push_back(p);
    animator.skeleton.bind(rider, paths);
    animator.avatar = avatarOf(animator.skeleton, scheme);
    buildRiderController(animator, scheme);
    m.animator = &animator;
    m.pelvis = bones[static_cast<std::size_t>(B::Pelvis)];
    m.head = bones[static_cast<std::size_t>(scheme.headBone())];
    m.ragdoll = &buildRagdoll(scheme, ragdollName, looks);
    return m;
}

}  // namespace scenes

namespace scenes {

namespace {
// The marker sits at the parent's origin and differs from it only by turn, so it follows the
// parent with no further code.
engine::Transform& target(engine::Transform& on, const char* name, const glm::quat& turn) {
    auto& t = engine::GameObject::create(name, &on);
    t.transform().setLocalRotation(turn);
    return t.transform();
}
}  // namespace

// Sets links and creates marker objects, so it should run once for each bicycle. Both the player's
// and the opponent's builders keep the rider inactive until it has returned, so that the logic
// wakes with its links set.
void mountRider(vehicle::RiderLogic& logic, const BicycleBody& b, const RiderModel& m) {
    logic.bikeRideOn = b.root;
    logic.fakeCharPhysJoint = m.pelvis;
    logic.ragDoll = m.ragdoll;
    logic.crank = b.crank;
    logic.IK_rightHandTarget = b.gripRight;
    logic.IK_leftHandTarget = b.gripLeft;
    // The right pedal is turned half round (its axle points the other way): its target turns back.
    const glm::quat half = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    // The foot targets are children of the pedals and are carried round as the pedals move. The
    // half turn about y reverses x and z, which cancels the right pedal's own turn; the left
    // target uses the identity rotation.
    logic.IK_rightLegTarget = &target(b.pedalRight->transform(), "IK_rightLegTarget", half);
    logic.IK_leftLegTarget = &target(b.pedalLeft->transform(), "IK_leftLegTarget", glm::quat(1, 0, 0, 0));
    auto& look = engine::GameObject::create("camPoint", &b.root->transform());
    // The point is 1.4 m up and 12 m ahead in the bicycle's own axes, and as a child of its root
    // it moves and turns with it.
    look.transform().setLocalPosition({0.f, 1.4f, 12.f});
    logic.camPoint = look.transform();
}

}  // namespace scenes
