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
#include "media/tone_player.h"

#include "core/async_wait.h"
#include "platform/multimedia.h"
#include "support/fake_mac.h"
#include "support/task_runner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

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
    // in whole blocks; the tone is in the recording where the output said it
    // started to play, whenever that was: within the lead-in of the analysis
    // window, and the analysis hears both sides.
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

        TonePlayer tone;
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        QVERIFY(tone.play(2));
        while (tone.played().count() == 0 && sinceAsked.elapsed() < 6000)
            QTest::qWait(5);
        const qint64 startDelay = sinceAsked.elapsed();
        const std::chrono::microseconds played = tone.played();
        QVERIFY2(played.count() > 0, "the output never reported the tone as played");
        const auto began = std::chrono::steady_clock::now() - played;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.sampleCount() >= *recorder.sampleIndexAt(began) + 2 * 48000, 6000);
        const qsizetype toneStart = *recorder.sampleIndexAt(began);
        const AudioAnalysis::WindowPlan plan = AudioAnalysis::windowPlan(toneStart, 48000);
        tone.stop();
        recorder.stop();

        const std::vector<float> samples = recorder.samples();
        QCOMPARE(qsizetype(samples.size()) % MicRecorder::blockFrames, 0);
        QCOMPARE(qsizetype(samples.size()), qsizetype(blocks) * MicRecorder::blockFrames);
        QVERIFY2(toneStart > 20000, qPrintable(QString::number(toneStart)));
        // Where the tone really is, against where the output said it began:
        // not before the quiet stretch ends (0.05 s before the tone), and
        // about within the 0.25 s the analysis leaves before its window. (A
        // null sink at a large latency hands its monitor a latency's worth of
        // sound at a time: there the tone lands up to about 0.26 s late, and
        // the windows still lie in the tones.)
        const auto loud = std::find_if(samples.cbegin() + plan.quietStart, samples.cend(),
                                       [](float sample) { return std::abs(sample) > 0.05f; });
        QVERIFY(loud != samples.cend());
        const double offset = double(loud - samples.cbegin() - toneStart) / 48000.0;
        qInfo().noquote() << QStringLiteral("the output started %1 ms after the tone was asked for; the tone is "
                                            "%2 ms from where the output said it began")
                                 .arg(startDelay)
                                 .arg(std::lround(offset * 1000));
        QVERIFY2(offset > -0.05 && offset < 0.3, qPrintable(QStringLiteral("offset %1 s").arg(offset)));

        const std::optional<AudioAnalysis::ChannelReading> reading = AudioAnalysis::analyze(plan, samples);
        QVERIFY(reading);
        QVERIFY2(reading->leftDb - reading->quietDb >= 15 && reading->rightDb - reading->quietDb >= 15,
                 qPrintable(QStringLiteral("quiet %1, left %2, right %3 dB")
                                .arg(reading->quietDb)
                                .arg(reading->leftDb)
                                .arg(reading->rightDb)));
        QVERIFY(reading->noiseRmsDb > -120);
    }

    // The whole measurement through the real stack, with one side of the
    // speakers turned off in the sink.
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
        std::vector<MacTestOutcome> outcomes;
        AudioChannelsModel model;
        model.start({QStringLiteral("audio_channels"),
                     [&outcomes](const MacTestOutcome &outcome) { outcomes.push_back(outcome); }});
        QCOMPARE(model.phase().stage, AudioChannelsModel::Stage::Measuring);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isMeasuring(), 15000);
        const auto reading = model.reading().value_or(AudioAnalysis::ChannelReading{});
        QVERIFY2(outcomes.size() == 1, qPrintable(QStringLiteral("no verdict: %1 (quiet %2, left %3, right %4 dB)")
                                                      .arg(model.phase().reason)
                                                      .arg(reading.quietDb)
                                                      .arg(reading.leftDb)
                                                      .arg(reading.rightDb)));
        const MacTestOutcome &outcome = outcomes.front();
        qInfo().noquote() << outcome.measuredValue.value_or(QString());
        QCOMPARE(outcome.status, muteSide.isEmpty() ? TestStatus::Pass : TestStatus::Fail);
        QCOMPARE(outcome.raw.contains("canale_muto"), !muteSide.isEmpty());
        if (!muteSide.isEmpty())
            QCOMPARE(outcome.raw.at("canale_muto"), JSONValue(muteSide));
        QCOMPARE(outcome.raw.at("tentativi"), JSONValue(1));
        QCOMPARE(outcome.raw.at("percorso"), JSONValue("integrato_forzato"));
        QCOMPARE(outcome.raw.at("dispositivo_forzato"), JSONValue("ok"));
        QCOMPARE(outcome.raw.at("frequenza_hz"), JSONValue::fromDouble(48000));
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1})); // the user's volume is back
    }
};

QTEST_MAIN(SpeakerLoopbackTest)
#include "test_speaker_loopback.moc"
