// Every test starts from a fresh process state: the game's statics are reset before each one.
#include "engine/core/ProcessState.h"

#include <gtest/gtest.h>

namespace {
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::resetProcessState(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);  // gtest owns listeners
    return RUN_ALL_TESTS();
}
