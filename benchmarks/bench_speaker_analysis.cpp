// How fast the speakers test judges its recording: the built-in microphone's
// 3 s of recording at 48 kHz (0.6 s of room, then the 1.9 s stereo test tone
// as one microphone hears both speakers, then 0.5 s more) is copied out of the
// recorder, as the test takes it, and goes through the silence check, the
// search for the tone in it (every 10 ms of it at the tone's pitch, and the
// check of what lies around the tone) and the analysis of both sides there. "realtime_factor" is the 3 s of
// recording over the time all that takes (the goal is at least 1000); "ratio"
// is it over the bare baseline, one plain pass summing the squares of the
// whole recording, the least any analysis of it must do.
#include "side_by_side.h"

#include "media/audio_analysis.h"
#include "media/audio_channels_model.h"
#include "media/mic_recorder.h"
#include "media/tone_placement.h"
#include "media/tone_player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

constexpr double rate = 48000;
constexpr std::int64_t toneStart = 14 * 2048; // where 0.6 s of recording lands, in whole blocks
constexpr double recordingSeconds = 3;

// A recorder holding the recording, in the blocks an input delivers.
class FilledRecorder final : public MicRecorder
{
public:
    explicit FilledRecorder(const std::vector<float> &samples)
    {
        m_sampleRate = rate;
        for (std::size_t start = 0; start < samples.size(); start += blockFrames)
            appendBlock(std::span(samples).subspan(start, std::min<std::size_t>(blockFrames, samples.size() - start)));
    }
};

std::vector<float> testRecording()
{
    const ToneBuffer tone = *toneBuffer(2, rate);
    std::mt19937 random(5);
    std::normal_distribution<float> noise(0, 0.001f);
    std::vector<float> samples(std::size_t(recordingSeconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float value = noise(random);
        const auto t = std::int64_t(i) - toneStart;
        if (t >= 0 && t < std::int64_t(tone.frameCount()))
            value += 0.2f * (tone.left[std::size_t(t)] + tone.right[std::size_t(t)]);
        samples[i] = value;
    }
    return samples;
}

void speakerAnalysis(benchmark::State &state)
{
    const std::vector<float> recording = testRecording();
    const FilledRecorder recorder(recording);
    AudioAnalysis::ToneTiming timing;
    timing.earliest = toneStart;
    timing.reported = toneStart;
    timing.steady = true;
    if (!AudioAnalysis::placedReading(AudioAnalysis::findTone(recording, rate, timing), recording, rate)) {
        state.SkipWithError("the recording's tone is not found");
        return;
    }
    enum Leg { Analysis, BarePass };
    SideBySide<2> legs;
    for (auto _ : state) {
        legs.start();
        const std::vector<float> samples = recorder.samples();
        const bool silent = AudioChannelsModel::isDigitalSilence(samples);
        const AudioAnalysis::ToneFinding finding = AudioAnalysis::findTone(samples, rate, timing);
        const std::optional<AudioAnalysis::ChannelReading> reading =
            AudioAnalysis::placedReading(finding, samples, rate);
        benchmark::DoNotOptimize(silent);
        benchmark::DoNotOptimize(reading);
        legs.lap(Analysis);
        double sum = 0;
        for (float sample : recording)
            sum += double(sample) * double(sample);
        benchmark::DoNotOptimize(sum);
        legs.lap(BarePass);
    }
    const double perAnalysis = legs.seconds(Analysis) / double(state.iterations());
    state.counters["analysis_ms"] = 1e3 * perAnalysis;
    state.counters["realtime_factor"] = perAnalysis > 0 ? recordingSeconds / perAnalysis : 0;
    state.counters["ratio"] = legs.ratio(Analysis, BarePass);
}
BENCHMARK(speakerAnalysis)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
