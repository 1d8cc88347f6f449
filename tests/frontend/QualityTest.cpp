// The quality presets: their scales and names, what a run starts at, the start-up measurement
// (fed made-up frame times) and the choice kept across a restart.
#include "frontend/Quality.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using frontend::Quality;
using frontend::QualityProbe;

TEST(QualityTest, EachPresetHasItsScaleAndItsName) {
    struct Case {
        Quality quality;
        float scale;
        const char* name;
        const char* label;
    };
    for (const Case& c : {Case{Quality::low, 0.5f, "low", "LOW"}, Case{Quality::medium, 0.75f, "medium", "MEDIUM"},
                          Case{Quality::high, 1.f, "high", "HIGH"}}) {
        EXPECT_FLOAT_EQ(frontend::renderScaleOf(c.quality), c.scale) << c.name;
        EXPECT_STREQ(frontend::qualityName(c.quality), c.name);
        EXPECT_STREQ(frontend::qualityLabel(c.quality), c.label);
        EXPECT_EQ(frontend::parseQuality(c.name), c.quality);
    }
    for (const char* junk : {"", "HIGH", "ultra", "high "}) EXPECT_FALSE(frontend::parseQuality(junk)) << junk;
}

// The command line wins over the profile; with neither, only a run that can time its frames
// measures, and any run starts at high.
TEST(QualityTest, ARunStartsAtTheForcedThenTheStoredPresetAndMeasuresOnlyWithNeither) {
    struct Case {
        std::optional<Quality> forced, stored;
        bool canMeasure;
        Quality quality;
        bool measure;
    };
    const std::optional<Quality> none;
    for (const Case& c : {Case{Quality::low, Quality::high, true, Quality::low, false},
                          Case{none, Quality::medium, true, Quality::medium, false},
                          Case{Quality::medium, none, true, Quality::medium, false},
                          Case{none, none, true, Quality::high, true}, Case{none, none, false, Quality::high, false}}) {
        const auto start = frontend::qualityAtStart(c.forced, c.stored, c.canMeasure);
        EXPECT_EQ(start.quality, c.quality);
        EXPECT_EQ(start.measure, c.measure);
    }
}

// Feeds frames of the cost the preset being tried takes on a machine; the preset chosen and
// the frames it took.
std::pair<Quality, int> measure(float highSeconds, float mediumSeconds, float lowSeconds) {
    QualityProbe probe;
    for (int frame = 1; frame < 1000; ++frame) {
        const Quality q = probe.trying();
        const float cost = q == Quality::high ? highSeconds : q == Quality::medium ? mediumSeconds : lowSeconds;
        // A hitch now and then (a load, a stutter) does not move the median.
        if (const auto chosen = probe.addFrame(frame % 10 == 0 ? 0.2f : cost)) return {*chosen, frame};
    }
    return {Quality::high, -1};
}

TEST(QualityTest, TheStartUpMeasurementKeepsTheHighestPresetThatHolds60Fps) {
    struct Case {
        float high, medium, low;
        Quality chosen;
        int steps;  // presets tried
    };
    constexpr int kStep = QualityProbe::kSettleFrames + QualityProbe::kSampleFrames;
    for (const Case& c :
         {Case{0.008f, 0.005f, 0.003f, Quality::high, 1},
          Case{1.f / 60, 0.012f, 0.01f, Quality::high, 1},  // a vsync'd frame that keeps up
          Case{0.030f, 0.016f, 0.010f, Quality::medium, 2}, Case{0.050f, 0.030f, 0.016f, Quality::low, 3},
          Case{0.200f, 0.100f, 0.050f, Quality::low, 3}}) {
        const auto [chosen, frames] = measure(c.high, c.medium, c.low);
        EXPECT_EQ(chosen, c.chosen) << c.high;
        EXPECT_EQ(frames, c.steps * kStep) << c.high;
    }
}

TEST(QualityTest, TheSettleFramesOfEachPresetAreNotTimed) {
    QualityProbe probe;
    for (int i = 0; i < QualityProbe::kSettleFrames; ++i) EXPECT_FALSE(probe.addFrame(1.f));  // loading
    for (int i = 1; i < QualityProbe::kSampleFrames; ++i) EXPECT_FALSE(probe.addFrame(0.01f));
    EXPECT_EQ(probe.addFrame(0.01f), Quality::high);
}

// A preset the first run measured is stored; the next run starts at it and measures no more.
TEST(QualityTest, TheChosenPresetSurvivesARestart) {
    const std::string profile =
        (std::filesystem::temp_directory_path() / ("zorvik-quality-" + std::to_string(::getpid()) + ".db")).string();
    std::filesystem::remove(profile);
    {
        engine::EngineConfig c;
        c.profilePath = profile;
        engine::Engine first(c);
        EXPECT_FALSE(frontend::storedQuality());
        frontend::storeQuality(measure(0.030f, 0.016f, 0.010f).first);
        frontend::applyQuality(*frontend::storedQuality());
        EXPECT_FLOAT_EQ(first.renderScale(), 0.75f);
        ASSERT_TRUE(first.prefs().flush());
    }
    {
        engine::EngineConfig c;
        c.profilePath = profile;
        engine::Engine second(c);
        EXPECT_FLOAT_EQ(second.renderScale(), 1.f) << "a new engine draws at full size until told";
        const auto start = frontend::qualityAtStart(std::nullopt, frontend::storedQuality(), true);
        EXPECT_EQ(start.quality, Quality::medium);
        EXPECT_FALSE(start.measure);
        engine::prefs().setString("Quality", "ultra");  // no preset's name: measured again
        EXPECT_FALSE(frontend::storedQuality());
    }
    std::filesystem::remove(profile);
}

}  // namespace
