// The running mean against the list it replaces: the same samples summed from 0 in order and
// divided by their number give the same float, bit for bit.
#include "engine/core/RunningMean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

float listMean(const std::vector<float>& samples) {
    return samples.empty() ? 0.f
                           : std::accumulate(samples.begin(), samples.end(), 0.f) / static_cast<float>(samples.size());
}

std::vector<float> longRide() {
    std::vector<float> samples;
    for (int i = 0; i < 100000; ++i) samples.push_back(std::fmod(static_cast<float>(i) * 0.37f, 41.3f));
    return samples;
}

TEST(RunningMeanTest, EqualsTheMeanOfTheSameSamplesKeptInAList) {
    const std::vector<std::vector<float>> sets = {
        {},
        {0},
        {10, 30},
        {25},
        {12.5f, 18.25f, 0.1f},
        {1e7f, 1, 1, 1, -1e7f},  // float rounding in the order the samples came
        {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f},
        std::vector<float>(20000, 33.f),
        longRide(),
    };
    for (const auto& set : sets) {
        engine::RunningMean mean;
        for (float v : set) mean.add(v);
        EXPECT_EQ(mean.size(), set.size());
        EXPECT_EQ(mean.mean(), listMean(set)) << set.size() << " samples";
    }
}

TEST(RunningMeanTest, StartsAfreshAfterClearAndHoldsNoStorage) {
    static_assert(std::is_trivially_copyable_v<engine::RunningMean>, "no storage that could grow");
    engine::RunningMean mean;
    mean.add(40);
    mean.clear();
    EXPECT_TRUE(mean.empty());
    EXPECT_EQ(mean.mean(), 0.f);
    mean.add(12);
    mean.add(18);
    EXPECT_EQ(mean.mean(), 15.f);
}

}  // namespace
