#pragma once
// A one-dimensional blend tree: clips placed at thresholds of one float parameter; a value
// between two thresholds blends their neighbours linearly, one beyond the ends takes the end
// clip. Every clip plays at the same normalised time, so clips of different lengths keep in step.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
struct SkeletonPose;

class BlendTree1D {
public:
    struct Child {
        float threshold;
        std::shared_ptr<const AnimationClip> clip;
    };

    explicit BlendTree1D(std::string parameter) : parameter_(std::move(parameter)) {}
    /// Children must be added in rising threshold order.
    BlendTree1D& add(float threshold, std::shared_ptr<const AnimationClip> clip);

    const std::string& parameter() const { return parameter_; }
    const std::vector<Child>& children() const { return children_; }
    /// Blends the tree at parameter value `value` and normalised time `phase` (0..1) into
    /// `pose` by `weight`, through `mask`.
    void sample(float value, float phase, float weight, const std::vector<bool>& mask, SkeletonPose& pose) const;

private:
    std::string parameter_;
    std::vector<Child> children_;
};

}  // namespace engine
