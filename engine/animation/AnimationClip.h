#pragma once
// A clip: keyframed local rotations (and, where given, local positions) of bones named by
// their path under the skeleton's root, looped or played once. Keys are linear in time:
// positions blend straight, rotations along the shorter arc. A bone without a track keeps
// whatever pose lies under the clip.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {

class Skeleton;
struct SkeletonPose;

class AnimationClip {
public:
    struct RotationKey {
        float time;  // s
        glm::quat rotation;
    };
    struct PositionKey {
        float time;  // s
        glm::vec3 position;
    };
    struct Track {
        std::string path;  // the bone's path under the skeleton's root
        std::vector<RotationKey> rotations;
        std::vector<PositionKey> positions;
        int bone = -1;  // index into the bound skeleton (bind)
    };

    AnimationClip(std::string name, float length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& name() const { return name_; }
    /// s, > 0.
    float length() const { return length_; }
    bool loop() const { return loop_; }

    /// Adds a rotation key (Euler degrees, the game's order) for the bone at `path`.
    AnimationClip& rotate(const std::string& path, float time, const glm::vec3& eulerDegrees);
    AnimationClip& rotate(const std::string& path, float time, const glm::quat& rotation);
    AnimationClip& move(const std::string& path, float time, const glm::vec3& position);

    /// Finds each track's bone in `skeleton`; tracks of missing bones are skipped.
    void bind(const Skeleton& skeleton);
    /// Writes the clip at `time` seconds (wrapped when looped, held at the ends when not)
    /// into `pose`, blended over what is there by `weight` (0..1), for the bones `mask`
    /// lets through (empty mask: all).
    void sample(float time, float weight, const std::vector<bool>& mask, SkeletonPose& pose) const;

    const std::vector<Track>& tracks() const { return tracks_; }

private:
    Track& track(const std::string& path);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<Track> tracks_;
};

}  // namespace engine
