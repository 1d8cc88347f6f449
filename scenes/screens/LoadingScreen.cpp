/*
 * Builds the loading screen as an inactive child of the engine object, with a bicycle drawn
 * entirely from flat UI shapes. The joints below are shared points: tubes are stretched between
 * them, and wheels and pedals are centred on them, so moving a joint moves what meets there.
 * LoopMotion components carry the movement, and LoadingScript receives the wheels, the pedals and
 * the progress bar. Draw order follows the order of creation, so the calls in bicycle() also
 * decide which parts overlap which.
 */
#include "scenes/screens/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiFactory.h"
#include "scenes/screens/MenuBackdrop.h"
#include "shell/LoadingScript.h"
#include "shell/LoopMotion.h"

#include <cmath>
#include <numbers>

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

const glm::vec2 kCentre{0.5f, 0.5f};

// The bicycle's joints, in canvas units from the middle of its rect.
const glm::vec2 kRearAxle{-132.f, -40.f};
// The axles are 264 units apart and level. With wheels 168 across, that leaves 96 units between
// the tyres, so a larger wheel or a shorter wheelbase eats into that gap.
const glm::vec2 kFrontAxle{132.f, -40.f};
const glm::vec2 kCrank{-14.f, -46.f};
const glm::vec2 kSeatCluster{-56.f, 66.f};
const glm::vec2 kHeadTop{98.f, 62.f};
const glm::vec2 kHeadBottom{108.f, 30.f};
constexpr float kWheelDiameter = 168.f;

const glm::vec4 kTyre = st::rgb(0xF4F6FF);
const glm::vec4 kRim = st::rgb(0x36D3FF, 0.8f);
const glm::vec4 kSpoke = st::rgb(0xA9B8FF, 0.85f);
const glm::vec4 kFrame = st::kAccent;
const glm::vec4 kFrameShade = st::kAccentLip;
const glm::vec4 kParts = st::rgb(0xE8ECFF);
const glm::vec4 kTouchPoints = st::rgb(0xC3CCF5);  // saddle and grips

Image& shape(GameObject& obj, const glm::vec4& color, BuiltinSprite sprite = BuiltinSprite::White) {
    Image& img = UiFactory::image(obj, color, sprite);
    img.setRaycastTarget(false);
    return img;
}

// A rounded bar of `thickness` from a to b: tubes, spokes, chain runs.
GameObject& tube(GameObject& parent, const std::string& name, glm::vec2 a, glm::vec2 b, float thickness,
                 const glm::vec4& color) {
    // The rect sits at the midpoint, turned to the direction from a to b. It is one thickness
    // longer than the distance, so each rounded end reaches half a thickness past its joint and
    // neighbouring tubes overlap without a notch. The head tube, for example, runs (10, -32):
    // about 33.5 long, drawn as 52.5 by 19 and turned about -73 degrees. If a equals b, the result
    // is an unturned square.
    const glm::vec2 d = b - a;
    GameObject& obj = UiFactory::rect(name, parent, kCentre, (a + b) * 0.5f, {glm::length(d) + thickness, thickness});
    obj.transform().setLocalEulerAngles({0.f, 0.f, std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>});
    Image& img = UiFactory::image(obj, color, BuiltinSprite::RoundedSmall, ImageType::Sliced);
    // Tied to the thickness so that ends look equally round on any tube: about 0.09 for a 3-unit
    // spoke and 0.59 for the 19-unit head tube.
    img.setBorderScale(thickness * 0.5f / 16.f);
    img.setRaycastTarget(false);
    return obj;
}

shell::LoopMotion& wheel(GameObject& bike, const std::string& name, glm::vec2 axle) {
    GameObject& w = UiFactory::rect(name, bike, kCentre, axle, {kWheelDiameter, kWheelDiameter});
    shape(UiFactory::stretched("Tyre", w), kTyre, BuiltinSprite::Ring);
    shape(UiFactory::stretched("Rim", w, 17.f), kRim, BuiltinSprite::Ring);
    // 84 - 20 = 64 units from the hub. The rim is inset by 17, so its outer edge is at 67 and the
    // spoke ends stay hidden within it.
    const float reach = kWheelDiameter * 0.5f - 20.f;
    // Each bar runs through the hub from -d to d, so four bars 45 degrees apart look like eight
    // spokes. Going on past 180 degrees would draw the same bars again.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.f;
        const glm::vec2 d{std::cos(a) * reach, std::sin(a) * reach};
        tube(w, "Spoke" + std::to_string(i), -d, d, 3.f, kSpoke);
    }
    shape(UiFactory::rect("Hub", w, kCentre, {0.f, 0.f}, {24.f, 24.f}), kParts, BuiltinSprite::Circle);
    // A reflector on the spokes makes the turn easy to see.
    shape(UiFactory::rect("Reflector", w, kCentre, {0.f, reach - 14.f}, {12.f, 20.f}), st::kGold,
          BuiltinSprite::Circle);
    // Sits on the wheel's own object, so tyre, rim, spokes, hub and reflector turn as one. It is
    // not started here, unlike the bob in bicycle(); the caller hands it to LoadingScript.
    auto& spin = w.addComponent<shell::LoopMotion>();
    spin.degreesPerSecond = -330.f;  // clockwise: riding to the right
    return spin;
}

shell::LoopMotion& pedals(GameObject& bike) {
    // The chainring and chain are children of the bicycle, not of the crank, so they stay still
    // while the crank turns.
    shape(UiFactory::rect("Chainring", bike, kCentre, kCrank, {58.f, 58.f}), kParts, BuiltinSprite::Ring);
    // Each chain run leaves the chainring 27 units from its centre, just inside its radius of 29,
    // and meets the rear hub at its radius of 12. That makes the runs converge towards the back.
    tube(bike, "ChainTop", kCrank + glm::vec2(0.f, 27.f), kRearAxle + glm::vec2(0.f, 12.f), 3.f, kSpoke);
    tube(bike, "ChainBottom", kCrank - glm::vec2(0.f, 27.f), kRearAxle - glm::vec2(0.f, 12.f), 3.f, kSpoke);
    GameObject& crank = UiFactory::rect("padel", bike, kCentre, kCrank, {92.f, 12.f});
    Image& arm = UiFactory::image(crank, kParts, BuiltinSprite::RoundedSmall, ImageType::Sliced);
    arm.setBorderScale(6.f / 16.f);
    arm.setRaycastTarget(false);
    // The arm is 92 long, so 46 puts a pedal at each end of it.
    for (float side : {-1.f, 1.f}) {
        GameObject& pedal =
            UiFactory::rect(side < 0 ? "PedalLeft" : "PedalRight", crank, kCentre, {side * 46.f, 0.f}, {34.f, 11.f});
        Image& p = UiFactory::image(pedal, st::kGold, BuiltinSprite::RoundedSmall, ImageType::Sliced);
        p.setBorderScale(5.f / 16.f);
        p.setRaycastTarget(false);
    }
    auto& spin = crank.addComponent<shell::LoopMotion>();
    // Turns the same way as the wheels but slower: 330 / 150 gives 2.2 wheel turns for each turn
    // of the pedals.
    spin.degreesPerSecond = -150.f;
    // The pedals are children of the arm and would otherwise tilt with it through the whole turn.
    spin.keepChildrenLevel = true;
    return spin;
}

void frame(GameObject& bike) {
    // Works out to (-62, 88), up and slightly back along the line of the seat tube. The post and
    // the saddle both start from it, so they move together.
    const glm::vec2 seatTop = kSeatCluster + glm::vec2(-6.f, 22.f);
    // The stays come first so that the main tubes, drawn afterwards, cover their ends at the crank
    // and the seat.
    tube(bike, "ChainStay", kCrank, kRearAxle, 11.f, kFrameShade);
    tube(bike, "SeatStay", kSeatCluster, kRearAxle, 10.f, kFrameShade);
    tube(bike, "SeatTube", kCrank, kSeatCluster, 15.f, kFrame);
    tube(bike, "DownTube", kCrank, kHeadBottom, 17.f, kFrame);
    tube(bike, "TopTube", kSeatCluster, kHeadTop, 14.f, kFrame);
    tube(bike, "HeadTube", kHeadTop, kHeadBottom, 19.f, kFrame);
    tube(bike, "Fork", kHeadBottom, kFrontAxle, 10.f, kParts);
    tube(bike, "SeatPost", kSeatCluster, seatTop, 8.f, kParts);
    tube(bike, "Saddle", seatTop + glm::vec2(-30.f, 4.f), seatTop + glm::vec2(22.f, 2.f), 15.f, kTouchPoints);
    const glm::vec2 stemTop = kHeadTop + glm::vec2(-4.f, 24.f);
    tube(bike, "Stem", kHeadTop, stemTop, 9.f, kParts);
    tube(bike, "Handlebar", stemTop, stemTop + glm::vec2(34.f, 6.f), 9.f, kParts);
    tube(bike, "Grip", stemTop + glm::vec2(30.f, 5.f), stemTop + glm::vec2(40.f, -14.f), 10.f, kTouchPoints);
}

void speedLines(GameObject& bike) {
    const float ys[3] = {34.f, -6.f, -58.f};
    const float lengths[3] = {120.f, 80.f, 140.f};
    for (int i = 0; i < 3; ++i) {
        const float right = kRearAxle.x - kWheelDiameter * 0.5f - 24.f - 16.f * static_cast<float>(i % 2);
        tube(bike, "SpeedLine" + std::to_string(i), {right - lengths[i], ys[i]}, {right, ys[i]}, 7.f,
             st::rgb(0xFFFFFF, 0.22f));
    }
}

// The bicycle, bobbing gently as it rides on the spot.
GameObject& bicycle(GameObject& screen, shell::LoadingScript& script) {
    // The lowest point of the tyres, -40 - 84 = -124, measured from the middle of the bicycle. The
    // shadow adds the bicycle's own offset of 40 and so lands at -88; that 40 appears in both
    // rects and must be changed in both.
    const float groundY = kRearAxle.y - kWheelDiameter * 0.5f;
    // A child of the screen and not of the bicycle, so the shadow stays put while the bicycle bobs
    // above it.
    GameObject& ground = UiFactory::rect("Ground", screen, kCentre, {0.f, 40.f + groundY - 4.f}, {520.f, 26.f});
    shape(ground, st::rgb(0x000000, 0.35f), BuiltinSprite::Circle);
    GameObject& bike = UiFactory::rect("Bicycle", screen, kCentre, {0.f, 40.f}, {480.f, 300.f});
    speedLines(bike);
    // The rear wheel goes under the frame, the pedals over it, and the front wheel last, on top of
    // the fork.
    script.wheel_rear = &wheel(bike, "wheel_rear", kRearAxle);
    frame(bike);
    script.padel = &pedals(bike);
    script.wheel_front = &wheel(bike, "wheel_front", kFrontAxle);
    // Placed on the bicycle's root, so the bob carries every part along while the wheels and
    // pedals turn on their own.
    auto& bob = bike.addComponent<shell::LoopMotion>();
    bob.bobHeight = 3.f;
    bob.bobPeriod = 0.45f;
    bob.play();
    return bike;
}
}  // namespace

shell::LoadingScript& buildLoadingScreen(GameObject& engineObject) {
    GameObject& screen = GameObject::create("loadingScreen", &engineObject.transform());
    screen.addComponent<RectTransform>();
    screen.addComponent<Canvas>().setSortOrder(kLoadingScreenSortOrder);
    // Created before the panel's contents, because bicycle() and the bar below store their
    // pointers in it.
    auto& script = screen.addComponent<shell::LoadingScript>();

    GameObject& panel = UiFactory::stretched("loadingPanel", screen);
    addMenuBackdrop(panel);
    auto& title = UiFactory::textAt("Title", panel, "GET READY", st::kHeadingSize, {0.5f, 1.f}, {0.f, -70.f},
                                    {900.f, 80.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    UiFactory::outline(title, 3.f);
    auto& sub = UiFactory::textAt("Subtitle", panel, "The riders are lining up", st::kBodySize, {0.5f, 1.f},
                                  {0.f, -140.f}, {900.f, 50.f}, st::kBodyFont, TextAnchor::MiddleCenter);
    sub.setColor(st::kTextMuted);
    bicycle(panel, script);

    auto& caption = UiFactory::textAt("LoadingCaption", panel, "LOADING", st::kSmallSize, {0.5f, 0.f}, {-170.f, 142.f},
                                      {300.f, 40.f}, st::kHeadingFont, TextAnchor::MiddleLeft);
    caption.setColor(st::kTextMuted);
    script.loadingBar = &UiFactory::bar("loadingBar", panel, {0.5f, 0.f}, {0.f, 100.f}, {640.f, 36.f}, st::kAccent,
                                        FillMethod::Horizontal, 0.f);
    auto& tip = UiFactory::textAt("Tip", panel, "Tip: ease off before a bend and pedal hard out of it", st::kSmallSize,
                                  {0.5f, 0.f}, {0.f, 44.f}, {900.f, 40.f}, st::kBodyFont, TextAnchor::MiddleCenter);
    tip.setColor(st::kTextMuted);

    // Switched off only after everything is built. Whoever shows the screen later activates this
    // object; coverDirectStart() finds it by the name "loadingScreen" under "Engine", so that name
    // must stay the same.
    screen.setActive(false);
    return script;
}

}  // namespace scenes
