#pragma once
// Tweens of UI values, on the running engine's tween manager: panels sliding in, fading and
// filling. Each tween's target is the UI component, so it dies with it.
//   popIn(panel, {0, 0}) : 0.4 s slide (snapped to whole units) with a grow, a 0.2 s punch,
//                          then a 0.25 s fade in; 0.85 s in all.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Graphic;
class Image;
class RectTransform;

/// Moves the anchored position to `end` (canvas units); `snapping` rounds to whole units.
Tween& doAnchorPos(RectTransform& rt, glm::vec2 end, float duration, bool snapping = false);
/// Fades the graphic's alpha to `end`.
Tween& doFade(Graphic& g, float end, float duration);
/// Fills the image to `end` (0..1).
Tween& doFillAmount(Image& image, float end, float duration);
/// The house pop-in: slide to `restPosition` while growing to full size, punch, fade in.
Sequence& popIn(RectTransform& rt, Graphic& fadeTarget, glm::vec2 restPosition);

}  // namespace engine::ui
