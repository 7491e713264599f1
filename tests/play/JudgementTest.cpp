// The evaluation's judgement rules: a pass is strictly above 0.2 (not a number fails), the
// reward is accuracy × 500 rounded half to even, and money never overflows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play/EvaluatingState.h"

namespace turnery {
namespace {

TEST(Judgement, PassAndRewardFollowTheAccuracy) {
    struct Case {
        float accuracy;
        bool passes;
        int reward;  ///< of a pass
    };
    const float justAbove = std::nextafter(0.2f, 1.0f);
    const Case cases[] = {
        {0.75f, true, 375},
        {1.0f, true, 500},
        {0.201f, true, 100},  // 100.5 goes to the even 100
        {0.203f, true, 102},  // 101.5 goes to the even 102
        {justAbove, true, 100},
        {0.2f, false, 0},
        {0.0f, false, 0},
        {-0.4f, false, 0},
        {std::numeric_limits<float>::quiet_NaN(), false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluatingState::Passes(c.accuracy), c.passes) << c.accuracy;
        if (c.passes) {
            EXPECT_EQ(EvaluatingState::Reward(c.accuracy), c.reward) << c.accuracy;
        }
    }
    EXPECT_EQ(EvaluatingState::Reward(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Judgement, MoneyAndLevelsHoldAtTheEndsOfTheRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(EvaluatingState::SaturatingAdd(100, 375), 475);
    EXPECT_EQ(EvaluatingState::SaturatingAdd(kMax - 100, 375), kMax);
    EXPECT_EQ(EvaluatingState::SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(EvaluatingState::Reward(1e30f), kMax);
}

}  // namespace
}  // namespace turnery
