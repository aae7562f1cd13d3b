// The growth comparison of the hostile tests tells a linear cost from a
// quadratic one, on counted costs, so that its verdict does not depend on
// the machine.
#include <cmath>

#include <gtest/gtest.h>

#include "support/util/Scaling.h"

namespace {

TEST(ScalingTest, LinearPassesQuadraticFails)
{
    struct Row {
        const char* name;
        double (*cost)(unsigned int);
        bool linear;
    };
    const Row rows[] = {
        {"linear", [](unsigned int n) { return 5.0 * n; }, true},
        {"linear with a fixed part", [](unsigned int n) { return 1000.0 + n; }, true},
        {"n log n", [](unsigned int n) { return n * std::log2(static_cast<double>(n)); }, true},
        {"quadratic", [](unsigned int n) { return 1.0 * n * n; }, false},
        {"quadratic under a linear part", [](unsigned int n) { return 1.0 * n * n + 100.0 * n; }, false},
    };
    for (const Row& row : rows) {
        int calls = 0;
        Growth growth = MeasureGrowth(
            [&](unsigned int n) {
                calls++;
                return row.cost(n);
            },
            1000);
        EXPECT_EQ(static_cast<bool>(GrowsLinearly(growth)), row.linear) << row.name << ": " << growth.Describe();
        // A linear cost is settled by the first pair of runs; a steeper one
        // gets every repetition before it fails (five of each size).
        EXPECT_EQ(calls, row.linear ? 2 : 10) << row.name;
    }
}

} // namespace
