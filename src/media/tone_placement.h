#pragma once

#include "media/audio_analysis.h"

#include <cstdint>
#include <optional>
#include <span>

// Where the test tone really is in the speakers test's recording. The output
// may start the tone late, leave gaps in it when it is not fed in time, and
// the recording may reach the program late; so the tone is looked for in the
// samples themselves, at the tone's own pitch, 10 ms at a time, and the whole
// recording is checked against what was played: quiet before the tone, each
// side a steady 0.8 s tone or silence in its place, quiet in the 0.3 s between
// and after. Both tones are at the same pitch: when only one is heard, the
// recording alone cannot tell the left one from the right one, and the
// timing of the output decides, when it can be trusted.
namespace AudioAnalysis {

// What the measurement knows of when the output began to play the tone,
// beside the recording.
struct ToneTiming {
    // How many samples the recording held when the tone was asked for: the
    // tone lies after them.
    std::int64_t earliest = 0;
    // Where the output's own account puts the tone's start, dated by the
    // recording; nothing when the output never said.
    std::optional<std::int64_t> reported;
    // Whether that account can be trusted to tell a left tone from a right
    // one: the output and the recording kept time while the tone played.
    bool steady = false;
};

enum class ToneSearch {
    Found,         // where the tone is, and which sides were heard
    NoQuietBefore, // too little recording before the tone was asked for
    NoTone,        // nothing at the tone's pitch after it was asked for
    NotAsPlayed,   // heard, but not as played: cut, stretched, out of step, or sound where it should be quiet
    TooShort,      // the recording ends before the tone and the quiet after it
    LeftOrRight,   // one side heard, and nothing trustworthy says which
};

struct ToneFinding {
    ToneSearch search = ToneSearch::NoTone;
    // Where the left tone begins, or would have begun when it was not heard.
    std::optional<std::int64_t> toneStart;
    bool leftHeard = false;
    bool rightHeard = false;

    bool operator==(const ToneFinding &) const = default;
};

// The test tone of side 2 in a recording at `sampleRate`.
ToneFinding findTone(std::span<const float> samples, double sampleRate, const ToneTiming &timing);

// The first sound at the tone's pitch after timing.earliest that lasts (the
// start of the first tone heard, left or right), once the recording holds
// it; nothing before. Watches a growing recording: the measurement records
// until this start plus `recordingAfterOnset`.
std::optional<std::int64_t> firstToneOnset(std::span<const float> samples, double sampleRate, std::int64_t earliest);

// How much a recording needs after the first tone's start for findTone to
// check both sides and the quiet after them: 1.9 s of tone, 0.25 s more, and
// 0.1 s for the start's dating.
inline constexpr double recordingAfterOnset = 2.25;

// The reading of the recording at the tone's place: nothing unless findTone
// found it, and nothing when the levels there disagree with what it heard
// (a side heard whose level is that of a mute one, or a side not heard whose
// level is that of a working one).
std::optional<ChannelReading> placedReading(const ToneFinding &finding, std::span<const float> samples,
                                            double sampleRate);

} // namespace AudioAnalysis
