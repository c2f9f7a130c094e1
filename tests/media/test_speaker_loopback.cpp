// The speakers test on a real audio stack: the test tone goes through Qt's
// audio output into the private PulseAudio server's null sink (the "speakers")
// and comes back through Qt's audio input from that sink's monitor (the
// "microphone"), while the platform's facts say "built-in speakers and
// microphone". CTest starts the server (scripts/audio-test-server) and sets
// PULSE_SERVER; it runs these tests twice: on a server whose noise bed keeps
// the sink running, and on one whose sink sleeps when idle, with this
// process's audio at 0.4 s of latency (PULSE_LATENCY_MSEC=400).

#include "media/audio_analysis.h"
#include "media/audio_channels_model.h"
#include "media/mic_recorder.h"
#include "media/tone_placement.h"
#include "media/tone_player.h"

#include "core/async_wait.h"
#include "platform/multimedia.h"
#include "support/fake_mac.h"
#include "support/task_runner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

using Volume = FakePlatformBackend::AudioVolume;

const QString sinkName = QStringLiteral("velmyr_speakers");
const QString sourceName = QStringLiteral("velmyr_microphone");
constexpr std::uint32_t speakers = 30;
constexpr std::uint32_t microphone = 31;

bool serverRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true")
           || qEnvironmentVariable("VELMYR_REQUIRE_AUDIO_SERVER") == QLatin1String("1");
}

bool listed(const QList<MediaDevice> &devices, const QString &id)
{
    return std::any_of(devices.cbegin(), devices.cend(),
                       [&id](const MediaDevice &device) { return device.id == id.toUtf8(); });
}

// Sets the sink's left and right volume through the server's own tool.
bool setSinkVolume(int leftPercent, int rightPercent)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), sinkName,
                                          QStringLiteral("%1%").arg(leftPercent),
                                          QStringLiteral("%1%").arg(rightPercent)});
    return pactl.waitForFinished(10000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// The longest pause of this thread's event loop while it runs: the loop the
// measurement polls the recording and feeds the tone's output from.
class LoopPauses
{
public:
    LoopPauses()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.restart());
        });
        m_sinceLast.start();
        m_timer.start(10);
    }
    // A pause still going on counts too.
    std::chrono::milliseconds longest() const
    {
        return std::chrono::milliseconds(std::max(m_longest, m_sinceLast.elapsed()));
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};

} // namespace

class SpeakerLoopbackTest : public QObject
{
    Q_OBJECT

    FakeMacPerCase mac;

private slots:
    void initTestCase()
    {
        MultimediaBackend *media = multimediaBackend();
        QVERIFY(media);
        const AudioDeviceListing devices = media->audioDevices();
        const bool server = !qEnvironmentVariableIsEmpty("PULSE_SERVER") && listed(devices.outputs, sinkName)
                            && listed(devices.inputs, sourceName);
        if (!server) {
            const QByteArray why = "no private PulseAudio server with the " + sinkName.toUtf8() + " sink and the "
                                   + sourceName.toUtf8()
                                   + " source (PULSE_SERVER=" + qgetenv("PULSE_SERVER")
                                   + "); CTest starts one with scripts/audio-test-server when pulseaudio is "
                                     "installed (scripts/setup-deps)";
            if (serverRequired())
                QFAIL(why.constData());
            QSKIP(why.constData());
        }
        QVERIFY(setSinkVolume(100, 100));
    }

    void init()
    {
        mac.install();
        fake_audio::fillMacBookAudio(*mac, speakers, microphone);
        mac->audioDeviceUIDs = {{speakers, sinkName}, {microphone, sourceName}};
    }
    void cleanup()
    {
        mac.uninstall();
        QVERIFY(setSinkVolume(100, 100));
    }

    // The recorder pinned to the built-in microphone hears the tone player,
    // in whole blocks; the tone is found in the recording where it is, and
    // the output's account of where it began (what the speakers test trusts
    // to tell a lone left tone from a lone right one) is close to it,
    // whenever the output started; the reading there hears both sides.
    void recorderHearsTheTone()
    {
        MicRecorder recorder;
        int blocks = 0;
        recorder.onBlock = [&blocks](double, double seconds) {
            ++blocks;
            QCOMPARE(seconds, 2048.0 / 48000.0);
        };
        QVERIFY(recorder.start(true));
        QCOMPARE(recorder.forcedDevice(), MicRecorder::pinned);
        QCOMPARE(recorder.sampleRate(), 48000.0);
        QCOMPARE(recorder.channelCount(), 1);
        QTest::qWait(600);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.sampleCount() >= 24000, 6000); // the room before the tone

        // A busy machine may leave a gap in the output now and then, and the
        // tone is then not as played: it is recorded again, up to three times.
        AudioAnalysis::ToneTiming timing;
        AudioAnalysis::ToneFinding finding;
        std::int64_t toneStart = 0;
        qint64 startDelay = 0;
        for (int recording = 1; recording <= 3; ++recording) {
            TonePlayer tone;
            QElapsedTimer sinceAsked;
            sinceAsked.start();
            timing.earliest = recorder.sampleCount();
            QVERIFY(tone.play(2));
            while (tone.played().count() == 0 && sinceAsked.elapsed() < 6000)
                QTest::qWait(5);
            startDelay = sinceAsked.elapsed();
            const std::chrono::microseconds played = tone.played();
            QVERIFY2(played.count() > 0, "the output never reported the tone as played");
            const auto began = std::chrono::steady_clock::now() - played;
            // The tone, up to some 0.3 s after the account, and the quiet after it.
            QTRY_VERIFY_WITH_TIMEOUT(
                recorder.sampleCount() >= *recorder.sampleIndexAt(began) + qsizetype(2.8 * 48000), 6000);
            timing.reported = *recorder.sampleIndexAt(began);
            timing.steady = true;
            tone.stop();

            const std::vector<float> samples = recorder.samples();
            const auto loud = std::find_if(samples.cbegin() + timing.earliest, samples.cend(),
                                           [](float sample) { return std::abs(sample) > 0.05f; });
            QVERIFY(loud != samples.cend());
            toneStart = std::int64_t(loud - samples.cbegin());
            finding = AudioAnalysis::findTone(samples, 48000, timing);
            if (finding.search != AudioAnalysis::ToneSearch::NotAsPlayed)
                break;
            qInfo("recording %d: the tone not as played, again", recording);
            QTRY_VERIFY_WITH_TIMEOUT(recorder.sampleCount() >= timing.earliest + 4 * 48000, 6000); // quiet again
        }
        recorder.stop();
        const std::vector<float> samples = recorder.samples();
        QCOMPARE(qsizetype(samples.size()) % MicRecorder::blockFrames, 0);
        QCOMPARE(qsizetype(samples.size()), qsizetype(blocks) * MicRecorder::blockFrames);
        QVERIFY2(timing.earliest > 20000, qPrintable(QString::number(timing.earliest)));
        QCOMPARE(finding.search, AudioAnalysis::ToneSearch::Found);
        QVERIFY(finding.leftHeard && finding.rightHeard);
        QVERIFY2(std::abs(*finding.toneStart - toneStart) <= 480,
                 qPrintable(QStringLiteral("found at %1, loud from %2").arg(*finding.toneStart).arg(toneStart)));

        // Where the tone really is, against where the output said it began:
        // no more than a little before. (A null sink at a large latency hands
        // its monitor a latency's worth of sound at a time: there the tone
        // lands up to about 0.26 s after the account.)
        const double offset = double(toneStart - *timing.reported) / 48000.0;
        qInfo().noquote() << QStringLiteral("the output started %1 ms after the tone was asked for; the tone is "
                                            "%2 ms from where the output said it began")
                                 .arg(startDelay)
                                 .arg(std::lround(offset * 1000));
        QVERIFY2(offset > -0.05 && offset < 0.3, qPrintable(QStringLiteral("offset %1 s").arg(offset)));

        const std::optional<AudioAnalysis::ChannelReading> reading =
            AudioAnalysis::placedReading(finding, samples, 48000);
        QVERIFY(reading);
        QVERIFY2(reading->leftDb - reading->quietDb >= 15 && reading->rightDb - reading->quietDb >= 15,
                 qPrintable(QStringLiteral("quiet %1, left %2, right %3 dB")
                                .arg(reading->quietDb)
                                .arg(reading->leftDb)
                                .arg(reading->rightDb)));
        QVERIFY(reading->noiseRmsDb > -120);
    }

    // The whole measurement through the real stack, with one side of the
    // speakers turned off in the sink. A verdict must be the right one. A
    // measurement that is not sure of itself gives none (the user is asked
    // to listen), which is never wrong and which a busy machine may give now
    // and then: the row measures again, up to three times, for its verdict.
    // Each measurement says in a line of its own what it answered
    // (scripts/starved-speakers counts these lines).
    void verdicts_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("muteSide");
        QTest::newRow("both speakers") << 100 << 100 << "";
        QTest::newRow("right speaker silent") << 100 << 0 << "destro";
        QTest::newRow("left speaker silent") << 0 << 100 << "sinistro";
    }
    void verdicts()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, muteSide);
        QVERIFY(setSinkVolume(left, right));
        constexpr int measurements = 3;
        // A measurement may rightly give no verdict when the machine was too
        // busy to keep time (it cannot then tell where the tone is): none in
        // every measurement fails the row only when the loop kept time in
        // each.
        std::chrono::milliseconds busiest{};
        for (int measurement = 1; measurement <= measurements; ++measurement) {
            std::vector<MacTestOutcome> outcomes;
            LoopPauses pauses;
            AudioChannelsModel model;
            model.start({QStringLiteral("audio_channels"),
                         [&outcomes](const MacTestOutcome &outcome) { outcomes.push_back(outcome); }});
            QCOMPARE(model.phase().stage, AudioChannelsModel::Stage::Measuring);
            // Two recordings at most, each bounded by the model's own limits.
            QTRY_VERIFY_WITH_TIMEOUT(!model.isMeasuring(), 60000);
            QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1})); // the user's volume is back
            const auto reading = model.reading();
            const QString levels = reading ? QStringLiteral("quiet %1, left %2, right %3 dB")
                                                 .arg(reading->quietDb, 0, 'f', 1)
                                                 .arg(reading->leftDb, 0, 'f', 1)
                                                 .arg(reading->rightDb, 0, 'f', 1)
                                           : QStringLiteral("no reading");
            const QString recordings = QStringLiteral("%1 recordings").arg(model.diagnostics().attempts);
            if (outcomes.empty()) {
                qInfo().noquote() << QStringLiteral("speakers measurement %1: no verdict: %2 (%3; %4; the event loop "
                                                    "paused up to %5 ms)")
                                         .arg(measurement)
                                         .arg(model.phase().reason, levels, recordings)
                                         .arg(pauses.longest().count());
                QCOMPARE(model.phase().stage, AudioChannelsModel::Stage::Listen);
                busiest = std::max(busiest, pauses.longest());
                continue;
            }
            QCOMPARE(outcomes.size(), std::size_t(1));
            const MacTestOutcome &outcome = outcomes.front();
            const auto mute = outcome.raw.find(QStringLiteral("canale_muto"));
            const QString muted = mute == outcome.raw.end() ? QStringLiteral("?")
                                                            : mute->second.string().value_or(QStringLiteral("?"));
            const QString answer = outcome.status == TestStatus::Pass   ? QStringLiteral("pass")
                                   : outcome.status == TestStatus::Fail ? QStringLiteral("fail, mute: ") + muted
                                                                        : QStringLiteral("status %1").arg(int(outcome.status));
            const bool right = muteSide.isEmpty()
                                   ? outcome.status == TestStatus::Pass && mute == outcome.raw.end()
                                   : outcome.status == TestStatus::Fail && mute != outcome.raw.end()
                                         && mute->second == JSONValue(muteSide);
            const QString line = QStringLiteral("speakers measurement %1: %2 verdict: %3, \"%4\" (%5; %6)")
                                     .arg(measurement)
                                     .arg(right ? QStringLiteral("right") : QStringLiteral("WRONG"), answer,
                                          outcome.measuredValue.value_or(QString()), levels, recordings);
            qInfo().noquote() << line;
            QVERIFY2(right, qPrintable(line));
            QCOMPARE(outcome.raw.at("metodo"), JSONValue("misurata"));
            // Pinned to the built-in microphone, measured again when unsure,
            // and, after a recording that failed, once more through the
            // default input (the same source here).
            const std::int64_t attempts = outcome.raw.at("tentativi").integer().value_or(0);
            const bool pinned = outcome.raw.at("percorso") == JSONValue("integrato_forzato");
            QVERIFY2(pinned ? attempts >= 1 && attempts <= 2
                            : outcome.raw.at("percorso") == JSONValue("predefinito") && attempts >= 2 && attempts <= 3,
                     qPrintable(QString::number(attempts)));
            QCOMPARE(outcome.raw.at("dispositivo_forzato"), JSONValue("ok"));
            QCOMPARE(outcome.raw.at("frequenza_hz"), JSONValue::fromDouble(48000));
            return;
        }
        const QString none = QStringLiteral("no verdict in %1 measurements, the event loop paused up to %2 ms")
                                 .arg(measurements)
                                 .arg(busiest.count());
        if (busiest > AudioChannelsModel::steadyWait)
            QSKIP(qPrintable(none + QStringLiteral(": too busy a machine to measure")));
        QFAIL(qPrintable(none));
    }
};

QTEST_MAIN(SpeakerLoopbackTest)
#include "test_speaker_loopback.moc"
