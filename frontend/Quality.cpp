/*
 * Ties each quality preset to its render scale, stored name and label through one table, and
 * carries the choice between the profile and the engine. At the start a forced preset beats a
 * stored one, and only with neither may a measurement be asked for. The probe takes one frame time
 * per call and only returns its verdict; applying and storing it is left to the caller.
 */
#include "frontend/Quality.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
struct Preset {
    Quality quality;
    float scale;
    const char* name;
    const char* label;
};
// The rows must stay in the order of the Quality enum, because presetOf indexes them by the enum's
// value.
constexpr std::array<Preset, 3> kPresets{{{Quality::low, 0.5f, "low", "LOW"},
                                          {Quality::medium, 0.75f, "medium", "MEDIUM"},
                                          {Quality::high, 1.f, "high", "HIGH"}}};
constexpr const char* kKey = "Quality";

const Preset& presetOf(Quality q) { return kPresets[static_cast<std::size_t>(q)]; }
}  // namespace

float renderScaleOf(Quality q) { return presetOf(q).scale; }
const char* qualityName(Quality q) { return presetOf(q).name; }
const char* qualityLabel(Quality q) { return presetOf(q).label; }

std::optional<Quality> parseQuality(std::string_view name) {
    for (const Preset& p : kPresets)
        if (name == p.name) return p.quality;
    return std::nullopt;
}

std::optional<Quality> storedQuality() { return parseQuality(engine::prefs().getString(kKey)); }

void storeQuality(Quality q) { engine::prefs().setString(kKey, qualityName(q)); }

void applyQuality(Quality q) { engine::Engine::current().setRenderScale(renderScaleOf(q)); }

// On a tie the earlier row wins: a scale of 0.625 is 0.125 from both low and medium and gives low.
Quality activeQuality() {
    const float scale = engine::Engine::current().renderScale();
    return std::min_element(kPresets.begin(), kPresets.end(),
                            [scale](const Preset& a, const Preset& b) {
                                return std::abs(a.scale - scale) < std::abs(b.scale - scale);
                            })
        ->quality;
}

QualityStart qualityAtStart(std::optional<Quality> forced, std::optional<Quality> stored, bool canMeasure) {
    if (forced) return {*forced, false};
    if (stored) return {*stored, false};
    return {Quality::high, canMeasure};
}

std::optional<Quality> QualityProbe::addFrame(float seconds) {
    // Calls 1 to 20 give -20 to -1 and are dropped; call 21 fills sample 0 and call 60 sample 39,
    // which ends the round.
    const int sample = frames_++ - kSettleFrames;
    if (sample < 0) return std::nullopt;
    samples_[static_cast<std::size_t>(sample)] = seconds;
    if (sample + 1 < kSampleFrames) return std::nullopt;
    // Index 20 of 40 is the upper of the two middle values. The reordering does no harm, as
    // another round overwrites every sample.
    const auto middle = samples_.begin() + kSampleFrames / 2;
    std::nth_element(samples_.begin(), middle, samples_.end());
    if (*middle <= kLongestFrame || trying_ == Quality::low) return trying_;
    trying_ = trying_ == Quality::high ? Quality::medium : Quality::low;
    frames_ = 0;
    return std::nullopt;
}

}  // namespace frontend
