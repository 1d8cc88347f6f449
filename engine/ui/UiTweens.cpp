/*
 * Builds tweens over UI values by handing tweenTo a getter and a setter that capture a raw
 * pointer, with the same component as the tween's Ref target; popIn chains these with scale tweens
 * into one sequence.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenFactories.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Tween& doAnchorPos(RectTransform& rt, glm::vec2 end, float duration, bool snapping) {
    RectTransform* r = &rt;
    return tweenTo<glm::vec2>(
               Ref<Object>(r), [r] { return r->anchoredPosition(); }, [r](glm::vec2 p) { r->setAnchoredPosition(p); },
               end, duration)
        .setSnapping(snapping);
}

Tween& doFade(Graphic& g, float end, float duration) {
    Graphic* gp = &g;
    return tweenTo<float>(
        Ref<Object>(gp), [gp] { return gp->alpha(); }, [gp](float a) { gp->setAlpha(a); }, end, duration);
}

Tween& doFillAmount(Image& image, float end, float duration) {
    Image* ip = &image;
    return tweenTo<float>(
        Ref<Object>(ip), [ip] { return ip->fillAmount(); }, [ip](float f) { ip->setFillAmount(f); }, end, duration);
}

Sequence& popIn(RectTransform& rt, Graphic& fadeTarget, glm::vec2 restPosition) {
    Transform& t = rt.transform();
    // The start state is set at once, not by the sequence. The anchored position is left alone, so
    // the caller places the panel where the slide should begin.
    t.setLocalScale(glm::vec3(0.6f));
    fadeTarget.setAlpha(0.f);
    Sequence& s = makeSequence(Ref<Object>(&rt));
    s.append(doAnchorPos(rt, restPosition, 0.4f, true).setEase(Ease::OutQuad));
    // join runs the grow alongside the slide, so the fade starts at 0.4 + 0.2 = 0.6 s and
    // fadeTarget stays at alpha 0 until then.
    s.join(doScale(t, 1.f, 0.4f).setEase(Ease::OutQuad));
    s.append(doPunchScale(t, glm::vec3(0.12f), 0.2f, 6, 0.5f));
    s.append(doFade(fadeTarget, 1.f, 0.25f).setEase(Ease::Linear));
    return s;
}

}  // namespace engine::ui
