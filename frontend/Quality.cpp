#include "frontend/Quality.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr std::array<Quality, 3> kPresets{Quality::low, Quality::medium, Quality::high};
constexpr const char* kKey = "Quality";
}  // namespace

float renderScaleOf(Quality q) {
    switch (q) {
    case Quality::low: return 0.5f;
    case Quality::medium: return 0.75f;
    case Quality::high: return 1.f;
    }
    return 1.f;
}

const char* qualityName(Quality q) {
    switch (q) {
    case Quality::low: return "low";
    case Quality::medium: return "medium";
    case Quality::high: return "high";
    }
    return "high";
}

const char* qualityLabel(Quality q) {
    switch (q) {
    case Quality::low: return "LOW";
    case Quality::medium: return "MEDIUM";
    case Quality::high: return "HIGH";
    }
    return "HIGH";
}

std::optional<Quality> parseQuality(std::string_view name) {
    for (Quality q : kPresets)
        if (name == qualityName(q)) return q;
    return std::nullopt;
}

std::optional<Quality> storedQuality() { return parseQuality(engine::prefs().getString(kKey)); }

void storeQuality(Quality q) { engine::prefs().setString(kKey, qualityName(q)); }

void applyQuality(Quality q) { engine::Engine::current().setRenderScale(renderScaleOf(q)); }

Quality activeQuality() {
    const float scale = engine::Engine::current().renderScale();
    return *std::min_element(kPresets.begin(), kPresets.end(), [scale](Quality a, Quality b) {
        return std::abs(renderScaleOf(a) - scale) < std::abs(renderScaleOf(b) - scale);
    });
}

QualityStart qualityAtStart(std::optional<Quality> forced, std::optional<Quality> stored, bool canMeasure) {
    if (forced) return {*forced, false};
    if (stored) return {*stored, false};
    return {Quality::high, canMeasure};
}

std::optional<Quality> QualityProbe::addFrame(float seconds) {
    const int sample = frames_++ - kSettleFrames;
    if (sample < 0) return std::nullopt;
    samples_[static_cast<std::size_t>(sample)] = seconds;
    if (sample + 1 < kSampleFrames) return std::nullopt;
    const auto middle = samples_.begin() + kSampleFrames / 2;
    std::nth_element(samples_.begin(), middle, samples_.end());
    if (*middle <= kLongestFrame || trying_ == Quality::low) return trying_;
    trying_ = trying_ == Quality::high ? Quality::medium : Quality::low;
    frames_ = 0;
    return std::nullopt;
}

}  // namespace frontend
