#ifndef ZQ_TESTS_SUPPORT_UTIL_SCALING_H
#define ZQ_TESTS_SUPPORT_UTIL_SCALING_H

#include <functional>
#include <string>

#include <gtest/gtest.h>

// How a cost grows when its input doubles. A wall-clock bound alone lets a
// quadratic walk pass on a fast machine and fails a linear one on a loaded
// machine; comparing the same case at n and at 2n in one run tells the two
// apart wherever it runs: a linear cost about doubles, a quadratic one about
// quadruples.
//
// The cost is the CPU time of the calling thread, so that other processes
// on the machine do not count, and each size keeps the smallest of a few
// repetitions, so that a pause of the thread inflates no figure for good.
// Size n so that the run at n takes at least tens of milliseconds under the
// sanitizers: below that, the timer's grain and the fixed costs decide.

// CPU seconds the calling thread spends in `call`.
double ThreadSeconds(const std::function<void()>& call);

struct Growth {
    unsigned int n;
    double small;  // best cost at n
    double large;  // best cost at 2n
    int rounds;    // repetitions made of each size

    double Ratio() const { return small > 0 ? large / small : 0; }
    std::string Describe() const;
};

// A linear cost grows by about 2, a quadratic one by about 4.
constexpr double LINEAR_GROWTH_LIMIT = 3.0;
// Below this, a difference in seconds is the timer's grain, not growth.
constexpr double GROWTH_SLACK_SECONDS = 0.002;

// Runs `run(n)` and `run(2 * n)` alternately, up to `rounds` times each,
// keeping the smallest cost of each size; `run` does the whole case at the
// size it is given and returns the cost of the part under test (seconds
// from ThreadSeconds, or a count of operations). Stops early once the best
// costs grow by no more than the limit: more repetitions only lower both.
Growth MeasureGrowth(const std::function<double(unsigned int)>& run, unsigned int n, int rounds = 5);

// Success when the cost at 2n is at most LINEAR_GROWTH_LIMIT times the cost
// at n (plus the timer's slack); the message gives both figures.
::testing::AssertionResult GrowsLinearly(const Growth& growth);

#endif
