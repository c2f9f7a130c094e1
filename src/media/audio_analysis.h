#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The measurement of the speakers test as pure functions over one recording
// of the built-in microphone, made while the test tone played 0.8 s on the
// left, 0.3 s of silence, then 0.8 s on the right. Levels are decibels
// relative to full scale of the float samples.
namespace AudioAnalysis {

// The 1 kHz level before the tone and in each tone, and the broadband noise
// before the tone.
struct ChannelReading {
    double quietDb = 0;
    double leftDb = 0;
    double rightDb = 0;
    double noiseRmsDb = 0;

    bool operator==(const ChannelReading &) const = default;
};

// Where the parts of the recording lie, as sample indices from its first
// sample; ranges include their start and exclude their end.
struct WindowPlan {
    double sampleRate = 0;
    double frequency = 1000;
    std::int64_t quietStart = 0; // 0.4 s before the tone
    std::int64_t quietEnd = 0;   // 0.05 s before the tone
    std::int64_t leftToneStart = 0;
    std::int64_t leftToneEnd = 0;
    std::int64_t rightToneStart = 0;
    std::int64_t rightToneEnd = 0;
    std::int64_t leftWindowStart = 0; // the steady part of each tone: 0.25 s in,
    std::int64_t leftWindowEnd = 0;   // up to 0.1 s before its end
    std::int64_t rightWindowStart = 0;
    std::int64_t rightWindowEnd = 0;

    bool operator==(const WindowPlan &) const = default;
};

inline constexpr std::int64_t blockSize = 2048;

// The plan of a recording whose tone started when it held `toneStart` samples.
// A sample rate that is not a number above 0 and up to 10 MHz, or a tone start
// below 0 or beyond 2^53 samples, gives the empty plan `WindowPlan{}`, which
// analyze refuses.
WindowPlan windowPlan(std::int64_t toneStart, double sampleRate);

// The level of one frequency in the samples (a one-bin Goertzel filter): 2·|X|/N
// in decibels, floored at 1e-10 (-200 dB); -200 for fewer than 17 samples, a
// frequency that is not finite, or a sample rate that is not a finite number
// above 0.
double toneLevel(std::span<const float> samples, double frequency, double sampleRate);

// The power mean of toneLevel over consecutive whole blocks (a shorter
// remainder is left out); toneLevel of all samples when there are fewer than
// one block; -200 for fewer than 17 samples.
double blockToneLevel(std::span<const float> samples, std::int64_t blockSize, double frequency, double sampleRate);

// The reading of a recording; nothing when the plan's ranges are not in order
// from 0 on, when there is too little quiet before the tone (256 samples or
// fewer) or the recording ends before the right tone's window does.
std::optional<ChannelReading> analyze(const WindowPlan &plan, std::span<const float> samples);

} // namespace AudioAnalysis
