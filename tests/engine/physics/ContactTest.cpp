// Trigger and contact callbacks: who hears what, once, in order; layers switched at run time;
// callbacks that destroy or deactivate objects.
#include "PhysicsTestWorld.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

using namespace physics_test;

namespace {

// Writes every physics callback it gets as "<what>:<other's tag>".
class Recorder : public engine::Behaviour {
public:
    // In order of arrival and with one entry for each stay, so the length depends on the number of
    // steps; withoutStays takes those out.
    std::vector<std::string> events;
    // Copies of what the enters delivered, so contacts, normals and speeds can be examined after
    // the callback has returned. Stays and exits add nothing here.
    std::vector<engine::Collision> collisions;
    // Optional hook run by onTriggerEnter alone, for tests that change the world in the middle of
    // a callback.
    std::function<void(engine::Collider&)> onEnter;

    // Compares whole entries: collisionEnter:right does not count collisionEnter:rightBumper.
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    void onTriggerEnter(engine::Collider& other) override {
        // Noted before the hook runs, because the hook may destroy the object whose tag is read
        // here.
        events.push_back("triggerEnter:" + other.tag());
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(engine::Collider& other) override { events.push_back("triggerStay:" + other.tag()); }
    void onTriggerExit(engine::Collider& other) override { events.push_back("triggerExit:" + other.tag()); }
    void onCollisionEnter(const engine::Collision& c) override {
        // Collisions are named by the Collision's object, triggers by the tag of the collider
        // itself, which may sit on a child.
        events.push_back("collisionEnter:" + c.gameObject->tag());
        collisions.push_back(c);
    }
    void onCollisionStay(const engine::Collision& c) override {
        events.push_back("collisionStay:" + c.gameObject->tag());
    }
    void onCollisionExit(const engine::Collision& c) override {
        events.push_back("collisionExit:" + c.gameObject->tag());
    }
};

// Scenes built with these helpers run along the x axis: balls of radius 0.5 meet blocks whose
// faces are 0.5 either side of their centre, so the two touch when their centres are 1 apart. The
// tag given to a helper is also the object's name, and the tag is what Recorder writes.
class Contacts : public PhysicsTestWorld {
protected:
    // A weightless ball moving along +x at `speed` from x = `x`.
    engine::Rigidbody& ball(const char* tag, float x, float speed) {
        engine::GameObject& o = engine::GameObject::create(tag);
        o.setTag(tag);
        o.transform().setPosition({x, 0.f, 0.f});
        o.addComponent<engine::SphereCollider>(0.5f);
        auto& rb = o.addComponent<engine::Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({speed, 0.f, 0.f});
        return rb;
    }
    engine::GameObject& block(const char* tag, float x, bool trigger) {
        engine::GameObject& o = engine::GameObject::create(tag);
        o.setTag(tag);
        o.transform().setPosition({x, 0.f, 0.f});
        // Without a Rigidbody the block stays put; its 4 by 4 face also catches shapes set off to
        // the side in z.
        o.addComponent<engine::BoxCollider>(glm::vec3(1.f, 4.f, 4.f)).setTrigger(trigger);
        return o;
    }
    // The number of stays follows from speed and step length, so exact comparisons are made on
    // enters and exits alone.
    static std::vector<std::string> withoutStays(const std::vector<std::string>& events) {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.find("Stay") == std::string::npos) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(Contacts, ABodyPassingThroughATriggerGivesOneEnterAndOneExitOnEachSide) {
    engine::GameObject& zone = block("zone", 0.f, true);
    auto& zoneLog = zone.addComponent<Recorder>();
    // The overlap lasts from x = -1 to x = 1, which at 5 m/s is 0.4 s or about 20 steps; the bound
    // of 5 stays below is well under that.
    engine::Rigidbody& rider = ball("rider", -3.f, 5.f);
    auto& riderLog = rider.gameObject().addComponent<Recorder>();
    seconds(2.f);
    EXPECT_GT(rider.transform().position().x, 3.f) << "a trigger does not stop anything";
    EXPECT_EQ(withoutStays(zoneLog.events), (std::vector<std::string>{"triggerEnter:rider", "triggerExit:rider"}));
    EXPECT_EQ(withoutStays(riderLog.events), (std::vector<std::string>{"triggerEnter:zone", "triggerExit:zone"}));
    EXPECT_GE(zoneLog.count("triggerStay:rider"), 5) << "stays every step while inside";
    EXPECT_EQ(zoneLog.count("triggerStay:rider"), riderLog.count("triggerStay:zone"));
}

TEST_F(Contacts, ATriggerOnAChildOfABodyTellsTheChildAndTheBody) {
    block("wall", 4.f, false);
    engine::Rigidbody& rider = ball("rider", -2.f, 0.f);
    engine::GameObject& sensor = engine::GameObject::create("sensor", &rider.transform());
    sensor.setTag("sensor");
    sensor.addComponent<engine::SphereCollider>(1.5f).setTrigger(true);
    auto& sensorLog = sensor.addComponent<Recorder>();
    auto& riderLog = rider.gameObject().addComponent<Recorder>();
    engine::GameObject& post = engine::GameObject::create("post");
    post.setTag("post");
    post.transform().setPosition({0.f, 0.f, 0.f});
    post.addComponent<engine::SphereCollider>(0.2f);
    auto& postLog = post.addComponent<Recorder>();
    // Set moving only once the recorders are in place. The centres start 2 apart and the radii add
    // up to 1.7, so the sensor first reaches the post after about 0.15 s.
    rider.setVelocity({2.f, 0.f, 0.f});
    seconds(0.75f);
    EXPECT_EQ(sensorLog.count("triggerEnter:post"), 1);
    EXPECT_EQ(riderLog.count("triggerEnter:post"), 1) << "the body's object hears its child's trigger";
    EXPECT_EQ(postLog.count("triggerEnter:sensor"), 1) << "the other side is told which collider it met";
}

TEST_F(Contacts, ContactsReportEnterStayExitOnBothSidesWithNormalsFacingEachSide) {
    ground(0.f);
    engine::GameObject& floor = *engine::GameObject::find("ground");
    floor.setTag("floor");
    auto& floorLog = floor.addComponent<Recorder>();
    engine::GameObject& o = engine::GameObject::create("ball");
    o.setTag("ball");
    // The ball's underside starts 1.5 above the floor: it lands after about 0.55 s at some 5.4
    // m/s, leaving more than 40 steps of the 1.5 s for resting contact.
    o.transform().setPosition({0.f, 2.f, 0.f});
    o.addComponent<engine::SphereCollider>(0.5f);
    auto& rb = o.addComponent<engine::Rigidbody>();
    auto& ballLog = o.addComponent<Recorder>();
    seconds(1.5f);
    ASSERT_EQ(ballLog.count("collisionEnter:floor"), 1);
    ASSERT_EQ(floorLog.count("collisionEnter:ball"), 1);
    EXPECT_GT(ballLog.count("collisionStay:floor"), 10) << "resting contact stays";
    const engine::Collision& hitBall = ballLog.collisions.front();
    ASSERT_GE(hitBall.contactCount, 1);
    EXPECT_NEAR(hitBall.contacts[0].normal.y, 1.f, 1e-3f) << "from the floor towards the ball";
    EXPECT_NEAR(hitBall.contacts[0].point.y, 0.f, 0.02f);
    EXPECT_LT(hitBall.relativeVelocity.y, -4.f) << "the impact speed: about sqrt(2 g 1.5)";
    EXPECT_EQ(hitBall.rigidbody, nullptr);
    const engine::Collision& hitFloor = floorLog.collisions.front();
    EXPECT_NEAR(hitFloor.contacts[0].normal.y, -1.f, 1e-3f);
    EXPECT_EQ(hitFloor.rigidbody, &rb);
    // Each side gets the velocity seen from its own end, so the two are equal and opposite.
    EXPECT_FLOAT_EQ(hitFloor.relativeVelocity.y, -hitBall.relativeVelocity.y);

    // Lifting the ball through its Transform breaks the contact; in two steps it cannot fall the
    // 2.5 back to the floor, so exactly one exit is due.
    rb.transform().setPosition({0.f, 3.f, 0.f});
    steps(2);
    EXPECT_EQ(ballLog.count("collisionExit:floor"), 1);
    EXPECT_EQ(floorLog.count("collisionExit:ball"), 1);
}

TEST_F(Contacts, AColliderOnANonCollidingLayerPassesThroughUntilSwitchedBack) {
    // The wall is never given a layer, so the test counts on new objects being on layer 0.
    engine::Physics::ignoreLayerCollision(0, 9);
    engine::GameObject& wall = block("wall", 0.f, false);
    auto& wallLog = wall.addComponent<Recorder>();
    engine::Rigidbody& rider = ball("rider", -3.f, 5.f);
    rider.gameObject().setLayer(9);
    seconds(1.2f);
    EXPECT_GT(rider.transform().position().x, 2.f) << "passed through the wall";
    EXPECT_TRUE(wallLog.events.empty());

    // By now the rider is near x = 3, clear of the wall, so the pair begins with a fresh approach
    // and not with an overlap.
    rider.gameObject().setLayer(0);
    rider.setVelocity({-5.f, 0.f, 0.f});
    seconds(1.2f);
    // Unhindered it would get to about -3; the wall holds its centre at about 1.
    EXPECT_GT(rider.transform().position().x, 0.9f) << "stopped by the wall from the next step";
    EXPECT_EQ(wallLog.count("collisionEnter:rider"), 1);
}

TEST_F(Contacts, SwitchingToANonCollidingLayerInsideATriggerEndsThePairWithExits) {
    engine::Physics::ignoreLayerCollision(0, 9);
    engine::GameObject& zone = block("zone", 0.f, true);
    auto& zoneLog = zone.addComponent<Recorder>();
    // The ball stands still inside the zone, so the exit below can come from the layer change
    // alone.
    engine::Rigidbody& rider = ball("rider", 0.f, 0.f);
    steps(3);
    ASSERT_EQ(zoneLog.count("triggerEnter:rider"), 1);
    rider.gameObject().setLayer(9);
    steps(2);
    EXPECT_EQ(zoneLog.count("triggerExit:rider"), 1);
}

TEST_F(Contacts, ACallbackMayDestroyTheOtherObject) {
    engine::GameObject& zone = block("zone", 0.f, true);
    auto& zoneLog = zone.addComponent<Recorder>();
    // Runs while the callbacks for this very meeting are being given out. The rider's own recorder
    // goes with its object, so neither riderLog nor rider may be used after seconds().
    zoneLog.onEnter = [](engine::Collider& other) { engine::destroyImmediate(other.gameObject()); };
    engine::Rigidbody& rider = ball("rider", -2.f, 5.f);
    auto& riderLog = rider.gameObject().addComponent<Recorder>();
    // A Ref turns false once its object is destroyed, which lets the test ask about the rider
    // after it has gone.
    engine::Ref<engine::GameObject> riderRef = &rider.gameObject();
    (void)riderLog;
    seconds(1.f);
    EXPECT_FALSE(riderRef) << "gone";
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"triggerEnter:rider"})) << "no exit for a vanished object";
    steps(5);  // and the world carries on without it
}

TEST_F(Contacts, ADeactivatedObjectHearsNothingAndLeavesSilently) {
    engine::GameObject& zone = block("zone", 0.f, true);
    auto& zoneLog = zone.addComponent<Recorder>();
    engine::Rigidbody& rider = ball("rider", 0.f, 0.f);
    steps(2);
    ASSERT_EQ(zoneLog.count("triggerEnter:rider"), 1);
    // The zone switches the rider off the moment it hears about it.
    zoneLog.onEnter = [](engine::Collider& other) { other.gameObject().setActive(false); };
    // Switched off from outside any callback first: the pair ends without an exit. The hook set
    // above acts on the next enter, once the rider is back.
    rider.gameObject().setActive(false);
    steps(3);
    EXPECT_EQ(zoneLog.count("triggerExit:rider"), 0);
    rider.gameObject().setActive(true);
    // Added only now, so its counts cover the second meeting alone. The zone is older and hears
    // first, which is when its hook switches the rider off.
    auto& riderLog = rider.gameObject().addComponent<Recorder>();
    steps(3);
    EXPECT_EQ(zoneLog.count("triggerEnter:rider"), 2) << "back in the world: a fresh enter";
    EXPECT_EQ(riderLog.count("triggerEnter:zone"), 0) << "deactivated by the zone's enter before its own turn";
    EXPECT_EQ(riderLog.count("triggerStay:zone"), 0);
}

TEST_F(Contacts, CallbacksArriveInTheOrderTheCollidersEnteredTheWorld) {
    engine::GameObject& zone = block("zone", 0.f, true);
    std::vector<std::string> order;
    struct Note : engine::Behaviour {
        std::vector<std::string>* order = nullptr;
        void onTriggerEnter(engine::Collider& other) override { order->push_back(other.tag()); }
    };
    zone.addComponent<Note>().order = &order;
    // Sorted by tag the balls would come as a, b, c, and sorted by z the ball a would come last,
    // so an order taken from either would fail the test.
    for (const char* tag : {"c", "a", "b"})
        ball(tag, 0.f, 0.f).transform().setPosition({0.f, 0.f, tag[0] == 'a' ? 0.5f : 0.f});
    steps(2);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(Contacts, TwoBodiesMeetingTellEachOtherWhichChildTheyTouched) {
    engine::Rigidbody& left = ball("left", -2.f, 3.f);
    engine::Rigidbody& right = ball("right", 2.f, -3.f);
    // Each body's shape comes from a child collider here.
    for (engine::Rigidbody* rb : {&left, &right}) {
        engine::GameObject& bumper = engine::GameObject::create("bumper", &rb->transform());
        bumper.setTag(rb->gameObject().tag() + "Bumper");
        bumper.transform().setLocalPosition({0.f, 0.f, rb == &left ? 3.f : -3.f});  // out of each other's way
        bumper.addComponent<engine::SphereCollider>(0.2f);
    }
    auto& leftLog = left.gameObject().addComponent<Recorder>();
    auto& rightLog = right.gameObject().addComponent<Recorder>();
    seconds(1.f);
    EXPECT_EQ(leftLog.count("collisionEnter:right"), 1);
    EXPECT_EQ(rightLog.count("collisionEnter:left"), 1);
    ASSERT_FALSE(leftLog.collisions.empty());
    EXPECT_EQ(leftLog.collisions.front().rigidbody, &right);
    EXPECT_NEAR(leftLog.collisions.front().contacts[0].normal.x, -1.f, 1e-2f);
    EXPECT_EQ(leftLog.count("collisionEnter:rightBumper"), 0) << "the ball was touched, not the bumper";
    EXPECT_EQ(leftLog.count("collisionEnter:leftBumper"), 0) << "a body does not touch itself";
}

TEST_F(Contacts, AnObjectWithSeveralCollidersMeetsAnotherOnceWithThePointsOfAll) {
    // A body built of three boxes side by side on its own object, like a bicycle's frame,
    // wheels and rider: it enters a trigger once, and touches a wall once, whichever of its
    // boxes reach them.
    engine::GameObject& zone = block("zone", 0.f, true);
    auto& zoneLog = zone.addComponent<Recorder>();
    engine::GameObject& wall = block("wall", 6.f, false);
    auto& wallLog = wall.addComponent<Recorder>();
    engine::GameObject& rider = engine::GameObject::create("rider");
    rider.setTag("rider");
    rider.transform().setPosition({-3.f, 0.f, 0.f});
    // The boxes span z from -1.25 to 1.25, within the depth of 4 of both blocks, so all three
    // reach a face together.
    for (float z : {-1.f, 0.f, 1.f}) rider.addComponent<engine::BoxCollider>(glm::vec3(0.5f)).setCenter({0.f, 0.f, z});
    auto& rb = rider.addComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({4.f, 0.f, 0.f});
    auto& riderLog = rider.addComponent<Recorder>();
    // The rider has to cover 8.25 m, from -3 to 5.25, where its front meets the wall's face at
    // 5.5; at 4 m/s that takes about 2.1 s.
    seconds(3.f);

    EXPECT_EQ(withoutStays(zoneLog.events), (std::vector<std::string>{"triggerEnter:rider", "triggerExit:rider"}));
    EXPECT_EQ(riderLog.count("triggerEnter:zone"), 1);
    EXPECT_EQ(riderLog.count("triggerExit:zone"), 1);
    EXPECT_EQ(riderLog.count("collisionEnter:wall"), 1);
    EXPECT_EQ(wallLog.count("collisionEnter:rider"), 1);
    ASSERT_FALSE(riderLog.collisions.empty());
    EXPECT_GE(riderLog.collisions.front().contactCount, 3) << "one point at least from each box";
}
