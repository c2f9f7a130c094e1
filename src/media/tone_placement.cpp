#include "media/tone_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AudioAnalysis {

namespace {

// The tone as played: 0.8 s left, 0.3 s of silence, 0.8 s right.
constexpr double toneSeconds = 0.8;
constexpr double secondToneSeconds = 1.1;
constexpr double frequency = 1000;

// The recording is looked at in frames of 20 ms, one every 10 ms.
constexpr double frameSeconds = 0.02;
constexpr double hopSeconds = 0.01;
// The room's level at the tone's pitch: frames of the last 0.4 s before the
// tone was asked for, at least 0.1 s of them.
constexpr double floorSeconds = 0.4;
constexpr std::size_t floorFrames = 10;
// A tone begins where three frames in a row (30 ms) stand 10 dB above the
// room, and ends where five frames in a row fall 6 dB below its middle
// level; its edges are where it crosses that level. A steady tone has no
// more than four frames in a row below it: an output that leaves a gap of
// up to some 35 ms in it, which moves nothing that matters (the analysis
// leaves 0.25 s and 0.1 s of each tone out), is heard as a dip.
constexpr double riseDb = 10;
constexpr double edgeDb = 6;
constexpr int riseFrames = 3;
constexpr int dipFrames = 4;
// Where it should be quiet, nothing comes within 10 dB of the tones heard
// (nor 10 dB above the room): a sound that loud is a piece of a tone.
constexpr double quietBelowToneDb = 10;
// How far a tone's length and its second side's start may stray from what
// was played.
constexpr double toleranceSeconds = 0.06;
// Left out of the quiet that must surround a tone: just before it, and the
// 0.1 s after it in which a room's echo dies away.
constexpr double beforeToneSeconds = 0.03;
constexpr double afterToneSeconds = 0.1;
// Checked for quiet after the last tone.
constexpr double quietAfterSeconds = 0.25;
// Where the output's account may put the tone's start, when the timing is
// steady, against where the tone is heard: up to 0.15 s after it, up to
// 0.5 s before it (an output reports what it has taken, which it plays a
// little later). The other place a lone tone may have lies 1.1 s away.
constexpr double reportedAfterSeconds = 0.15;
constexpr double reportedBeforeSeconds = 0.5;
// How far before the recording's length when the tone was asked for a tone
// found may seem to start (the frames date it to some 10 ms).
constexpr double earliestToleranceSeconds = 0.02;

std::int64_t samplesOf(double seconds, double sampleRate)
{
    return std::int64_t(seconds * sampleRate);
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The level at the tone's pitch of each frame of a recording from a sample
// on (nothing before the room that the tone is compared with matters).
// Frames are numbered from the recording's first sample.
class Frames
{
public:
    Frames(std::span<const float> samples, double sampleRate, std::int64_t from)
        : m_frame(samplesOf(frameSeconds, sampleRate)), m_hop(samplesOf(hopSeconds, sampleRate)),
          m_sampleRate(sampleRate)
    {
        const auto n = std::int64_t(samples.size());
        if (!valid())
            return;
        m_first = std::max<std::int64_t>(0, from) / m_hop;
        for (std::int64_t start = m_first * m_hop; start + m_frame <= n; start += m_hop)
            m_levels.push_back(toneLevel(samples.subspan(std::size_t(start), std::size_t(m_frame)), frequency,
                                         sampleRate));
    }

    bool valid() const { return m_hop > 0 && m_frame >= 17; }
    std::int64_t first() const { return m_first; }
    std::int64_t count() const { return m_first + std::int64_t(m_levels.size()); }
    double level(std::int64_t frame) const { return m_levels[std::size_t(frame - m_first)]; }
    std::int64_t start(std::int64_t frame) const { return frame * m_hop; }
    std::int64_t samples(double seconds) const { return samplesOf(seconds, m_sampleRate); }
    // The frames that lie wholly within [from, to): [first, last).
    std::pair<std::int64_t, std::int64_t> within(std::int64_t from, std::int64_t to) const
    {
        const std::int64_t first = from <= 0 ? 0 : (from + m_hop - 1) / m_hop;
        const std::int64_t last = to - m_frame < 0 ? 0 : (to - m_frame) / m_hop + 1;
        return {std::clamp(first, m_first, count()), std::clamp(last, m_first, count())};
    }
    // The first frame that starts at or after `sample`.
    std::int64_t firstFrom(std::int64_t sample) const
    {
        return std::clamp(sample <= 0 ? 0 : (sample + m_hop - 1) / m_hop, m_first, count());
    }

private:
    std::int64_t m_frame;
    std::int64_t m_hop;
    double m_sampleRate;
    std::int64_t m_first = 0;
    std::vector<double> m_levels;
};

// Where the frames that matter begin: the room before the tone was asked
// for, 0.4 s, and a little more.
std::int64_t framesFrom(std::int64_t earliest, double sampleRate)
{
    return earliest - samplesOf(floorSeconds + 0.05, sampleRate);
}

// The room's level before the tone was asked for.
std::optional<double> roomLevel(const Frames &frames, std::int64_t earliest)
{
    const auto [first, last] = frames.within(earliest - frames.samples(floorSeconds), earliest);
    if (last - first < std::int64_t(floorFrames))
        return std::nullopt;
    std::vector<double> levels;
    for (std::int64_t frame = first; frame < last; ++frame)
        levels.push_back(frames.level(frame));
    return median(std::move(levels));
}

// The first frame from `from` on where a sound at the tone's pitch rises
// and lasts.
std::optional<std::int64_t> firstRise(const Frames &frames, std::int64_t from, double room)
{
    int run = 0;
    for (std::int64_t frame = from; frame < frames.count(); ++frame) {
        run = frames.level(frame) >= room + riseDb ? run + 1 : 0;
        if (run == riseFrames)
            return frame - (riseFrames - 1);
    }
    return std::nullopt;
}

struct HeardTone {
    std::int64_t start = 0; // samples
    std::int64_t end = 0;
    double level = 0; // dB, its middle level
};

// The tone that rises at frame `rise`: its middle level and where it crosses
// 6 dB below it, on the way up and on the way down. Nothing when the
// recording ends before it does.
std::optional<HeardTone> toneAt(const Frames &frames, std::int64_t rise, double room)
{
    // The middle level of the sound above the room from the rise on (up to
    // 0.75 s of it), leaving out the frames the sound only begins in.
    std::int64_t last = rise;
    while (last < frames.count() && last < rise + 75 && frames.level(last) >= room + riseDb)
        ++last;
    if (last == frames.count())
        return std::nullopt;
    std::vector<double> levels;
    for (std::int64_t frame = rise + std::min<std::int64_t>(3, (last - rise) / 2); frame < last; ++frame)
        levels.push_back(frames.level(frame));
    const double level = median(std::move(levels));
    std::int64_t up = std::max(frames.first(), rise - 3);
    while (up < frames.count() && frames.level(up) < level - edgeDb)
        ++up;
    std::int64_t down = up + 1;
    int below = 0;
    for (; down < frames.count(); ++down) {
        below = frames.level(down) < level - edgeDb ? below + 1 : 0;
        if (below > dipFrames)
            break;
    }
    if (down >= frames.count())
        return std::nullopt;
    down -= dipFrames;
    // A frame half filled with the tone reads 6 dB below it: the tone starts
    // within 10 ms after the first frame at that level starts, and ends
    // within 10 ms after the first frame below it starts.
    const std::int64_t halfHop = frames.samples(hopSeconds) / 2;
    return HeardTone{frames.start(up) + halfHop, frames.start(down) + halfHop, level};
}

// Whether a steady tone fills [start, start + 0.8 s), give or take the
// tolerance at its edges: its level when so.
std::optional<double> steadyToneIn(const Frames &frames, std::int64_t start, double room)
{
    const std::int64_t margin = frames.samples(toleranceSeconds);
    const auto [first, last] = frames.within(start + margin, start + frames.samples(toneSeconds) - margin);
    if (last - first < 10)
        return std::nullopt;
    std::vector<double> levels;
    for (std::int64_t frame = first; frame < last; ++frame)
        levels.push_back(frames.level(frame));
    const double level = median(levels);
    if (level < room + riseDb)
        return std::nullopt;
    int below = 0;
    for (const double frameLevel : levels) {
        below = frameLevel < level - edgeDb ? below + 1 : 0;
        if (below > dipFrames)
            return std::nullopt;
    }
    return level;
}

// Whether the recording is quiet from `from` to `to`, but for the tones
// heard (each with its edges and its echo), as the tone was played.
bool quietAround(const Frames &frames, std::int64_t from, std::int64_t to, const std::vector<HeardTone> &tones,
                 double room)
{
    double loudest = room + riseDb;
    if (!tones.empty()) {
        double quietest = tones.front().level;
        for (const HeardTone &tone : tones)
            quietest = std::min(quietest, tone.level);
        loudest = std::max(loudest, quietest - quietBelowToneDb);
    }
    const std::int64_t frameLength = frames.samples(frameSeconds);
    const auto [first, last] = frames.within(from, to);
    for (std::int64_t frame = first; frame < last; ++frame) {
        const std::int64_t start = frames.start(frame);
        const std::int64_t end = start + frameLength;
        const bool inTone = std::any_of(tones.cbegin(), tones.cend(), [&](const HeardTone &tone) {
            return end > tone.start - frames.samples(beforeToneSeconds)
                   && start < tone.end + frames.samples(afterToneSeconds);
        });
        if (!inTone && frames.level(frame) >= loudest)
            return false;
    }
    return true;
}

ToneFinding notFound(ToneSearch why)
{
    ToneFinding finding;
    finding.search = why;
    return finding;
}

ToneFinding found(std::int64_t toneStart, bool leftHeard, bool rightHeard)
{
    ToneFinding finding;
    finding.search = ToneSearch::Found;
    finding.toneStart = toneStart;
    finding.leftHeard = leftHeard;
    finding.rightHeard = rightHeard;
    return finding;
}

} // namespace

std::optional<std::int64_t> firstToneOnset(std::span<const float> samples, double sampleRate, std::int64_t earliest)
{
    if (!(sampleRate > 0 && sampleRate <= 1e7) || earliest < 0)
        return std::nullopt;
    const Frames frames(samples, sampleRate, framesFrom(earliest, sampleRate));
    if (!frames.valid())
        return std::nullopt;
    const std::optional<double> room = roomLevel(frames, earliest);
    if (!room)
        return std::nullopt;
    const std::optional<std::int64_t> rise =
        firstRise(frames, frames.firstFrom(earliest - frames.samples(frameSeconds) / 2), *room);
    if (!rise)
        return std::nullopt;
    return frames.start(*rise);
}

ToneFinding findTone(std::span<const float> samples, double sampleRate, const ToneTiming &timing)
{
    if (!(sampleRate > 0 && sampleRate <= 1e7) || timing.earliest < 0)
        return notFound(ToneSearch::NoQuietBefore);
    const Frames frames(samples, sampleRate, framesFrom(timing.earliest, sampleRate));
    if (!frames.valid())
        return notFound(ToneSearch::NoQuietBefore);
    const std::optional<double> room = roomLevel(frames, timing.earliest);
    if (!room)
        return notFound(ToneSearch::NoQuietBefore);
    const std::optional<std::int64_t> rise =
        firstRise(frames, frames.firstFrom(timing.earliest - frames.samples(frameSeconds) / 2), *room);
    if (!rise)
        return notFound(ToneSearch::NoTone);
    const std::optional<HeardTone> first = toneAt(frames, *rise, *room);
    if (!first)
        return notFound(ToneSearch::TooShort);
    const std::int64_t tone = frames.samples(toneSeconds);
    const std::int64_t tolerance = frames.samples(toleranceSeconds);
    if (std::abs(first->end - first->start - tone) > tolerance)
        return notFound(ToneSearch::NotAsPlayed);

    const auto n = std::int64_t(samples.size());
    const std::int64_t secondTone = frames.samples(secondToneSeconds);
    // The recording from 0.4 s before the left tone to 0.25 s after the
    // right one, quiet but for the tones heard.
    const auto quietFor = [&](std::int64_t toneStart, const std::vector<HeardTone> &heard) {
        return quietAround(frames, toneStart - frames.samples(floorSeconds),
                           toneStart + secondTone + tone + frames.samples(quietAfterSeconds), heard, *room);
    };
    const auto recordedFor = [&](std::int64_t toneStart) {
        return n >= toneStart + secondTone + tone + frames.samples(quietAfterSeconds);
    };

    // The tone heard first is the left one, and the right one follows...
    const std::int64_t asLeft = first->start;
    if (!recordedFor(asLeft))
        return notFound(ToneSearch::TooShort);
    if (const std::optional<double> right = steadyToneIn(frames, asLeft + secondTone, *room)) {
        const HeardTone second{asLeft + secondTone, asLeft + secondTone + tone, *right};
        if (!quietFor(asLeft, {*first, second}))
            return notFound(ToneSearch::NotAsPlayed);
        return found(asLeft, true, true);
    }
    // ... or it is the only one heard: the left one with a silent right
    // side, or the right one with a silent left side, which would have begun
    // 1.1 s earlier. The recording is the same either way but for its ends.
    const bool leftAlone = quietFor(asLeft, {*first});
    const std::int64_t asRight = first->start - secondTone;
    const bool rightAlone = asRight >= timing.earliest - frames.samples(earliestToleranceSeconds)
                            && quietFor(asRight, {*first});
    if (!leftAlone && !rightAlone)
        return notFound(ToneSearch::NotAsPlayed);
    // Only a steady output's account tells them apart: the recording holds
    // nothing of the silent side, nor of a gap the output left in it, which
    // would move the tone heard from where the output's account puts it.
    if (!timing.steady || !timing.reported)
        return notFound(ToneSearch::LeftOrRight);
    const auto near = [&](std::int64_t toneStart) {
        return *timing.reported >= toneStart - frames.samples(reportedBeforeSeconds)
               && *timing.reported <= toneStart + frames.samples(reportedAfterSeconds);
    };
    const bool nearLeft = leftAlone && near(asLeft);
    const bool nearRight = rightAlone && near(asRight);
    if (nearLeft == nearRight)
        return notFound(ToneSearch::LeftOrRight);
    if (nearLeft)
        return found(asLeft, true, false);
    return found(asRight, false, true);
}

std::optional<ChannelReading> placedReading(const ToneFinding &finding, std::span<const float> samples,
                                            double sampleRate)
{
    if (finding.search != ToneSearch::Found || !finding.toneStart)
        return std::nullopt;
    const std::optional<ChannelReading> reading = analyze(windowPlan(*finding.toneStart, sampleRate), samples);
    if (!reading)
        return std::nullopt;
    // A side heard must not read as mute, nor a side not heard as working
    // (the thresholds of the verdict): either would be the wrong tone.
    const auto agrees = [](bool heard, double gain) { return heard ? gain >= 6 : gain < 15; };
    if (!agrees(finding.leftHeard, reading->leftDb - reading->quietDb)
        || !agrees(finding.rightHeard, reading->rightDb - reading->quietDb))
        return std::nullopt;
    return reading;
}

} // namespace AudioAnalysis
