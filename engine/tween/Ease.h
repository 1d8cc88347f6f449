#pragma once
// Easing curves: how a tween's linear progress (0..1) maps to its blend between start and end.
// Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and Elastic overshoot in between,
// Bounce stays inside [0, 1].
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased blend for linear progress `t`; t is clamped to [0, 1] and NaN reads as 0.
float applyEase(Ease ease, float t);
/// The curve's name as written in code ("InOutCubic"), for messages.
const char* easeName(Ease ease);

}  // namespace engine
