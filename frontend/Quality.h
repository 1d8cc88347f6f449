#pragma once
// The picture's quality preset, kept in the profile as "Quality" ("low", "medium" or "high"):
// how much of the window's resolution the 3D scene is drawn at before it is stretched over the
// window (the HUD and menus stay sharp). High is the full picture. A first run with none
// stored, in a real window, measures the first seconds of its first race and keeps the highest
// preset that holds 60 frames a second.
#include <array>
#include <optional>
#include <string_view>

namespace frontend {

enum class Quality { low, medium, high };

/// The render scale of each preset: 0.5, 0.75 and 1.
float renderScaleOf(Quality q);
/// "low", "medium" or "high": the stored and command-line spelling.
const char* qualityName(Quality q);
/// "LOW", "MEDIUM" or "HIGH": the settings page's.
const char* qualityLabel(Quality q);
std::optional<Quality> parseQuality(std::string_view name);

/// The preset in the profile; none before one was chosen or measured (or when the stored
/// text is no preset's name).
std::optional<Quality> storedQuality();
void storeQuality(Quality q);
/// Draws the running engine's scene at `q`'s scale.
void applyQuality(Quality q);
/// The preset the running engine draws at (the nearest one to its render scale).
Quality activeQuality();

/// What a run starts at: a preset forced from the command line, else the stored one, else,
/// where frames can be measured, high while measuring (`measure`), else high.
struct QualityStart {
    Quality quality;
    bool measure;
};
QualityStart qualityAtStart(std::optional<Quality> forced, std::optional<Quality> stored, bool canMeasure);

/// The start-up measurement. Tries high, then lower presets: each is given kSettleFrames to
/// settle (loading, the switch itself), then kSampleFrames are timed; when their median keeps
/// 60 frames a second (with a little slack for a vsync'd frame's jitter) that preset is chosen.
/// Low is chosen when nothing keeps up.
class QualityProbe {
public:
    static constexpr int kSettleFrames = 20, kSampleFrames = 40;
    static constexpr float kLongestFrame = 1.1f / 60.f;  // s

    /// The preset to draw the next frame at.
    Quality trying() const { return trying_; }
    /// Feeds one frame's wall-clock length in s; the chosen preset once the measurement is over.
    std::optional<Quality> addFrame(float seconds);

private:
    Quality trying_ = Quality::high;
    int frames_ = 0;  // of the preset being tried
    std::array<float, kSampleFrames> samples_{};
};

}  // namespace frontend
