/*
 * Assembles UI objects from a few building blocks: rect() and stretched() create an object with
 * its RectTransform, image() and the text helpers add one graphic, and the larger widgets combine
 * these. Later siblings draw on top, so widgets create their layers from back to front. Decorative
 * images switch off their raycast target so that they do not take touches. bar() and ringGauge()
 * return the fill, not the track, so callers can change the amount afterwards.
 */
#include "engine/ui/UiFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject& UiFactory::canvas(const std::string& name, int sortOrder) {
    GameObject& obj = GameObject::create(name);
    obj.addComponent<RectTransform>();
    obj.addComponent<Canvas>().setSortOrder(sortOrder);
    return obj;
}

// One `anchor` sets both the anchors and the pivot, so `position` is the offset between matching
// points: anchor {0, 1} with position {10, -10} puts the top-left corner 10 right of and 10 below
// the parent's.
GameObject& UiFactory::rect(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size) {
    GameObject& obj = GameObject::create(name, &parent.transform());
    auto& rt = obj.addComponent<RectTransform>();
    rt.setAnchorsAndPivot(anchor);
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return obj;
}

GameObject& UiFactory::stretched(const std::string& name, GameObject& parent, float inset) {
    GameObject& obj = GameObject::create(name, &parent.transform());
    obj.addComponent<RectTransform>().stretch(inset);
    return obj;
}

RectTransform& UiFactory::rectOf(GameObject& obj) {
    if (auto* rt = obj.getComponent<RectTransform>()) return *rt;
    return obj.addComponent<RectTransform>();
}

Image& UiFactory::image(GameObject& obj, const glm::vec4& color, BuiltinSprite sprite, ImageType type) {
    auto& img = obj.addComponent<Image>();
    img.setColor(color);
    img.setSprite(sprite);
    img.setType(type);
    return img;
}

Image& UiFactory::shadow(GameObject& parent, float drop, float alpha) {
    // A negative inset grows the rect past the parent by the blur's spread on each side; the
    // offset then moves it without resizing it.
    GameObject& obj = stretched("Shadow", parent, -SpriteSheet::kShadowSpread);
    rectOf(obj).setAnchoredPosition({0.f, -drop});
    auto& img = image(obj, {0.f, 0.f, 0.f, alpha}, BuiltinSprite::SoftShadow, ImageType::Sliced);
    img.setRaycastTarget(false);
    return img;
}

GameObject& UiFactory::panel(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const glm::vec4& color) {
    // Shadow, face and edge belong to the one Panel component, so no child objects are made for
    // them.
    GameObject& p = rect(name, parent, anchor, position, size);
    auto& look = p.addComponent<Panel>();
    look.setColor(color);
    look.setEdgeColor(style::kPanelEdge);
    look.setShadow(0.55f, 10.f);
    look.setRadiusScale(style::kPanelRadiusScale);
    return p;
}

Text& UiFactory::panelHeader(GameObject& panel, const std::string& title) {
    GameObject& strip = GameObject::create("Header", &panel.transform());
    auto& rt = strip.addComponent<RectTransform>();
    // Anchored along the panel's whole top edge, the strip is 20 narrower than the panel. It
    // starts 10 below the top and is kHeaderHeight - 10 high, so it ends exactly kHeaderHeight
    // below the top.
    rt.setAnchors({0.f, 1.f}, {1.f, 1.f});
    rt.setPivot({0.5f, 1.f});
    rt.setAnchoredPosition({0.f, -10.f});
    rt.setSizeDelta({-20.f, style::kHeaderHeight - 10.f});
    auto& img = image(strip, style::kPanelHeader, BuiltinSprite::RoundedLarge, ImageType::Sliced);
    img.setBorderScale(0.55f);
    img.setRaycastTarget(false);
    auto& accent = image(rect("Accent", strip, {0.f, 0.5f}, {18.f, 0.f}, {8.f, 30.f}), style::kAccent,
                         BuiltinSprite::RoundedSmall, ImageType::Sliced);
    accent.setBorderScale(0.25f);
    accent.setRaycastTarget(false);
    // The accent's pivot is its left edge, so it spans x 18 to 26 and the title at 40 clears it by
    // 14.
    Text& t = textAt("Title", strip, title, style::kSubheadingSize, {0.f, 0.5f}, {40.f, 0.f}, {400.f, 50.f},
                     style::kHeadingFont, TextAnchor::MiddleLeft);
    outline(t, 2.f);
    return t;
}

namespace {
// Sets the house text colour on each call; a caller wanting another, as inputField() does for its
// placeholder, sets it afterwards.
Text& addText(GameObject& obj, const std::string& value, float size, FontStyle font, TextAnchor align) {
    auto& t = obj.addComponent<Text>();
    t.setText(value);
    t.setFontSize(size);
    t.setFontStyle(font);
    t.setAlignment(align);
    t.setColor(style::kText);
    return t;
}
}  // namespace

Text& UiFactory::text(const std::string& name, GameObject& parent, const std::string& value, float size, FontStyle font,
                      TextAnchor align) {
    return addText(stretched(name, parent), value, size, font, align);
}

Text& UiFactory::textAt(const std::string& name, GameObject& parent, const std::string& value, float size,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 boxSize, FontStyle font, TextAnchor align) {
    return addText(rect(name, parent, anchor, position, boxSize), value, size, font, align);
}

void UiFactory::outline(Text& t, float width) { t.setEffect(TextEffect::Outline, style::kTextOutline, {width, width}); }

// Stacks shadow, lip, face, gloss and label as children of an object that has no graphic of its
// own. Of the images, the face alone keeps its default raycast setting, and it is the Button's
// target graphic. `handler` serves as both the object's name and the handler's name.
Button& UiFactory::button(GameObject& parent, const std::string& handler, const std::string& label, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, ButtonLook look) {
    const bool primary = look == ButtonLook::Primary;
    GameObject& obj = rect(handler, parent, anchor, position, size);
    shadow(obj, 10.f, 0.45f);
    GameObject& lipObj = stretched("Lip", obj);
    // Same size as the face but lower by kButtonLip, so just that strip shows under it.
    rectOf(lipObj).setAnchoredPosition({0.f, -style::kButtonLip});
    auto& lip = image(lipObj, primary ? style::kAccentLip : style::kSecondaryLip, BuiltinSprite::RoundedLarge,
                      ImageType::Sliced);
    lip.setBorderScale(style::kButtonRadiusScale);
    lip.setRaycastTarget(false);
    auto& face = image(stretched("Face", obj), primary ? style::kAccent : style::kSecondary,
                       BuiltinSprite::RoundedLarge, ImageType::Sliced);
    face.setBorderScale(style::kButtonRadiusScale);
    // A soft highlight over the upper half, inset so the face's edge stays crisp.
    GameObject& glossObj = GameObject::create("Gloss", &obj.transform());
    auto& grt = glossObj.addComponent<RectTransform>();
    // Spans the top 45% of the height: on a button 100 high the band is 45, and the size delta
    // leaves the gloss 35.
    grt.setAnchors({0.f, 0.55f}, {1.f, 1.f});
    grt.setSizeDelta({-20.f, -10.f});
    grt.setAnchoredPosition({0.f, -5.f});
    auto& gloss = image(glossObj, {1.f, 1.f, 1.f, 0.13f}, BuiltinSprite::RoundedLarge, ImageType::Sliced);
    gloss.setBorderScale(0.5f);
    gloss.setRaycastTarget(false);
    Text& t = text("Label", obj, label, style::kButtonTextSize, style::kButtonFont, TextAnchor::MiddleCenter);
    rectOf(t.gameObject()).setSizeDelta({-24.f, -8.f});
    t.setWrap(false);
    t.setBestFit(true, 18.f);
    outline(t, 2.5f);
    auto& b = obj.addComponent<Button>();
    b.setHandler(handler);
    b.setTargetGraphic(&face);
    return b;
}

// The well is on the object itself and the edge is a child over it. The InputField is added last,
// when its Placeholder and Text children exist.
InputField& UiFactory::inputField(const std::string& name, GameObject& parent, const std::string& placeholder,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int characterLimit) {
    GameObject& obj = rect(name, parent, anchor, position, size);
    auto& well = image(obj, style::kWell, BuiltinSprite::RoundedSmall, ImageType::Sliced);
    well.setBorderScale(1.f);
    auto& edge = image(stretched("Edge", obj), style::kPanelEdge, BuiltinSprite::Outline, ImageType::Sliced);
    edge.setBorderScale(0.5f);
    // With its centre filled, the outline sprite would draw over the well.
    edge.setFillCenter(false);
    edge.setRaycastTarget(false);
    Text& hint = text("Placeholder", obj, placeholder, style::kBodySize, FontStyle::Regular, TextAnchor::MiddleLeft);
    // Both texts get the same inset and alignment, so typed text starts where the placeholder did.
    rectOf(hint.gameObject()).stretch(20.f);
    hint.setColor(style::rgb(0x7F8FD9));
    hint.setWrap(false);
    Text& value = text("Text", obj, "", style::kBodySize, FontStyle::Bold, TextAnchor::MiddleLeft);
    rectOf(value.gameObject()).stretch(20.f);
    value.setWrap(false);
    auto& field = obj.addComponent<InputField>();
    field.setCharacterLimit(characterLimit);
    return field;
}

Image& UiFactory::bar(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      const glm::vec4& color, FillMethod method, float amount) {
    GameObject& obj = rect(name, parent, anchor, position, size);
    // Corners follow the shorter side: a 200 x 24 bar gives 24 / 32 = 0.75 for the track. The fill
    // is inset 4 on each side, so its shorter side is 16 and its scale 0.75 * 16 / 24 = 0.5, the
    // same ratio. The shorter side must exceed 8, or the fill has no room.
    const float radiusScale = std::min(size.x, size.y) / 32.f;
    auto& track = image(obj, style::kWell, BuiltinSprite::RoundedSmall, ImageType::Sliced);
    track.setBorderScale(radiusScale);
    auto& fill = image(stretched("Fill", obj, 4.f), color, BuiltinSprite::RoundedSmall, ImageType::Filled);
    fill.setBorderScale(radiusScale * (std::min(size.x, size.y) - 8.f) / std::min(size.x, size.y));
    fill.setFillMethod(method);
    fill.setFillOrigin(method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom);
    fill.setFillAmount(amount);
    fill.setRaycastTarget(false);
    return fill;
}

// Track and fill use the same sprite on the same rect, so the fill covers the track exactly.
// Neither is a raycast target, so the gauge takes no touches.
Image& UiFactory::ringGauge(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                            float diameter, const glm::vec4& color, float amount) {
    GameObject& obj = rect(name, parent, anchor, position, {diameter, diameter});
    auto& track = image(obj, style::rgb(0x0A1240, 0.9f), BuiltinSprite::Ring);
    track.setRaycastTarget(false);
    auto& fill = image(stretched("Fill", obj), color, BuiltinSprite::Ring, ImageType::Filled);
    fill.setFillMethod(FillMethod::Radial360);
    fill.setFillOrigin(FillOrigin::Top);
    fill.setFillClockwise(true);
    fill.setFillAmount(amount);
    fill.setRaycastTarget(false);
    return fill;
}

}  // namespace engine::ui
