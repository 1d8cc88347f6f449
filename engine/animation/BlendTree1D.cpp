/*
 * Picks the one or two clips around a parameter value and samples them into the pose at a common
 * phase.
 */
#include "engine/animation/BlendTree1D.h"

#include "engine/animation/AnimationClip.h"

namespace engine {

BlendTree1D& BlendTree1D::add(float threshold, std::shared_ptr<const AnimationClip> clip) {
    children_.push_back({threshold, std::move(clip)});
    return *this;
}

void BlendTree1D::sample(float value, float phase, float weight, const std::vector<bool>& mask,
                         SkeletonPose& pose) const {
    if (children_.empty() || weight <= 0.f) return;
    // Phase becomes seconds per clip: 0.5 is 1 s into a 2 s clip but 0.5 s into a 1 s one.
    const auto at = [&](const Child& c) { return phase * c.clip->length(); };
    if (value <= children_.front().threshold || children_.size() == 1) {
        children_.front().clip->sample(at(children_.front()), weight, mask, pose);
        return;
    }
    if (value >= children_.back().threshold) {
        children_.back().clip->sample(at(children_.back()), weight, mask, pose);
        return;
    }
    // Stops at the last but one child at the latest, so i + 1 always exists.
    std::size_t i = 0;
    while (i + 2 < children_.size() && children_[i + 1].threshold <= value) ++i;
    const Child& lo = children_[i];
    const Child& hi = children_[i + 1];
    const float span = hi.threshold - lo.threshold;
    // With thresholds 0 and 10, a value of 2.5 gives the upper clip a share of 0.25.
    const float f = span > 0.f ? (value - lo.threshold) / span : 0.f;
    // The lower clip first, then the upper one over it by its share: a linear blend of the two.
    lo.clip->sample(at(lo), weight, mask, pose);
    hi.clip->sample(at(hi), weight * f, mask, pose);
}

}  // namespace engine
