/*
 * Assembles the boot scene and the objects that outlive it. buildBootScene() makes the persistent
 * objects first, then the screen, the privacy prompt and the controller that is given the prompt,
 * and the splash last. coverDirectStart() serves scenes opened without booting; it looks up
 * "Engine" by name, so it can show the loading screen only after buildPersistentObjects() has run.
 */
#include "scenes/screens/BootScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/DeviceFacts.h"
#include "scenes/screens/AdScreens.h"
#include "scenes/screens/LoadingScreen.h"
#include "scenes/screens/MenuBackdrop.h"
#include "scenes/screens/PrivacyNotice.h"
#include "scenes/screens/SplashCanvas.h"
#include "shell/DontDestroy.h"
#include "shell/Hidesplash.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/ProfileNotice.h"
#include "shell/SplashScreen.h"
#include "shell/tarnwell_engine.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

// The notice speaks the device's language: "Tap" on a phone, "Click" on a desktop.
std::string privacyText() {
    // Chosen once, when the prompt is built; the text does not follow a later change of input
    // device.
    const char* verb = platform::deviceFacts().touchScreen ? "Tap" : "Click";
    return privacyNotice() + "\n\n" + verb + " ACCEPT to agree and start riding.";
}

// A strip along the bottom edge, over everything but the splash, that says when the player's
// progress is not being kept.
void buildProfileNotice(GameObject& engineObject) {
    // This object stays active and carries the ProfileNotice component, while the strip below it
    // is what gets hidden. Hiding this object instead would switch the component off along with
    // its strip.
    GameObject& screen = GameObject::create("ProfileNotice", &engineObject.transform());
    screen.addComponent<RectTransform>();
    screen.addComponent<Canvas>().setSortOrder(shell::kSplashSortOrder - 1);
    GameObject& strip = UiFactory::rect("ProfileNoticeStrip", screen, {0.5f, 0.f}, {0.f, 12.f}, {820.f, 52.f});
    auto& bg = UiFactory::image(strip, st::rgb(0x0A1240, 0.92f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setRaycastTarget(false);
    auto& text =
        UiFactory::text("ProfileNoticeText", strip, "", st::kSmallSize, st::kBodyFont, TextAnchor::MiddleCenter);
    text.setColor(st::kWarn);
    text.setWrap(false);
    // With wrapping off, a long message shrinks to stay on its one line, down to 60% of the small
    // size.
    text.setBestFit(true, st::kSmallSize * 0.6f);
    auto& notice = screen.addComponent<shell::ProfileNotice>();
    notice.strip = &strip;
    notice.message = &text;
    strip.setActive(false);
}

void buildEngineObject() {
    GameObject& engineObject = GameObject::create("Engine");
    engineObject.addComponent<shell::DontDestroy>();
    engineObject.addComponent<engine::AudioSource>().setPlayOnAwake(false);  // button clicks
    buildLoadingScreen(engineObject);
    buildProfileNotice(engineObject);
}

GameObject& privacyPrompt(GameObject& screen) {
    GameObject& prompt = UiFactory::panel("Privacy_prompt", screen, {0.5f, 0.5f}, {0.f, -30.f}, {780.f, 500.f});
    UiFactory::panelHeader(prompt, "YOUR PRIVACY");
    // The text starts 96 units below the top of the box and is 270 high, so it ends at 366 of 500.
    // The 134 units left over hold the button.
    auto& body = UiFactory::textAt("Notice", prompt, privacyText(), st::kSmallSize + 2.f, {0.5f, 1.f}, {0.f, -96.f},
                                   {700.f, 270.f}, st::kBodyFont, TextAnchor::UpperLeft);
    body.setWrap(true);
    auto& accept = UiFactory::button(prompt, "Privacy_ok_btn", "ACCEPT", {0.5f, 0.f}, {0.f, 34.f});
    // Captures nothing and looks the controller up at the moment of the click. That lets the
    // prompt be built before the controller exists, as buildBootScene() does, and a click with no
    // controller is ignored.
    accept.addListener([] {
        if (auto* controller = shell::tarnwell_engine::instance.get()) controller->Privacy_ok_btn();
    });
    prompt.setActive(false);
    return prompt;
}

GameObject& bootScreen() {
    GameObject& screen = UiFactory::canvas("BootScreen");
    addMenuBackdrop(screen);
    auto& title = UiFactory::textAt("Title", screen, "ZORVIK", st::kHeadingSize * 1.2f, {0.5f, 1.f}, {0.f, -40.f},
                                    {900.f, 90.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    UiFactory::outline(title, 3.f);
    return screen;
}
}  // namespace

void buildPersistentObjects() {
    if (!shell::PlayerPrefsScript::myPlayerPrefsScript) {
        auto& profile = GameObject::create("PlayerPrefs");
        profile.addComponent<shell::PlayerPrefsScript>();
        engine::dontDestroyOnLoad(profile);
    }
    // Has no guard, unlike the profile store above: each call creates a new "Engine" and leaves it
    // to DontDestroy to deal with a second one.
    buildEngineObject();
    buildAdObjects();
}

void buildBootScene() {
    buildPersistentObjects();
    GameObject& screen = bootScreen();
    GameObject& prompt = privacyPrompt(screen);
    auto& controller = GameObject::create("tarnwell_engine").addComponent<shell::tarnwell_engine>();
    controller.Privacy_prompt = &prompt;
    buildSplashScreen();
}

void coverDirectStart() {
    GameObject::create("Hidesplash").addComponent<shell::Hidesplash>();
    // With no listener on callStart, the scene is not waiting for the loading screen, so it is
    // left hidden.
    if (!shell::LoadingScript::callStart.hasSubscribers()) return;
    // Both names must match those used when the objects were built. If either lookup finds
    // nothing, `screen` is null and the scene simply goes uncovered.
    GameObject* engineObject = GameObject::find("Engine");
    if (engine::Transform* screen = engineObject ? engineObject->transform().find("loadingScreen") : nullptr)
        screen->gameObject().setActive(true);
}

}  // namespace scenes
