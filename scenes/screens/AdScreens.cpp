/*
 * Builds the ad engine object and one canvas that carries the ad prompts and the house ads, and
 * marks both to survive scene loads. The component that runs each widget is added first; the
 * builders then create the widgets and store pointers to them in it, so showing and hiding is left
 * to the components. Each prompt, the banner and the card are switched off as soon as they are
 * built. Buttons work the other way round, calling back into the component that owns them. The
 * builders' order matters, because objects added later are drawn on top.
 */
#include "scenes/screens/AdScreens.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "ads/AdLoading.h"
#include "ads/HouseAdView.h"
#include "ads/LoadingAd.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

const glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f};

// A prompt over a dimmed screen: the dim layer takes every touch, the box sits in the middle.
GameObject& prompt(GameObject& canvas, const char* name, const char* title, glm::vec2 size) {
    // The dimmed screen is what gets switched off, but the box is what gets returned, since
    // callers go on to fill the box. They reach the screen again through parentOf().
    GameObject& screen = UiFactory::stretched(name, canvas);
    UiFactory::image(screen, st::rgb(0x000000, 0.55f));
    GameObject& box = UiFactory::panel("Box", screen, kCentre, {0.f, 0.f}, size);
    UiFactory::panelHeader(box, title);
    screen.setActive(false);
    return box;
}

// Places text by its distance below the box's top edge, so y is negative and a larger drop means a
// lower line. The 560 width leaves 30 units on either side of the 620-wide boxes used here.
Text& line(const char* name, GameObject& box, const std::string& value, float size, float y) {
    Text& t = UiFactory::textAt(name, box, value, size, kTop, {0.f, y}, {560.f, 60.f}, st::kBodyFont,
                                TextAnchor::MiddleCenter);
    t.setWrap(true);
    return t;
}

// Expects a box made by prompt(), whose parent is the dimmed screen. The parent is dereferenced
// without a check, so an object at the root of the scene must not be passed.
GameObject& parentOf(GameObject& box) { return box.transform().parent()->gameObject(); }

// A loading prompt with the 15 s bar, which closes it should no answer ever come.
GameObject& barPrompt(GameObject& canvas, const char* name, const char* title, const char* message) {
    GameObject& box = prompt(canvas, name, title, {620.f, 300.f});
    line("Message", box, message, st::kBodySize, -110.f);
    auto& bar = parentOf(box).addComponent<ads::LoadingAd>();  // it closes the whole prompt
    // prompt() has already switched the screen off, so both fields are filled in before the prompt
    // is first shown. The bar starts empty to agree with the "0%" beside it.
    bar.loading =
        &UiFactory::bar("loading", box, kTop, {0.f, -180.f}, {480.f, 28.f}, st::kAccent, FillMethod::Horizontal, 0.f);
    bar.PERCENTAGE = &line("PERCENTAGE", box, "0%", st::kSmallSize, -225.f);
    return parentOf(box);
}

void loadingPrompt(GameObject& canvas, ads::AdLoading& prompts) {
    // Keeps the screen, not the box: switching off the box alone would leave the dim layer
    // covering the game and taking touches.
    prompts.LoadingPrompt = &barPrompt(canvas, "LoadingPrompt", "VIDEO", "Loading your video...");
}

// A network that never answers must not leave the results covered.
void interLoadingPrompt(GameObject& canvas, ads::AdLoading& prompts) {
    prompts.InterLoadingPrompt = &barPrompt(canvas, "InterLoadingPrompt", "ADVERTISEMENT", "Loading...");
}

void sorryPrompt(GameObject& canvas, ads::AdLoading& prompts) {
    GameObject& box = prompt(canvas, "SorryPrompt", "SORRY", {620.f, 320.f});
    line("Message", box, "No video is available right now. Please try again later.", st::kBodySize, -120.f);
    // The listener keeps a Ref and tests it on each click, so a click after the component has gone
    // does nothing. Capturing `prompts` by reference would dangle in that case.
    engine::Ref<ads::AdLoading> owner = &prompts;
    UiFactory::button(box, "SorryOk", "OK", kBottom, {0.f, 30.f}).addListener([owner] {
        if (owner) owner->SorryOk();
    });
    prompts.SorryPrompt = &parentOf(box);
}

void congratulationPrompt(GameObject& canvas, ads::AdCoVideoAdCalling& video) {
    GameObject& box = prompt(canvas, "VideoAddCongoPrompt", "CONGRATULATIONS", {620.f, 400.f});
    line("Message", box, "You earned", st::kBodySize, -105.f);
    // The "0" is a placeholder; the text is handed to `video` below so that the amount can be
    // written in later.
    Text& amount = line("Amount_text", box, "0", st::kHeadingSize, -170.f);
    amount.setColor(st::kGold);
    line("Currency", box, "CASH", st::kSmallSize, -225.f);
    engine::Ref<ads::AdCoVideoAdCalling> owner = &video;
    UiFactory::button(box, "videoOkyBtn", "COLLECT", kBottom, {0.f, 30.f}).addListener([owner] {
        if (owner) owner->videoOkyBtn();
    });
    video.VideoAddCongoPrompt = &parentOf(box);
    video.Amount_text = &amount;
}

void houseAds(GameObject& canvas) {
    // The view sits on the canvas itself, which stays active, and not on the banner or the card,
    // which both start switched off.
    auto& view = canvas.addComponent<ads::HouseAdView>();
    // A phone banner's 50 units along the bottom edge; it takes no touches, so it never
    // covers a button the player needs.
    GameObject& banner = UiFactory::rect("HouseBanner", canvas, kBottom, {0.f, 0.f}, {640.f, 50.f});
    UiFactory::image(banner, st::kPanelHeader, BuiltinSprite::RoundedSmall, ImageType::Sliced).setRaycastTarget(false);
    Text& tag = UiFactory::textAt("Tag", banner, "AD", st::kSmallSize * 0.7f, {0.f, 0.5f}, {10.f, 0.f}, {40.f, 26.f});
    tag.setColor(st::kGold);
    tag.setRaycastTarget(false);
    // Shifted 20 units right of the middle, the 570-wide text runs from -265 to 305 in a banner
    // that spans -320 to 320. That leaves 55 units on the left, where the tag takes up 10 to 50.
    view.bannerText = &UiFactory::textAt("BannerText", banner, "", st::kSmallSize * 0.85f, kCentre, {20.f, 0.f},
                                         {570.f, 44.f}, st::kBodyFont, TextAnchor::MiddleCenter);
    view.bannerText->setBestFit(true, st::kSmallSize * 0.5f);
    view.bannerText->setRaycastTarget(false);
    view.banner = &banner;
    banner.setActive(false);

    GameObject& card = UiFactory::stretched("HouseCard", canvas);
    UiFactory::image(card, st::rgb(0x0A1240, 0.97f));
    UiFactory::textAt("Title", card, "ZORVIK", st::kHeadingSize * 1.4f, kTop, {0.f, -120.f}, {900.f, 120.f},
                      st::kHeadingFont, TextAnchor::MiddleCenter)
        .setColor(st::kGold);
    view.fullScreenText = &UiFactory::textAt("CardText", card, "", st::kBodySize, kCentre, {0.f, -20.f}, {900.f, 200.f},
                                             st::kBodyFont, TextAnchor::MiddleCenter);
    view.fullScreenText->setWrap(true);
    view.fullScreen = &card;
    card.setActive(false);
}

void buildAdLoading() {
    GameObject& root = UiFactory::canvas("AD_Loading", kAdPromptSortOrder);
    engine::dontDestroyOnLoad(root);
    // Both components must exist before the prompts are built, as the builders below write their
    // pointers into them.
    auto& prompts = root.addComponent<ads::AdLoading>();
    auto& video = root.addComponent<ads::AdCoVideoAdCalling>();
    loadingPrompt(root, prompts);
    interLoadingPrompt(root, prompts);
    sorryPrompt(root, prompts);
    congratulationPrompt(root, video);
    // Last, so drawn over the prompts: an ad covers the game as a network's own screen would,
    // and the congratulation shows once the video has closed.
    houseAds(root);
}
}  // namespace

void buildAdObjects() {
    // The two objects are checked separately, so if one is already there the other is still built.
    if (!ads::AdEngine::_instance) {
        GameObject& engineObject = GameObject::create("AdEngine");
        engineObject.addComponent<ads::AdEngine>();
        engine::dontDestroyOnLoad(engineObject);
    }
    // Found by name, so this string must match the one given to the canvas in buildAdLoading(), or
    // each call would build another set of prompts.
    if (!GameObject::find("AD_Loading")) buildAdLoading();
}

}  // namespace scenes
