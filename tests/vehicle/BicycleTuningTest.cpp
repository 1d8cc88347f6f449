// The bicycles' numbers as data: the file rides exactly like the built-in table, a broken or
// missing file falls back to that table with one log line, and a record may leave keys out.
#include "vehicle/BicycleTuning.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vehicle::BicycleCatalog;
using vehicle::builtInBicycles;

// The data folder pointed at a scratch folder for the test's lifetime.
class ScratchData {
public:
    // The process id keeps test programs running side by side apart. Within one process the path
    // is the same each time, so only one object may live at once and each must leave the folder
    // gone for the next.
    ScratchData() : dir_(fs::temp_directory_path() / ("zorvik-bicycles-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        ::setenv("ZORVIK_DATA", dir_.c_str(), 1);
    }
    // The variable is cleared so that later tests read the usual data folder again.
    ~ScratchData() {
        ::unsetenv("ZORVIK_DATA");
        fs::remove_all(dir_);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a load reads it.
    void write(const std::string& text) const { std::ofstream(dir_ / "bicycles.json") << text; }

private:
    fs::path dir_;
};

// Calls the loader directly, because bicycles() keeps its first result for the life of the process
// and would ignore later files. The capture is declared after the lines it fills, so it is
// destroyed before them.
std::vector<std::string> logOf(BicycleCatalog& into) {
    std::vector<std::string> lines;
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    into = vehicle::loadBicycleCatalog();
    return lines;
}

TEST(BicycleTuningTest, TheDataFileRidesExactlyLikeTheBuiltInTable) {
    BicycleCatalog loaded;
    // The empty log proves the file itself was read; the fallback would also equal the built-in
    // table, but with a line logged.
    EXPECT_TRUE(logOf(loaded).empty());
    EXPECT_EQ(loaded, builtInBicycles());
    // The numbers the riding was tuned with.
    EXPECT_EQ(loaded.model(0).mass, 400.f);
    EXPECT_EQ(loaded.opponent.airRes, 36.f);
    EXPECT_EQ(loaded.opponent.rear.forwardFriction.stiffness, 10.f);
}

TEST(BicycleTuningTest, AMissingOrBrokenFileRidesTheBuiltInTableWithOneLogLine) {
    // Each text fails one check. 1e39 is a finite double but above the largest float, about
    // 3.4e38; a targetPosition of 2 lies outside 0 to 1; in [1, 0] only the 0 fails, as strengths
    // must be positive. The cases with an empty model record pass the models' checks, so that the
    // opponent's are reached.
    const std::optional<std::string> files[] = {
        std::nullopt,
        "{ not json",
        R"([1, 2])",
        R"({"models": []})",
        R"({"models": [{"mass": "heavy"}]})",
        R"({"models": [{"mass": -1}]})",
        R"({"models": [{"inertia": [1, 2]}]})",
        R"({"models": [{"suspension": {"targetPosition": 2}}]})",
        R"({"models": [{"front": {"forwardFriction": {"stiffness": 1e39}}}]})",
        R"({"models": [{}], "opponent": 5})",
        R"({"models": [{}], "opponent": {"fieldStrength": 1.1}})",
        R"({"models": [{}], "opponent": {"fieldStrength": [1, 0]}})",
        R"({"models": [{}], "opponent": {"maxMotorTorque": -1}})",
    };
    for (const auto& file : files) {
        ScratchData data;
        if (file) data.write(*file);
        BicycleCatalog loaded;
        // For a missing file the line comes from the data file reader, for a broken one from the
        // loader, and never from both.
        EXPECT_EQ(logOf(loaded).size(), 1u) << file.value_or("(no file)");
        // Nothing read before the error survives: the catalogue is dropped whole.
        EXPECT_EQ(loaded, builtInBicycles()) << file.value_or("(no file)");
    }
}

TEST(BicycleTuningTest, AKeyLeftOutTakesTheBuiltInValue) {
    std::string error;
    const auto catalog = vehicle::parseBicycleCatalog(
        R"({"models": [{"name": "Light", "mass": 300, "front": {"forceAppPoint": 0.1}}, {}], "opponent": {"airRes": 30}})",
        error);
    // Must hold before the catalogue is dereferenced; the parser's message is shown if it does
    // not.
    ASSERT_TRUE(catalog) << error;
    const BicycleCatalog builtIn = builtInBicycles();
    ASSERT_EQ(catalog->models.size(), 2u);
    // The expected record is the built-in one with three values changed, so the rest of the front
    // wheel, friction included, must survive a partial "front".
    vehicle::BicycleTuning light = builtIn.model(0);
    light.name = "Light";
    light.mass = 300;
    light.front.forceAppPoint = 0.1f;
    EXPECT_EQ(catalog->models[0], light);
    // An empty record starts from the built-in model, not from the one before it: its mass is 400,
    // not 300.
    EXPECT_EQ(catalog->models[1], builtIn.model(0));
    vehicle::BicycleTuning opponent = builtIn.opponent;
    opponent.airRes = 30;
    EXPECT_EQ(catalog->opponent, opponent);
}

TEST(BicycleTuningTest, AModelIndexOutOfRangeTakesTheNearestModel) {
    BicycleCatalog catalog = builtInBicycles();
    // The copy is renamed because two equal models could not be told apart. With two models the
    // index is held to 0 and 1, so -3 gives 0 and 9 gives 1.
    catalog.models.push_back(catalog.models[0]);
    catalog.models[1].name = "Second";
    EXPECT_EQ(catalog.model(-3).name, catalog.models[0].name);
    EXPECT_EQ(catalog.model(1).name, "Second");
    EXPECT_EQ(catalog.model(9).name, "Second");  // a "selectedcycle" of 9
}

TEST(BicycleTuningTest, TheFieldsStrengthGoesByGridNumberAndRepeatsForALongerField) {
    vehicle::BicycleTuning t;
    EXPECT_EQ(t.strengthOf(3), 1.f);  // none given: all alike
    t.fieldStrength = {1.f, 0.9f, 1.1f};
    EXPECT_EQ(t.strengthOf(1), 1.f);
    EXPECT_EQ(t.strengthOf(3), 1.1f);
    // Grid numbers start at 1, so 5 becomes index 4, and 4 modulo 3 is 1, the second strength.
    EXPECT_EQ(t.strengthOf(5), 0.9f);
    // Numbers below 1 return 1 before the subtraction, which would otherwise turn 0 into a huge
    // unsigned index.
    EXPECT_EQ(t.strengthOf(0), 1.f);
}

}  // namespace
