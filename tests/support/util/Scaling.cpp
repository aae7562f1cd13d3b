/*
 * Measures a cost at n and at 2n and decides whether it grows no faster than linearly. Times come
 * from the calling thread's CPU clock. MeasureGrowth keeps the smallest cost of each size over
 * several rounds, and WithinLimit is the one test used both to stop early and to pass or fail.
 */
#include "support/util/Scaling.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace {

double ThreadClock()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are combined into one double in seconds.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool WithinLimit(double small, double large)
{
    // For example, with small 0.010 s the bound is 3 × 0.010 + 0.002 = 0.032 s, so a large of
    // 0.031 passes and 0.040 fails.
    return large <= LINEAR_GROWTH_LIMIT * small + GROWTH_SLACK_SECONDS;
}

} // namespace

double ThreadSeconds(const std::function<void()>& call)
{
    double start = ThreadClock();
    call();
    return ThreadClock() - start;
}

std::string Growth::Describe() const
{
    char text[160];
    // snprintf truncates to the 160-byte buffer instead of overflowing it.
    std::snprintf(text, sizeof text, "n=%u: %.4f, 2n: %.4f, ratio %.2f (limit %.1f), best of %d", n, small, large,
                  Ratio(), LINEAR_GROWTH_LIMIT, rounds);
    return text;
}

Growth MeasureGrowth(const std::function<double(unsigned int)>& run, unsigned int n, int rounds)
{
    Growth growth{n, 0, 0, 0};
    for (int round = 0; round < rounds; round++) {
        double small = run(n);
        double large = run(2 * n);
        // Each size keeps its minimum over the rounds so far; round 0 seeds it.
        growth.small = round == 0 ? small : std::min(growth.small, small);
        growth.large = round == 0 ? large : std::min(growth.large, large);
        growth.rounds = round + 1;
        // Once the best figures pass, further rounds could only lower both, so the loop stops.
        if (WithinLimit(growth.small, growth.large))
            break;
    }
    // Shown with the test's output, for a look at the margins.
    std::printf("growth %s\n", growth.Describe().c_str());
    return growth;
}

::testing::AssertionResult GrowsLinearly(const Growth& growth)
{
    if (WithinLimit(growth.small, growth.large))
        return ::testing::AssertionSuccess() << growth.Describe();
    return ::testing::AssertionFailure() << "grows faster than linearly: " << growth.Describe();
}
