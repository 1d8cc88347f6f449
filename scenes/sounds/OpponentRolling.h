#pragma once
// An opponent's tyres, heard from its bicycle as it passes: a rolling loop whose pitch and
// volume follow the bicycle's speed, silent while it stands, with sound off, and once the
// race is over.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace scenes {

class OpponentRolling : public engine::Behaviour {
public:
    explicit OpponentRolling(engine::AudioClip rolling) : rolling_(std::move(rolling)) {}

    void awake() override;
    void update() override;

private:
    engine::AudioClip rolling_;
    engine::Ref<engine::AudioSource> source_;
    engine::Ref<engine::Rigidbody> body_;
    bool soundOn_ = false;
};

}  // namespace scenes
