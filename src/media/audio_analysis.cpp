#include "media/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace AudioAnalysis {

namespace {

// The bounds of a plan: far above the rate of any audio input, and far beyond
// the length of any recording. Within them every sample index of a plan fits
// its integer.
constexpr double highestSampleRate = 1e7;
constexpr std::int64_t latestToneStart = std::int64_t(1) << 53;

std::int64_t secondsOf(double seconds, double sampleRate)
{
    return std::int64_t(seconds * sampleRate); // truncated toward zero
}

std::span<const float> range(std::span<const float> samples, std::int64_t start, std::int64_t end)
{
    return samples.subspan(std::size_t(start), std::size_t(end - start));
}

} // namespace

WindowPlan windowPlan(std::int64_t toneStart, double sampleRate)
{
    if (!(sampleRate > 0 && sampleRate <= highestSampleRate) || toneStart < 0 || toneStart > latestToneStart)
        return {};
    const std::int64_t tone = secondsOf(0.8, sampleRate);
    const std::int64_t gap = secondsOf(0.3, sampleRate);
    const std::int64_t leadIn = secondsOf(0.25, sampleRate);
    const std::int64_t tail = secondsOf(0.1, sampleRate);
    WindowPlan plan;
    plan.sampleRate = sampleRate;
    plan.frequency = 1000;
    plan.quietStart = std::max<std::int64_t>(0, toneStart - secondsOf(0.4, sampleRate));
    plan.quietEnd = std::max<std::int64_t>(0, toneStart - secondsOf(0.05, sampleRate));
    plan.leftToneStart = toneStart;
    plan.leftToneEnd = toneStart + tone;
    plan.rightToneStart = plan.leftToneEnd + gap;
    plan.rightToneEnd = plan.rightToneStart + tone;
    plan.leftWindowStart = toneStart + leadIn;
    plan.leftWindowEnd = plan.leftToneEnd - tail;
    plan.rightWindowStart = plan.rightToneStart + leadIn;
    plan.rightWindowEnd = plan.rightToneEnd - tail;
    return plan;
}

double toneLevel(std::span<const float> samples, double frequency, double sampleRate)
{
    const std::size_t n = samples.size();
    if (n < 17 || !(sampleRate > 0) || !std::isfinite(sampleRate) || !std::isfinite(frequency))
        return -200;
    const double c = 2 * std::cos(2 * std::numbers::pi * frequency / sampleRate);
    double s1 = 0;
    double s2 = 0;
    for (float x : samples) {
        const double s = double(x) + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    const double magnitude = std::sqrt(std::max(power, 0.0));
    return 20 * std::log10(std::max(1e-10, 2 * magnitude / double(n)));
}

double blockToneLevel(std::span<const float> samples, std::int64_t blockSize, double frequency, double sampleRate)
{
    const auto n = std::int64_t(samples.size());
    if (n < 17)
        return -200;
    if (blockSize <= 0 || n < blockSize)
        return toneLevel(samples, frequency, sampleRate);
    double powerSum = 0;
    std::int64_t blocks = 0;
    for (std::int64_t start = 0; start + blockSize <= n; start += blockSize, ++blocks)
        powerSum += std::pow(10.0, toneLevel(range(samples, start, start + blockSize), frequency, sampleRate) / 10);
    return 10 * std::log10(std::max(1e-20, powerSum / double(blocks)));
}

std::optional<ChannelReading> analyze(const WindowPlan &plan, std::span<const float> samples)
{
    // Ordered first, so that no difference of two indices can overflow.
    if (plan.quietStart < 0 || plan.quietEnd < plan.quietStart || plan.leftWindowStart < plan.quietEnd
        || plan.leftWindowEnd < plan.leftWindowStart || plan.rightWindowStart < plan.leftWindowEnd
        || plan.rightWindowEnd < plan.rightWindowStart)
        return std::nullopt;
    if (plan.quietEnd - plan.quietStart <= 256)
        return std::nullopt;
    // Every range lies inside the recording from here on: the plan is ordered
    // and ends at rightWindowEnd.
    if (std::int64_t(samples.size()) < plan.rightWindowEnd)
        return std::nullopt;
    const std::span<const float> quiet = range(samples, plan.quietStart, plan.quietEnd);
    ChannelReading reading;
    reading.quietDb = blockToneLevel(quiet, blockSize, plan.frequency, plan.sampleRate);
    reading.leftDb = blockToneLevel(range(samples, plan.leftWindowStart, plan.leftWindowEnd), blockSize,
                                    plan.frequency, plan.sampleRate);
    reading.rightDb = blockToneLevel(range(samples, plan.rightWindowStart, plan.rightWindowEnd), blockSize,
                                     plan.frequency, plan.sampleRate);
    double sum = 0;
    for (float sample : quiet)
        sum += double(sample) * double(sample);
    reading.noiseRmsDb = 10 * std::log10(std::max(1e-20, sum / double(quiet.size())));
    return reading;
}

} // namespace AudioAnalysis
