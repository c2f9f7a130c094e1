#include "media/audio_analysis.h"
#include "media/speaker_verdict.h"

#include <QTest>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

using namespace AudioAnalysis;

namespace {

constexpr double rate = 48000;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

std::vector<float> sine(std::size_t count, double frequency, double amplitude, std::size_t phaseFrom = 0)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * frequency * double(i + phaseFrom) / rate));
    return samples;
}

// A recording as the built-in microphone would make it: white noise at
// `noise` (RMS), the left tone at `left` and the right one at `right`
// (amplitudes), the tone starting at `toneStart`.
std::vector<float> recording(std::int64_t toneStart, double left, double right, double noise, std::size_t length)
{
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0, noise);
    const WindowPlan plan = windowPlan(toneStart, rate);
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto index = std::int64_t(i);
        double value = gauss(random);
        const double tone = std::sin(2 * std::numbers::pi * 1000 * double(index) / rate);
        if (index >= plan.leftToneStart && index < plan.leftToneEnd)
            value += left * tone;
        if (index >= plan.rightToneStart && index < plan.rightToneEnd)
            value += right * tone;
        samples[i] = float(value);
    }
    return samples;
}

JSONValue number(double value)
{
    return JSONValue::fromDouble(value);
}

} // namespace

Q_DECLARE_METATYPE(WindowPlan)

class AudioAnalysisTest : public QObject
{
    Q_OBJECT

private slots:
    void plan()
    {
        const WindowPlan plan = windowPlan(28672, rate);
        QCOMPARE(plan.quietStart, 9472);
        QCOMPARE(plan.quietEnd, 26272);
        QCOMPARE(plan.leftToneStart, 28672);
        QCOMPARE(plan.leftToneEnd, 67072);
        QCOMPARE(plan.rightToneStart, 81472);
        QCOMPARE(plan.rightToneEnd, 119872);
        QCOMPARE(plan.leftWindowStart, 40672);
        QCOMPARE(plan.leftWindowEnd, 62272);
        QCOMPARE(plan.rightWindowStart, 93472);
        QCOMPARE(plan.rightWindowEnd, 115072);
        QCOMPARE(plan.frequency, 1000.0);
        // Early tones clamp the quiet range at the recording's start.
        const WindowPlan early = windowPlan(2048, rate);
        QCOMPARE(early.quietStart, 0);
        QCOMPARE(early.quietEnd, 0);
        // 44.1 kHz: each duration is truncated once.
        const WindowPlan cd = windowPlan(20000, 44100);
        QCOMPARE(cd.quietStart, 20000 - 17640);
        QCOMPARE(cd.quietEnd, 20000 - 2205);
        QCOMPARE(cd.leftToneEnd, 20000 + 35280);
        QCOMPARE(cd.rightToneStart, 20000 + 35280 + 13230);
        QCOMPARE(cd.leftWindowStart, 20000 + 11025);
        QCOMPARE(cd.rightWindowEnd, 20000 + 35280 + 13230 + 35280 - 4410);
    }

    void planOfNumbersThatAreNotARecording_data()
    {
        QTest::addColumn<qint64>("toneStart");
        QTest::addColumn<double>("sampleRate");
        constexpr qint64 most = std::numeric_limits<qint64>::max();
        constexpr qint64 least = std::numeric_limits<qint64>::min();
        QTest::newRow("rate not a number") << qint64(28672) << notANumber;
        QTest::newRow("rate +inf") << qint64(28672) << infinity;
        QTest::newRow("rate -inf") << qint64(28672) << -infinity;
        QTest::newRow("rate 0") << qint64(28672) << 0.0;
        QTest::newRow("rate negative") << qint64(28672) << -48000.0;
        QTest::newRow("rate huge") << qint64(28672) << 1e300;
        QTest::newRow("rate just above 10 MHz") << qint64(28672) << std::nextafter(1e7, infinity);
        QTest::newRow("start negative") << qint64(-1) << rate;
        QTest::newRow("start least") << least << rate;
        QTest::newRow("start most") << most << rate;
        QTest::newRow("start just beyond 2^53") << (qint64(1) << 53) + 1 << rate;
        QTest::newRow("both at their worst") << most << infinity;
    }
    void planOfNumbersThatAreNotARecording()
    {
        QFETCH(qint64, toneStart);
        QFETCH(double, sampleRate);
        const WindowPlan plan = windowPlan(toneStart, sampleRate);
        QCOMPARE(plan, WindowPlan{});
        QVERIFY(!analyze(plan, recording(28672, 0.1, 0.1, 0.001, 130000)));
    }

    void planAtItsBounds()
    {
        // The latest start at the highest rate still adds up without overflow.
        constexpr std::int64_t latest = std::int64_t(1) << 53;
        const WindowPlan far = windowPlan(latest, 1e7);
        QCOMPARE(far.quietStart, latest - 4'000'000);
        QCOMPARE(far.rightWindowEnd, latest + 8'000'000 + 3'000'000 + 8'000'000 - 1'000'000);
        QVERIFY(!analyze(far, recording(28672, 0.1, 0.1, 0.001, 130000)));
        // A rate too small for a single sample in any range plans nothing to read.
        const WindowPlan tiny = windowPlan(28672, 1e-300);
        QCOMPARE(tiny.quietStart, 28672);
        QCOMPARE(tiny.rightWindowEnd, 28672);
        QVERIFY(!analyze(tiny, recording(28672, 0.1, 0.1, 0.001, 130000)));
    }

    void analyzeRefusesAPlanOutOfOrder_data()
    {
        QTest::addColumn<WindowPlan>("plan");
        constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
        const WindowPlan good = windowPlan(28672, rate);
        const auto with = [&good](auto field, std::int64_t value) {
            WindowPlan plan = good;
            plan.*field = value;
            return plan;
        };
        QTest::newRow("quiet from before the recording") << with(&WindowPlan::quietStart, -1);
        QTest::newRow("quiet from the least index") << with(&WindowPlan::quietStart, least);
        QTest::newRow("quiet up to the most index") << with(&WindowPlan::quietEnd, most);
        QTest::newRow("quiet ends before it starts") << with(&WindowPlan::quietEnd, good.quietStart - 1);
        QTest::newRow("left window before the quiet ends") << with(&WindowPlan::leftWindowStart, least);
        QTest::newRow("left window ends before it starts") << with(&WindowPlan::leftWindowEnd, 0);
        QTest::newRow("right window before the left one ends") << with(&WindowPlan::rightWindowStart, 0);
        QTest::newRow("right window up to the most index") << with(&WindowPlan::rightWindowEnd, most);
        WindowPlan widest;
        widest.quietEnd = widest.leftWindowStart = widest.leftWindowEnd = most;
        widest.rightWindowStart = widest.rightWindowEnd = most;
        QTest::newRow("every range up to the most index") << widest;
        WindowPlan lowest;
        lowest.quietStart = lowest.quietEnd = lowest.leftWindowStart = lowest.leftWindowEnd = least;
        lowest.rightWindowStart = lowest.rightWindowEnd = least;
        QTest::newRow("every index the least") << lowest;
    }
    void analyzeRefusesAPlanOutOfOrder()
    {
        QFETCH(WindowPlan, plan);
        QVERIFY(!analyze(plan, recording(28672, 0.1, 0.1, 0.001, 130000)));
    }

    void levelsOfNumbersThatAreNotARate_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("sampleRate");
        QTest::addColumn<qint64>("blockSize");
        QTest::addColumn<bool>("measured"); // false: -200
        constexpr qint64 block = 2048;
        QTest::newRow("rate not a number") << 1000.0 << notANumber << block << false;
        QTest::newRow("rate +inf") << 1000.0 << infinity << block << false;
        QTest::newRow("rate -inf") << 1000.0 << -infinity << block << false;
        QTest::newRow("rate 0") << 1000.0 << 0.0 << block << false;
        QTest::newRow("rate negative") << 1000.0 << -rate << block << false;
        QTest::newRow("frequency not a number") << notANumber << rate << block << false;
        QTest::newRow("frequency +inf") << infinity << rate << block << false;
        QTest::newRow("frequency -inf") << -infinity << rate << block << false;
        QTest::newRow("rate huge") << 1000.0 << 1e300 << block << true;
        QTest::newRow("frequency huge") << 1e300 << rate << block << true;
        QTest::newRow("frequency negative") << -1000.0 << rate << block << true;
        QTest::newRow("block negative") << 1000.0 << rate << qint64(-2048) << true;
        QTest::newRow("block least") << 1000.0 << rate << std::numeric_limits<qint64>::min() << true;
        QTest::newRow("block most") << 1000.0 << rate << std::numeric_limits<qint64>::max() << true;
    }
    void levelsOfNumbersThatAreNotARate()
    {
        QFETCH(double, frequency);
        QFETCH(double, sampleRate);
        QFETCH(qint64, blockSize);
        QFETCH(bool, measured);
        const std::vector<float> samples = sine(4096, 1000, 0.5);
        const double level = toneLevel(samples, frequency, sampleRate);
        const double blocks = blockToneLevel(samples, blockSize, frequency, sampleRate);
        if (!measured) {
            QCOMPARE(level, -200.0);
            QCOMPARE(blocks, -200.0);
            return;
        }
        QVERIFY2(std::isfinite(level) && level <= 0.01, qPrintable(QString::number(level)));
        QVERIFY2(std::isfinite(blocks) && blocks <= 0.01, qPrintable(QString::number(blocks)));
        if (blockSize <= 0 || blockSize > 4096)
            QCOMPARE(blocks, level); // no whole block: the level of them all
    }

    void goertzel()
    {
        // A 1 kHz tone at half of full scale, over whole periods and over one block.
        QVERIFY(std::abs(toneLevel(sine(4800, 1000, 0.5), 1000, rate) - 20 * std::log10(0.5)) < 0.01);
        QVERIFY(std::abs(toneLevel(sine(2048, 1000, 0.5), 1000, rate) + 6.02) < 0.05);
        QVERIFY(std::abs(toneLevel(sine(4800, 1000, 1.0), 1000, rate)) < 0.01);
        // Another frequency is far below it.
        QVERIFY(toneLevel(sine(2048, 1500, 0.5), 1000, rate) <= -6.02 - 30);
        // Too few samples, or silence, read -200.
        QCOMPARE(toneLevel(sine(16, 1000, 1.0), 1000, rate), -200.0);
        QCOMPARE(toneLevel(std::vector<float>(17, 0.0f), 1000, rate), -200.0);
    }

    void blocks()
    {
        const std::vector<float> loud = sine(2048, 1000, 0.5);
        const double loudDb = toneLevel(loud, 1000, rate);
        // Whole blocks only: the remainder (loud here) is never counted.
        std::vector<float> quietThenLoud(2048, 0.0f);
        quietThenLoud.insert(quietThenLoud.end(), loud.begin(), loud.end() - 1);
        QCOMPARE(quietThenLoud.size(), std::size_t(4095));
        QCOMPARE(blockToneLevel(quietThenLoud, 2048, 1000, rate), -200.0);
        // Fewer samples than a block: the level of them all.
        const std::vector<float> short2047(loud.begin(), loud.end() - 1);
        QCOMPARE(blockToneLevel(short2047, 2048, 1000, rate), toneLevel(short2047, 1000, rate));
        QCOMPARE(blockToneLevel(std::vector<float>(16, 0.5f), 2048, 1000, rate), -200.0);
        // Powers are averaged, not decibels: one loud block and one silent one
        // read 3 dB below the loud one.
        std::vector<float> loudThenQuiet = loud;
        loudThenQuiet.resize(4096, 0.0f);
        QVERIFY(std::abs(blockToneLevel(loudThenQuiet, 2048, 1000, rate) - (loudDb - 10 * std::log10(2.0))) < 1e-9);
    }

    void readingNeedsQuietBeforeAndTheWholeRightWindow()
    {
        const std::vector<float> samples = recording(28672, 0.1, 0.1, 0.001, 130000);
        // The tone must start after 0.05 s plus 257 samples.
        QVERIFY(!analyze(windowPlan(2048, rate), samples));
        QVERIFY(!analyze(windowPlan(2656, rate), samples));
        QVERIFY(analyze(windowPlan(2657, rate), samples));
        // The recording must reach the end of the right window.
        const WindowPlan plan = windowPlan(28672, rate);
        QVERIFY(!analyze(plan, std::span(samples).first(115071)));
        QVERIFY(analyze(plan, std::span(samples).first(115072)));
    }

    void syntheticRecordings_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("both sides") << 0.05 << 0.05 << "pass";
        QTest::newRow("right side mute") << 0.05 << 0.0 << "destro";
        QTest::newRow("left side mute") << 0.0 << 0.05 << "sinistro";
        QTest::newRow("right side weak") << 0.05 << 0.00015 << "uncertain";
    }
    void syntheticRecordings()
    {
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(QString, verdict);
        const std::optional<ChannelReading> reading = analyze(windowPlan(28672, rate),
                                                              recording(28672, left, right, 0.001, 144000));
        QVERIFY(reading);
        QVERIFY(std::abs(reading->noiseRmsDb + 60) < 0.5);
        if (left > 0)
            QVERIFY(std::abs(reading->leftDb - 20 * std::log10(left)) < 0.5);
        const std::optional<MacTestOutcome> outcome = measuredSpeakerOutcome(
            false, {}, reading->quietDb, reading->leftDb, reading->rightDb, reading->noiseRmsDb);
        if (verdict == QLatin1String("uncertain")) {
            QVERIFY(!outcome);
        } else if (verdict == QLatin1String("pass")) {
            QVERIFY(outcome);
            QCOMPARE(outcome->status, TestStatus::Pass);
        } else {
            QVERIFY(outcome);
            QCOMPARE(outcome->status, TestStatus::Fail);
            QCOMPARE(outcome->raw.at("canale_muto"), JSONValue(verdict));
        }
    }

    void detail()
    {
        const JSONObject expected{
            {"guadagno_sinistro_db", number(12.3)}, {"guadagno_destro_db", number(-12.3)},
            {"rumore_db", number(-60.1)},           {"soglia_ok_db", number(15.0)},
            {"soglia_muto_db", number(6.0)},
        };
        // Halves go away from zero.
        QCOMPARE(channelDetail(-50, -37.75, -62.25, -60.05), expected);
        using Levels = std::array<double, 4>;
        for (const Levels &levels : {Levels{notANumber, -10, -10, -60}, Levels{-50, infinity, -10, -60},
                                     Levels{-50, -10, -infinity, -60}, Levels{-50, -10, -10, notANumber},
                                     Levels{-infinity, -10, -10, -60}}) {
            QCOMPARE(channelDetail(levels[0], levels[1], levels[2], levels[3]),
                     (JSONObject{{"misura_non_valida", true}}));
        }
    }

    void measuredVerdicts_data()
    {
        QTest::addColumn<double>("leftGain");
        QTest::addColumn<double>("rightGain");
        QTest::addColumn<double>("noise");
        QTest::addColumn<bool>("stereoAsMono");
        QTest::addColumn<QString>("verdict"); // "pass", the mute side, or "" for uncertain
        QTest::newRow("both heard") << 20.0 << 20.0 << -60.0 << false << "pass";
        QTest::newRow("right mute") << 20.0 << 3.0 << -60.0 << false << "destro";
        QTest::newRow("left mute") << 3.0 << 20.0 << -60.0 << false << "sinistro";
        QTest::newRow("exactly the thresholds") << 15.0 << 5.999 << -60.0 << false << "destro";
        QTest::newRow("one side between") << 20.0 << 10.0 << -60.0 << false << "";
        QTest::newRow("both mute") << 3.0 << 3.0 << -60.0 << false << "";
        QTest::newRow("too little noise to trust") << 20.0 << 20.0 << -130.0 << false << "";
        QTest::newRow("noise at the limit") << 20.0 << 20.0 << -120.0 << false << "pass";
        QTest::newRow("noise just above") << 20.0 << 20.0 << -119.9 << false << "pass";
        QTest::newRow("noise not a number") << 20.0 << 20.0 << notANumber << false << "";
        QTest::newRow("stereo played as mono") << 20.0 << 3.0 << -60.0 << true << "";
        QTest::newRow("a gain not a number") << notANumber << 20.0 << -60.0 << false << "";
        QTest::newRow("an infinite gain decides nothing") << infinity << 20.0 << -60.0 << false << "";
    }
    void measuredVerdicts()
    {
        QFETCH(double, leftGain);
        QFETCH(double, rightGain);
        QFETCH(double, noise);
        QFETCH(bool, stereoAsMono);
        QFETCH(QString, verdict);
        const double quiet = -90;
        const JSONObject detail{{"tentativi", 1}, {"rumore_db", "a detail never replaces a measured key"}};
        const std::optional<MacTestOutcome> outcome =
            measuredSpeakerOutcome(stereoAsMono, detail, quiet, quiet + leftGain, quiet + rightGain, noise);
        if (verdict.isEmpty()) {
            QVERIFY(!outcome);
            return;
        }
        QVERIFY(outcome);
        const bool pass = verdict == QLatin1String("pass");
        QCOMPARE(outcome->status, pass ? TestStatus::Pass : TestStatus::Fail);
        QCOMPARE(outcome->raw.at("esito"), JSONValue(pass ? "*.superato" : "audio_channels.guasto"));
        QCOMPARE(outcome->raw.at("metodo"), JSONValue("misurata"));
        QCOMPARE(outcome->raw.contains("canale_muto"), !pass);
        if (!pass)
            QCOMPARE(outcome->raw.at("canale_muto"), JSONValue(verdict));
        QCOMPARE(outcome->raw.at("tentativi"), JSONValue(1));
        QCOMPARE(outcome->raw.at("rumore_db"), number(std::round(noise * 10) / 10));
        QCOMPARE(outcome->raw.at("soglia_ok_db"), number(15.0));
    }

    // The gains without decimals, each with its sign; one that rounds to zero
    // shows as zero, never as "-0".
    void measuredValue_data()
    {
        QTest::addColumn<double>("rightGain");
        QTest::addColumn<QString>("measured");
        QTest::newRow("rounded") << 2.6 << "Sinistro +20 dB · destro +3 dB";
        QTest::newRow("a loss") << -3.2 << "Sinistro +20 dB · destro -3 dB";
        QTest::newRow("a loss that rounds to zero") << -0.4 << "Sinistro +20 dB · destro +0 dB";
        QTest::newRow("minus a half rounds to even, zero") << -0.5 << "Sinistro +20 dB · destro +0 dB";
        QTest::newRow("just past minus a half") << -0.6 << "Sinistro +20 dB · destro -1 dB";
        QTest::newRow("a gain that rounds to zero") << 0.4 << "Sinistro +20 dB · destro +0 dB";
    }
    void measuredValue()
    {
        QFETCH(double, rightGain);
        QFETCH(QString, measured);
        const double quiet = -80;
        const std::optional<MacTestOutcome> outcome =
            measuredSpeakerOutcome(false, {}, quiet, -59.6, quiet + rightGain, -60);
        QVERIFY(outcome);
        QCOMPARE(outcome->measuredValue, std::optional<QString>(measured));
        QCOMPARE(outcome->raw.at("guadagno_sinistro_db"), number(20.4));
        QCOMPARE(outcome->raw.at("guadagno_destro_db"), number(rightGain));
    }

    void declared()
    {
        const MacTestOutcome bare = declaredSpeakerOutcome(true, "audio_mono", std::nullopt, true, {});
        QCOMPARE(bare.status, TestStatus::Pass);
        QCOMPARE(bare.measuredValue, std::optional<QString>("Toni sentiti dai due lati"));
        QCOMPARE(bare.raw, (JSONObject{{"motivo_conferma", "audio_mono"},
                                       {"stereo_mono", true},
                                       {"esito", "*.superato"},
                                       {"metodo", "dichiarata"}}));

        const ChannelReading reading{-90, -70, -88, -60};
        const JSONObject detail{{"tentativi", 2}, {"metodo", "misurata"}, {"percorso", "predefinito"}};
        const MacTestOutcome no = declaredSpeakerOutcome(false, "misura_incerta", reading, false, detail);
        QCOMPARE(no.status, TestStatus::Fail);
        QCOMPARE(no.measuredValue, std::optional<QString>("Un lato muto o distorto"));
        QCOMPARE(no.raw.at("esito"), JSONValue("audio_channels.guasto"));
        QCOMPARE(no.raw.at("metodo"), JSONValue("dichiarata")); // the user answered
        QCOMPARE(no.raw.at("guadagno_sinistro_db"), number(20.0));
        QCOMPARE(no.raw.at("guadagno_destro_db"), number(2.0));
        QCOMPARE(no.raw.at("tentativi"), JSONValue(2));
        QCOMPARE(no.raw.at("motivo_conferma"), JSONValue("misura_incerta"));
        QCOMPARE(no.raw.at("stereo_mono"), JSONValue(false));
    }
};

QTEST_GUILESS_MAIN(AudioAnalysisTest)
#include "test_audio_analysis.moc"
