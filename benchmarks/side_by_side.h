#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

// Times the legs of one benchmark iteration that run one after the other (ours,
// then the bare baseline, ...): lap(i) adds the time since the previous mark to
// leg i. The totals give the ratios the benchmarks print.
template<std::size_t Legs>
class SideBySide
{
public:
    using Clock = std::chrono::steady_clock;

    // Marks the start of an iteration's first leg.
    void start() { m_mark = Clock::now(); }

    // Ends leg `leg` now; the next leg starts here.
    void lap(std::size_t leg)
    {
        const Clock::time_point now = Clock::now();
        m_seconds.at(leg) += std::chrono::duration<double>(now - m_mark).count();
        m_mark = now;
    }

    double seconds(std::size_t leg) const { return m_seconds.at(leg); }

    // Leg `leg`'s total over leg `baseline`'s; 0 while the baseline took no time.
    double ratio(std::size_t leg, std::size_t baseline) const
    {
        return m_seconds.at(baseline) > 0 ? m_seconds.at(leg) / m_seconds.at(baseline) : 0;
    }

private:
    Clock::time_point m_mark;
    std::array<double, Legs> m_seconds{};
};

// The middle of `values` (the mean of the two middle ones for an even count);
// 0 for none. One repeat slowed by something else on the machine does not
// move it.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// main() of a benchmark whose code needs a Qt application object (event loop,
// sockets, timers).
template<typename Application = QCoreApplication>
int runBenchmarksWithQt(int argc, char **argv)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
