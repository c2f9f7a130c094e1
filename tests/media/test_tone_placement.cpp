#include "media/audio_analysis.h"
#include "media/speaker_verdict.h"
#include "media/tone_placement.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <random>

using namespace AudioAnalysis;

namespace {

constexpr double rate = 48000;
constexpr std::int64_t earliest = 28672; // 0.6 s of recording when the tone is asked for

std::int64_t at(double seconds)
{
    return std::int64_t(std::llround(seconds * rate));
}

// One recording of the speakers test as the microphone makes it: room noise,
// the tone from where the output really played it, each side at the level
// the microphone hears it, with whatever went wrong on the way; and what the
// measurement knew of the timing.
struct Take {
    double played = 0.1; // s after the tone was asked for
    double left = 0.05;  // amplitudes as heard
    double right = 0.05;
    double noise = 0.001; // RMS
    // A gap the output leaves in the tone, `gapAt` s into it (-1: none): the
    // rest of the tone comes that much later.
    double gapAt = -1;
    double gapLength = 0;
    double echo = 0; // the room's echo after each tone, as a part of it (0: none)
    // A sound at the tone's pitch, `burstAt` s after the tone was asked for
    // (-1: none).
    double burstAt = -1;
    double burstLength = 0;
    // Where the output's account puts the tone, against where it was played
    // (s, + later), and whether the timing was steady.
    std::optional<double> reportedOff = 0.0;
    bool steady = true;
    double length = 5; // s of recording after the tone was asked for

    ToneTiming timing() const
    {
        ToneTiming timing;
        timing.earliest = earliest;
        if (reportedOff)
            timing.reported = earliest + at(played + *reportedOff);
        timing.steady = steady;
        return timing;
    }

    std::vector<float> samples() const
    {
        std::mt19937 random(23);
        std::normal_distribution<double> gauss(0, noise);
        const std::int64_t start = earliest + at(played);
        std::vector<float> samples(std::size_t(earliest + at(length)));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto index = std::int64_t(i);
            double value = gauss(random);
            const double sine = std::sin(2 * std::numbers::pi * 1000 * double(index) / rate);
            double t = double(index - start) / rate; // into the tone as played
            if (gapAt >= 0 && t >= gapAt)
                t = t < gapAt + gapLength ? -1 : t - gapLength;
            const auto side = [&](double from, double amplitude) {
                if (t >= from && t < from + 0.8)
                    return amplitude;
                if (t >= from + 0.8) // the echo dies away: 60 dB in 0.4 s
                    return amplitude * echo * std::pow(10.0, -(t - from - 0.8) * 150 / 20);
                return 0.0;
            };
            value += (side(0, left) + side(1.1, right)) * sine;
            const double sinceAsked = double(index - earliest) / rate;
            if (burstAt >= 0 && sinceAsked >= burstAt && sinceAsked < burstAt + burstLength)
                value += 0.05 * sine;
            samples[i] = float(value);
        }
        return samples;
    }
};

// The verdict of a reading, as the speakers test gives it: "pass", the mute
// side, or "" for none.
QString verdictOf(const std::optional<ChannelReading> &reading)
{
    if (!reading)
        return {};
    const std::optional<MacTestOutcome> outcome =
        measuredSpeakerOutcome(false, {}, reading->quietDb, reading->leftDb, reading->rightDb, reading->noiseRmsDb);
    if (!outcome)
        return {};
    if (outcome->status == TestStatus::Pass)
        return QStringLiteral("pass");
    return outcome->raw.at(QStringLiteral("canale_muto")).string().value_or(QStringLiteral("?"));
}

} // namespace

Q_DECLARE_METATYPE(Take)
Q_DECLARE_METATYPE(ToneSearch)

class TonePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    // The tone is judged where it is in the recording, whatever the output's
    // account says; when only one side is heard, that account decides which
    // side it was, and only when the timing was steady; a tone that is not
    // as it was played gives no verdict.
    void recordings_data()
    {
        QTest::addColumn<Take>("take");
        QTest::addColumn<ToneSearch>("search");
        QTest::addColumn<QString>("verdict");

        const Take both;
        Take rightSilent;
        rightSilent.right = 0;
        Take leftSilent;
        leftSilent.left = 0;
        const auto with = [](Take take, auto change) {
            change(take);
            return take;
        };

        QTest::newRow("on time: both sides") << both << ToneSearch::Found << "pass";
        QTest::newRow("on time: right side silent") << rightSilent << ToneSearch::Found << "destro";
        QTest::newRow("on time: left side silent") << leftSilent << ToneSearch::Found << "sinistro";
        QTest::newRow("the tone at the very start allowed")
            << with(both, [](Take &take) { take.played = 0; }) << ToneSearch::Found << "pass";

        // Both sides heard: the recording alone places the tone.
        const auto reportedOff = [](Take take, double off, bool steady) {
            take.reportedOff = off;
            take.steady = steady;
            return take;
        };
        QTest::newRow("account 0.3 s late: both sides")
            << reportedOff(both, 0.3, false) << ToneSearch::Found << "pass";
        QTest::newRow("account 1.1 s late: both sides")
            << reportedOff(both, 1.1, false) << ToneSearch::Found << "pass";
        QTest::newRow("account 1.1 s early, output 1.3 s late: both sides")
            << with(reportedOff(both, -1.1, false), [](Take &take) { take.played = 1.3; }) << ToneSearch::Found
            << "pass";
        QTest::newRow("no account: both sides")
            << with(both, [](Take &take) { take.reportedOff.reset(); }) << ToneSearch::Found << "pass";

        // One side heard: the steady account tells which.
        QTest::newRow("account 0.2 s early, steady: left side silent")
            << reportedOff(leftSilent, -0.2, true) << ToneSearch::Found << "sinistro";
        QTest::newRow("account 0.45 s early, steady: right side silent")
            << reportedOff(rightSilent, -0.45, true) << ToneSearch::Found << "destro";
        QTest::newRow("output 1.3 s late, steady: right side silent")
            << with(rightSilent, [](Take &take) { take.played = 1.3; }) << ToneSearch::Found << "destro";
        QTest::newRow("output 1.3 s late, steady: left side silent")
            << with(leftSilent, [](Take &take) { take.played = 1.3; }) << ToneSearch::Found << "sinistro";
        // ... and nothing when it is not steady, or points elsewhere.
        QTest::newRow("on time but not steady: right side silent")
            << reportedOff(rightSilent, 0, false) << ToneSearch::LeftOrRight << "";
        QTest::newRow("no account: left side silent")
            << with(leftSilent, [](Take &take) { take.reportedOff.reset(); }) << ToneSearch::LeftOrRight << "";
        QTest::newRow("account 1.1 s early, output 1.3 s late, not steady: right side silent")
            << with(reportedOff(rightSilent, -1.1, false), [](Take &take) { take.played = 1.3; })
            << ToneSearch::LeftOrRight << "";
        QTest::newRow("account 1.1 s late, not steady: left side silent")
            << reportedOff(leftSilent, 1.1, false) << ToneSearch::LeftOrRight << "";
        QTest::newRow("account 0.6 s early, steady: right side silent")
            << reportedOff(rightSilent, -0.6, true) << ToneSearch::LeftOrRight << "";
        QTest::newRow("account 0.3 s late, steady: left side silent")
            << reportedOff(leftSilent, 0.3, true) << ToneSearch::LeftOrRight << "";

        // Not as played.
        const auto gap = [](Take take, double at, double length) {
            take.gapAt = at;
            take.gapLength = length;
            return take;
        };
        QTest::newRow("right side silent, the left tone torn over both windows")
            << gap(rightSilent, 0.3, 1.0) << ToneSearch::NotAsPlayed << "";
        QTest::newRow("a 0.1 s gap in the left tone") << gap(both, 0.4, 0.1) << ToneSearch::NotAsPlayed << "";
        QTest::newRow("a 0.1 s gap in the right tone") << gap(both, 1.5, 0.1) << ToneSearch::NotAsPlayed << "";
        QTest::newRow("the right tone 0.12 s late") << gap(both, 0.9, 0.12) << ToneSearch::NotAsPlayed << "";
        QTest::newRow("left side silent, a 0.1 s gap in the right tone")
            << gap(leftSilent, 1.5, 0.1) << ToneSearch::NotAsPlayed << "";
        QTest::newRow("a 35 ms gap in the left tone: no harm")
            << gap(both, 0.4, 0.035) << ToneSearch::Found << "pass";
        QTest::newRow("a 35 ms gap in the right tone: no harm")
            << gap(both, 1.4, 0.035) << ToneSearch::Found << "pass";
        QTest::newRow("a room's echo after each tone")
            << with(both, [](Take &take) { take.echo = 0.2; }) << ToneSearch::Found << "pass";
        QTest::newRow("a sound at the tone's pitch before it")
            << with(both, [](Take &take) {
                   take.played = 0.5;
                   take.burstAt = 0.1;
                   take.burstLength = 0.15;
               })
            << ToneSearch::NotAsPlayed << "";
        QTest::newRow("a sound at the tone's pitch between the tones")
            << with(rightSilent, [](Take &take) {
                   take.burstAt = 1.35;
                   take.burstLength = 0.3;
               })
            << ToneSearch::NotAsPlayed << "";

        // Nothing, or too little, heard.
        QTest::newRow("nothing heard")
            << with(both, [](Take &take) { take.left = take.right = 0; }) << ToneSearch::NoTone << "";
        QTest::newRow("loud room noise: the tone barely above it")
            << with(both, [](Take &take) { take.noise = 0.5; }) << ToneSearch::NoTone << "";
        QTest::newRow("one side weak: its level neither mute nor heard")
            << with(both, [](Take &take) { take.right = 0.0001; }) << ToneSearch::Found << "";
    }
    void recordings()
    {
        QFETCH(Take, take);
        QFETCH(ToneSearch, search);
        QFETCH(QString, verdict);
        const std::vector<float> samples = take.samples();
        const ToneFinding finding = findTone(samples, rate, take.timing());
        QCOMPARE(finding.search, search);
        QCOMPARE(verdictOf(placedReading(finding, samples, rate)), verdict);
        if (search == ToneSearch::Found) {
            QVERIFY(finding.toneStart);
            // Dated to within 10 ms of where the left tone was (or would have been) played.
            const std::int64_t played = earliest + at(take.played);
            QVERIFY2(std::abs(*finding.toneStart - played) <= at(0.01),
                     qPrintable(QStringLiteral("%1 against %2").arg(*finding.toneStart).arg(played)));
        }
    }

    // The recording must hold enough room before the tone was asked for and
    // the quiet after the right tone; the first tone heard shows as soon as
    // it is recorded, not before.
    void theRecordingAroundTheTone()
    {
        const Take take;
        const std::vector<float> samples = take.samples();
        const std::int64_t start = earliest + at(take.played);
        ToneTiming timing = take.timing();
        const auto prefix = [&samples](std::int64_t length) {
            return std::span<const float>(samples).first(std::size_t(length));
        };
        QCOMPARE(findTone(prefix(start + at(recordingAfterOnset)), rate, timing).search, ToneSearch::Found);
        QCOMPARE(findTone(prefix(start + at(1.9 + 0.2)), rate, timing).search, ToneSearch::TooShort);
        QCOMPARE(findTone(prefix(start + at(0.5)), rate, timing).search, ToneSearch::TooShort);

        QVERIFY(!firstToneOnset(prefix(start), rate, earliest));
        QVERIFY(!firstToneOnset(prefix(start + at(0.02)), rate, earliest));
        const std::optional<std::int64_t> onset = firstToneOnset(prefix(start + at(0.05)), rate, earliest);
        QVERIFY(onset);
        QVERIFY2(*onset <= start && *onset >= start - at(0.03), qPrintable(QString::number(*onset - start)));

        timing.earliest = at(0.05); // less than 0.1 s of room
        QCOMPARE(findTone(samples, rate, timing).search, ToneSearch::NoQuietBefore);
        QVERIFY(!firstToneOnset(samples, rate, timing.earliest));
        timing.earliest = earliest;
        QCOMPARE(findTone(samples, 0, timing).search, ToneSearch::NoQuietBefore);
    }
};

QTEST_MAIN(TonePlacementTest)
#include "test_tone_placement.moc"
